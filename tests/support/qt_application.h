#pragma once
// One offscreen QApplication for a whole test program. A Qt test program links
// tesela_test_qt_application (qt_application.cpp), which registers this environment: the
// application is made before the first test and ended after the last, while Qt's own globals
// still exist (among the static destructors it would crash on windows left open).

#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

namespace tesela::test_support {

class QtApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        if (QApplication::instance() == nullptr)
            application_ = std::make_unique<QApplication>(argc_, argv_);
    }
    void TearDown() override { application_.reset(); }

private:
    int argc_ = 1;
    char name_[16] = "tesela-tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> application_;
};

} // namespace tesela::test_support
