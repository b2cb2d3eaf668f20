// TestTempPath: a folder under the system temp folder named after the running test.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

/// temp/<prefix>-<pid>-<test's name>, one path element whatever the name: a
/// parameterised test's name ("Name/2") holds a slash, and removing
/// "…-Name/2" would leave its parent folder behind.
inline std::filesystem::path TestTempPath(const std::string& prefix) {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '-');
    return std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(::getpid()) + "-" + name);
}
