// A fresh folder under the system's temporary directory for one test's files, removed after it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace test_support {

struct Folder {
  std::filesystem::path path;
  explicit Folder(std::string_view name)
      : path(std::filesystem::temp_directory_path() / ("tarnopel_" + std::string(name))) {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~Folder() { std::filesystem::remove_all(path); }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
};

}  // namespace test_support
