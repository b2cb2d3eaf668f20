// ProgramRun: the whole program run in-process with its output captured, and
// files read back whole, for tests of the command line and the tools.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Application.h"

/// Runs `ballgame args...`; its standard output and error go to `out` when given.
inline int RunProgram(std::vector<std::string> args, std::string* out = nullptr) {
    args.insert(args.begin(), "ballgame");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int code = RunApplication(static_cast<int>(argv.size()), argv.data());
    const std::string text = ::testing::internal::GetCapturedStdout() + ::testing::internal::GetCapturedStderr();
    if (out) *out = text;
    return code;
}

/// The bytes of `file` (empty when it cannot be read).
inline std::string ReadFileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
