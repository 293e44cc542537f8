/*
 * Keeps two JSON objects, the loaded values and the overrides, behind one mutex. A load replaces
 * only the loaded values, so overrides survive it. The typed getters go through Lookup, which
 * takes the lock and hands out a copy, and then check the type without holding it.
 */
#include "engine/game_settings.h"

#include <fstream>
#include <sstream>

namespace engine {

bool GameSettings::LoadFromFile(const std::string& path, std::string* error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    {
      // The lock ends with this block. The mutex is not recursive, so it must not be held when
      // LoadFromText, which takes it too, is called below.
      std::lock_guard<std::mutex> lock(mutex_);
      values_ = nlohmann::json::object();
    }
    if (error) *error = "GameSettings::LoadFromFile - cannot open " + path;
    return false;
  }
  std::ostringstream text;
  text << file.rdbuf();
  return LoadFromText(text.str(), error);
}

bool GameSettings::LoadFromText(std::string_view json_text, std::string* error) {
  // With exceptions turned off, a syntax error comes back as a discarded value. Parsing is done
  // before the lock is taken, so other threads can read settings meanwhile.
  nlohmann::json parsed = nlohmann::json::parse(json_text, nullptr, false);
  const bool ok = !parsed.is_discarded() && parsed.is_object();
  std::lock_guard<std::mutex> lock(mutex_);
  values_ = ok ? std::move(parsed) : nlohmann::json::object();
  if (!ok && error) *error = "GameSettings::LoadFromText - not a JSON object";
  return ok;
}

nlohmann::json GameSettings::Lookup(const std::string& key) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = overrides_.find(key);
  // An override holding null also ends the search here: it hides the file's value, and the key
  // then reads as missing.
  if (it != overrides_.end()) return *it;
  it = values_.find(key);
  if (it != values_.end()) return *it;
  return nullptr;
}

bool GameSettings::Has(const std::string& key) const { return !Lookup(key).is_null(); }

std::string GameSettings::GetString(const std::string& key, const std::string& default_value) const {
  const nlohmann::json value = Lookup(key);
  return value.is_string() ? value.get<std::string>() : default_value;
}

int GameSettings::GetInt(const std::string& key, int default_value) const {
  const nlohmann::json value = Lookup(key);
  // A number written as 3.0 is stored as floating point and gives the default here, while
  // GetDouble accepts both 3 and 3.0.
  return value.is_number_integer() ? value.get<int>() : default_value;
}

double GameSettings::GetDouble(const std::string& key, double default_value) const {
  const nlohmann::json value = Lookup(key);
  return value.is_number() ? value.get<double>() : default_value;
}

bool GameSettings::GetBool(const std::string& key, bool default_value) const {
  const nlohmann::json value = Lookup(key);
  return value.is_boolean() ? value.get<bool>() : default_value;
}

void GameSettings::SetOverride(const std::string& key, nlohmann::json value) {
  std::lock_guard<std::mutex> lock(mutex_);
  overrides_[key] = std::move(value);
}

void GameSettings::ClearOverrides() {
  std::lock_guard<std::mutex> lock(mutex_);
  overrides_ = nlohmann::json::object();
}

}  // namespace engine
