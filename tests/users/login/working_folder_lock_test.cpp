#include "users/login/working_folder_lock.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace tesela::users {
namespace {

namespace fs = std::filesystem;

class WorkingFolderLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device seed;
        user_ = fs::temp_directory_path() / ("tesela-lock-" + std::to_string(seed())) / "ANA";
        fs::create_directories(user_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(user_.parent_path(), ec);
    }
    fs::path privateFolder(const std::string& suffix = "") const {
        return user_ / ("sesion-" + std::to_string(getpid()) + suffix);
    }
    fs::path user_;
};

// Each lock object stands for one program: the lock belongs to the open file, so two objects
// in one process exclude each other as two programs do.
TEST_F(WorkingFolderLockTest, ASecondProgramOfTheSameUserGetsAPrivateFolder) {
    auto first = claimWorkingFolder(user_);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->folder(), user_);

    auto second = claimWorkingFolder(user_);
    EXPECT_EQ(second->folder(), privateFolder());
    EXPECT_TRUE(fs::is_directory(privateFolder()));
    auto third = claimWorkingFolder(user_);
    EXPECT_EQ(third->folder(), privateFolder("-2"));
    EXPECT_EQ(WorkingFolderLock::tryLock(user_), nullptr);

    // The first program ends: the user's folder is free again, and the private folders of
    // programs that ended are cleared away, while a live one stays.
    first.reset();
    third.reset();
    auto next = claimWorkingFolder(user_);
    EXPECT_EQ(next->folder(), user_);
    EXPECT_FALSE(fs::exists(privateFolder("-2")));
    EXPECT_TRUE(fs::is_directory(privateFolder())) << "its program still runs";
}

// A real second process, killed without any chance to clean up: its hold ends with it.
TEST_F(WorkingFolderLockTest, AHoldEndsWithItsProgramEvenWhenItDies) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    if (child == 0) {
        auto held = claimWorkingFolder(user_);
        char c = held->folder() == user_ ? 1 : 0;
        (void)!write(ready[1], &c, 1);
        pause();
        _exit(0);
    }
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 1) << "the child should hold the user's folder";
    {
        auto mine = claimWorkingFolder(user_);
        EXPECT_EQ(mine->folder(), privateFolder());
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    auto mine = claimWorkingFolder(user_);
    EXPECT_EQ(mine->folder(), user_);
    close(ready[0]);
    close(ready[1]);
}

} // namespace
} // namespace tesela::users
