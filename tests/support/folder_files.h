#pragma once

// Reading what a test left in a folder.

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace test_support {

// A whole file as bytes ("" when it cannot be read).
inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Everything below a folder, as generic relative paths ("a/", "a/b.txt"); empty when it is missing.
inline std::set<std::string> Listing(const std::filesystem::path& folder) {
  std::set<std::string> names;
  if (!std::filesystem::exists(folder)) return names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    names.insert(entry.path().lexically_relative(folder).generic_string() + (entry.is_directory() ? "/" : ""));
  return names;
}

}  // namespace test_support
