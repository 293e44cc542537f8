#include "core/saved_data_parser_pairs.h"

#include <nlohmann/json.hpp>

namespace Kestrova {

std::unordered_map<std::string, std::string> SavedDataParserPairs::ToDictionary() const {
  std::unordered_map<std::string, std::string> dictionary;
  if (!pairs) return dictionary;
  dictionary.reserve(pairs->size());
  for (const auto& pair : *pairs) dictionary[pair.k] = pair.v;
  return dictionary;
}

bool SavedDataParserPairs::Parse(std::string_view text, SavedDataParserPairs& out, std::string& error) {
  out = SavedDataParserPairs{};
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::exception& e) {
    error = e.what();
    return false;
  }
  if (!document.is_object()) {
    error = "the saved data is not a JSON object";
    return false;
  }
  auto list = document.find("pairs");
  if (list == document.end() || list->is_null()) return true;
  if (!list->is_array()) {
    error = "\"pairs\" is not a list";
    return false;
  }
  std::vector<SavedDataParserPair> pairs;
  pairs.reserve(list->size());
  auto text_of = [](const nlohmann::json& entry, const char* name, std::string& value) {
    auto it = entry.find(name);
    if (it == entry.end() || it->is_null()) return true;
    if (!it->is_string()) return false;
    value = it->get<std::string>();
    return true;
  };
  for (const auto& entry : *list) {
    SavedDataParserPair pair;
    if (!entry.is_object() || !text_of(entry, "k", pair.k) || !text_of(entry, "v", pair.v)) {
      error = "a pair is not an object of the texts \"k\" and \"v\": " + entry.dump();
      return false;
    }
    pairs.push_back(std::move(pair));
  }
  out.pairs = std::move(pairs);
  return true;
}

}  // namespace Kestrova
