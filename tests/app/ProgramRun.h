// ProgramRun: the whole program run in the test's process, with what it printed.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Application.h"

/// Runs the program with `args` (no program name) and returns its exit code;
/// `out`, when given, receives everything it printed.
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
