#pragma once
// Helpers shared by the report tests: a headless Qt application and reading PDF files back.

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>

namespace tesela::report::testing {

inline std::unique_ptr<QCoreApplication>& applicationSlot() {
    static std::unique_ptr<QCoreApplication> app;
    return app;
}

// Creates the offscreen application once, before any font is measured or painted.
template <typename Application = QGuiApplication> inline void ensureApplication() {
    if (QCoreApplication::instance() != nullptr) {
        return;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static int argc = 1;
    static char name[] = "tesela-tests";
    static char* argv[] = {name, nullptr};
    applicationSlot() = std::make_unique<Application>(argc, argv);
}

// Ends the application when the tests are over, while Qt's own globals still exist (among the
// static destructors it would crash on windows left open).
class ApplicationEnvironment : public ::testing::Environment {
public:
    void TearDown() override { applicationSlot().reset(); }
};

inline ::testing::Environment* const kApplicationEnvironment =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment); // gtest owns it

inline std::string runCommand(const std::string& command) {
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return output;
    }
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        output += buffer;
    }
    ::pclose(pipe);
    return output;
}

inline bool haveTool(const std::string& tool) {
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// Page count of a PDF: pdfinfo when present, else the page tree's /Count.
inline std::optional<int> pdfPageCount(const std::filesystem::path& pdf) {
    if (haveTool("pdfinfo")) {
        const std::string info = runCommand("pdfinfo '" + pdf.string() + "' 2>/dev/null");
        std::smatch match;
        if (std::regex_search(info, match, std::regex(R"(Pages:\s+(\d+))"))) {
            return std::stoi(match[1]);
        }
        return std::nullopt;
    }
    std::ifstream in(pdf, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    const std::string bytes = content.str();
    std::smatch match;
    if (std::regex_search(bytes, match, std::regex(R"(/Type\s*/Pages[^>]*/Count\s+(\d+))"))) {
        return std::stoi(match[1]);
    }
    return std::nullopt;
}

// "612 x 792" style size in points of one page, from pdfinfo; empty without the tool.
inline std::string pdfPageSize(const std::filesystem::path& pdf, int page) {
    if (!haveTool("pdfinfo")) {
        return {};
    }
    const std::string info = runCommand("pdfinfo -f " + std::to_string(page) + " -l " +
                                        std::to_string(page) + " '" + pdf.string() + "'");
    std::smatch match;
    if (std::regex_search(info, match, std::regex(R"(size:\s+([\d.]+ x [\d.]+) pts)"))) {
        return match[1];
    }
    return {};
}

// Text of one page, from pdftotext; nullopt without the tool.
inline std::optional<std::string> pdfPageText(const std::filesystem::path& pdf, int page) {
    if (!haveTool("pdftotext")) {
        return std::nullopt;
    }
    return runCommand("pdftotext -layout -f " + std::to_string(page) + " -l " +
                      std::to_string(page) + " '" + pdf.string() + "' - 2>/dev/null");
}

// A fresh folder under the system's temporary folder, removed with the object.
class TempFolder {
public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tesela-report-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace tesela::report::testing
