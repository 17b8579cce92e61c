// Test helper: paths in the system's temporary folder unique to this process, so test runs in
// parallel (plain and sanitized builds, several checkouts) never share files.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace engine::testing {

inline std::filesystem::path TempPath(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("nightcar_" + std::to_string(::getpid()) + "_" + name);
}

}  // namespace engine::testing
