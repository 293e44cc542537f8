/*
 * Gives a test its own directory under the system's temporary folder, emptied on construction and
 * deleted on destruction, with helpers to write and read whole files as bytes.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

// A fresh folder for one test, removed afterwards. A test that needs two gives them different tags.
class TempFolder {
 public:
  explicit TempFolder(const std::string& tag = "") {
    // There is no current test outside a running one, for example in static set-up, and the name
    // then uses "x".
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps test programs running side by side apart. Two folders in one test need
    // different tags, because the second constructor would otherwise delete the first one's
    // content.
    std::string name = std::string("engine_") + (info ? info->test_suite_name() : "x") + "_" +
                       (info ? info->name() : "x") + "_" + std::to_string(::getpid()) + tag;
    // Names of parameterised tests contain slashes, which would turn the one folder into nested
    // ones.
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    path_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    // The error-code overload reports a failed removal without throwing, which matters because an
    // exception leaving a destructor ends the program.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  // A copy would delete the folder while the other object still used it.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Writes a file below the folder, creating its sub-folders.
  std::filesystem::path Write(const std::string& relative, const std::string& content) const {
    std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the content can be read as soon
    // as Write returns.
    std::ofstream(file, std::ios::binary) << content;
    return file;
  }

  // A file that cannot be opened reads as an empty string, so check existence separately where the
  // difference matters.
  static std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  std::filesystem::path path_;
};
