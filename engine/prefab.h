#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// An object tree kept as data ("<name>.prefab.json" in the resources), copied into scenes with
// Instantiate.
class Prefab {
 public:
  using IsAsset = void;
  Prefab(std::string name, std::string file, nlohmann::json data)
      : name_(std::move(name)), file_(std::move(file)), data_(std::move(data)) {}

  const std::string& name() const { return name_; }
  const std::string& file() const { return file_; }
  const nlohmann::json& data() const { return data_; }

 private:
  std::string name_;
  std::string file_;
  nlohmann::json data_;
};

}  // namespace engine
