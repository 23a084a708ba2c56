#pragma once
// Helpers shared by the report tests: reading PDF files back, and a temporary folder for them.

#include "tests/support/temp_folder.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <regex>
#include <sstream>
#include <string>

namespace tesela::report::testing {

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

using test_support::TempFolder;

} // namespace tesela::report::testing
