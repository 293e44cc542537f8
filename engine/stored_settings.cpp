/*
 * Keeps typed values in a map and mirrors them in a JSON file. The constructor runs Load to fill
 * the map; setters and deletes change it under mutex_ and raise dirty_; Save turns it into text
 * under that lock, then writes the file with the lock released. Save takes saveMutex_ before
 * mutex_, and Report locks mutex_ itself, so Report must be called without it held.
 */
#include "engine/stored_settings.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/durable_file.h"
#include "engine/outside_json.h"

namespace engine {

namespace {

using nlohmann::json;

// Non-finite floats have no JSON number; they are written as {"float": "nan" | "inf" | "-inf"}.
const char* kFloatTag = "float";

// Widening to double is exact, so a finite float comes back unchanged. A whole value such as 2 is
// written as 2.0, which keeps it a float on the next load.
json FloatToJson(float f) {
  if (std::isnan(f)) return json{{kFloatTag, "nan"}};
  if (std::isinf(f)) return json{{kFloatTag, f > 0 ? "inf" : "-inf"}};
  return json(static_cast<double>(f));
}

bool FloatFromTag(const json& j, float& out) {
  // The key must be known to exist before j[kFloatTag] is read, because a const json has no
  // defined answer for a missing one.
  if (!j.is_object() || j.size() != 1 || !j.contains(kFloatTag) || !j[kFloatTag].is_string())
    return false;
  const std::string& s = j[kFloatTag].get_ref<const std::string&>();
  if (s == "nan") out = std::numeric_limits<float>::quiet_NaN();
  else if (s == "inf") out = std::numeric_limits<float>::infinity();
  else if (s == "-inf") out = -std::numeric_limits<float>::infinity();
  else return false;
  return true;
}

// Writes text to path through the durable writer, creating the folder when missing.
bool WriteAtomically(const std::filesystem::path& path, const std::string& text, std::string& error) {
  // A bare file name has no parent, so there is no folder to create.
  if (path.has_parent_path()) {
    if (auto created = DurableFile::CreateFolders(path.parent_path()); !created) {
      error = created.message;
      return false;
    }
  }
  auto written = DurableFile::Write(path, text);
  if (!written) error = written.message;
  return static_cast<bool>(written);
}

}  // namespace

StoredSettings::StoredSettings(std::filesystem::path file, LogCallback log)
    : file_(std::move(file)), log_(std::move(log)) {
  try {
    Load();
  } catch (const std::exception& e) {
    // An exception halfway through Load may leave some values behind; they go, so the store starts
    // empty rather than partly filled.
    values_.clear();
    Report("StoredSettings: could not load " + file_.string() + " (" + e.what() +
           "); starting with empty settings");
  }
}

StoredSettings::~StoredSettings() {
  try {
    if (dirty()) Save();
  } catch (...) {
    // Nothing may leave a destructor; Save has reported what it could.
  }
}

void StoredSettings::SetLogger(LogCallback log) {
  std::lock_guard lock(mutex_);
  log_ = std::move(log);
}

void StoredSettings::Report(const std::string& message) const {
  // The callback is copied out and called with the lock released, so it may itself read settings
  // or call SetLogger without deadlocking on mutex_.
  LogCallback log;
  {
    std::lock_guard lock(mutex_);
    log = log_;
  }
  if (log) {
    log(message);
  } else {
    std::string line = message + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
  }
}

// Fills values_ without locking, which works because only the constructor calls it, before another
// thread can have the object. dirty_ stays false, so loading alone causes no write.
void StoredSettings::Load() {
  if (const auto aside = DurableFile::MoveAsideIfNotAFile(file_)) {
    Report("StoredSettings: " + *aside + "; starting with empty settings");
    return;
  }
  std::string text;
  const DurableFile::Status read = DurableFile::Read(file_, text);
  // A missing file is no damage: it is neither reported nor moved aside.
  if (read.error == ENOENT || read.error == ENOTDIR) return;  // first run: nothing stored yet

  std::string problem;
  json root;
  if (!read) {
    problem = "cannot be read (" + read.message + ")";
  } else {
    OutsideJson::Error error;
    auto parsed = OutsideJson::Parse(text, &error);
    if (!parsed)
      problem = "is not valid JSON (" + error.Text() + ")";
    else if (!parsed->is_object())
      problem = "does not hold a JSON object";
    else
      root = std::move(*parsed);
  }

  if (!problem.empty()) {
    std::error_code ec;
    std::filesystem::path aside = file_;
    aside += ".damaged";
    // The error_code form does not throw, so a failed move ends up in the message instead. A
    // successful one frees the path, and the next Save cannot overwrite the damaged file.
    std::filesystem::rename(file_, aside, ec);
    std::string kept =
        ec ? "it could not be moved aside (" + ec.message() + ")" : "it is kept as " + aside.filename().string();
    Report("StoredSettings: the settings file " + file_.filename().string() + " " + problem +
           "; starting with empty settings, " + kept);
    return;
  }

  for (auto it = root.begin(); it != root.end(); ++it) {
    const json& v = it.value();
    float tagged = 0;
    if (v.is_string()) {
      values_[it.key()] = v.get<std::string>();
    } else if (v.is_number_integer()) {
      auto n = v.get<long long>();
      // The range is checked in the wider type before narrowing: 3000000000 is reported and
      // skipped, not wrapped to a negative int.
      if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
        Report("StoredSettings: " + file_.string() + ": value of \"" + it.key() +
               "\" is out of the int range; skipped");
        continue;
      }
      values_[it.key()] = static_cast<int>(n);
    } else if (v.is_number_float()) {
      values_[it.key()] = static_cast<float>(v.get<double>());
    } else if (FloatFromTag(v, tagged)) {
      values_[it.key()] = tagged;
    } else {
      // Skipped entries, such as booleans, arrays and null, never reach values_, so the next Save
      // that writes leaves them out of the file.
      Report("StoredSettings: " + file_.string() + ": value of \"" + it.key() +
             "\" has an unsupported type; skipped");
    }
  }
}

void StoredSettings::Set(const std::string& key, Value value) {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  // Writing an equal value does not make the store dirty. The variant compares type as well as
  // value, so int 1 over float 1.0 is a change; NaN never equals itself, so storing it again is
  // one too.
  if (it != values_.end() && it->second == value) return;
  values_[key] = std::move(value);
  dirty_ = true;
}

void StoredSettings::SetString(const std::string& key, const std::string& value) { Set(key, value); }
void StoredSettings::SetInt(const std::string& key, int value) { Set(key, value); }
void StoredSettings::SetFloat(const std::string& key, float value) { Set(key, value); }

std::string StoredSettings::GetString(const std::string& key, const std::string& defaultValue) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const auto* s = std::get_if<std::string>(&it->second);
  return s ? *s : defaultValue;
}

int StoredSettings::GetInt(const std::string& key, int defaultValue) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const auto* i = std::get_if<int>(&it->second);
  return i ? *i : defaultValue;
}

float StoredSettings::GetFloat(const std::string& key, float defaultValue) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const auto* f = std::get_if<float>(&it->second);
  return f ? *f : defaultValue;
}

bool StoredSettings::HasKey(const std::string& key) const {
  std::lock_guard lock(mutex_);
  return values_.count(key) != 0;
}

void StoredSettings::DeleteKey(const std::string& key) {
  std::lock_guard lock(mutex_);
  // Deleting an absent key changes nothing and causes no write.
  if (values_.erase(key) != 0) dirty_ = true;
}

void StoredSettings::DeleteAll() {
  std::lock_guard lock(mutex_);
  values_.clear();
  dirty_ = true;  // the file must be emptied too, even when memory was empty already
}

// Returns a copy in the map's sorted order, which later changes to the store do not affect.
std::vector<std::string> StoredSettings::Keys() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> keys;
  keys.reserve(values_.size());
  for (const auto& [key, value] : values_) keys.push_back(key);
  return keys;
}

bool StoredSettings::dirty() const {
  std::lock_guard lock(mutex_);
  return dirty_;
}

bool StoredSettings::Save() {
  // Held until the file is written, so of two concurrent saves the one with the older text cannot
  // finish last.
  std::lock_guard saveLock(saveMutex_);
  std::string text;
  {
    std::lock_guard lock(mutex_);
    if (!dirty_) return true;
    // Starting from an object makes an empty store write {} instead of null, which Load would
    // reject as damaged.
    json root = json::object();
    for (const auto& [key, value] : values_) {
      if (const auto* i = std::get_if<int>(&value)) root[key] = *i;
      else if (const auto* f = std::get_if<float>(&value)) root[key] = FloatToJson(*f);
      else root[key] = std::get<std::string>(value);
    }
    // Invalid UTF-8 in a text is replaced rather than failing the whole write.
    text = root.dump(2, ' ', false, json::error_handler_t::replace);
    // Cleared before the write and under the same lock as the snapshot. A Set during the write
    // raises it again, so that value is not taken for saved.
    dirty_ = false;
  }
  std::string error;
  if (WriteAtomically(file_, text, error)) return true;
  {
    std::lock_guard lock(mutex_);
    // The flag was lowered in advance, so a failed write has to raise it again for a later Save to
    // retry.
    dirty_ = true;
  }
  Report("StoredSettings: saving " + file_.string() + " failed: " + error);
  return false;
}

}  // namespace engine
