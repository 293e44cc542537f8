/*
 * Converts saved-data text into a list of pairs, and that list into a dictionary. Parse checks the
 * shape step by step and collects pairs in a local list, handing it to the result only once every
 * entry has passed. A failure therefore leaves the result empty, never half filled.
 */
#include "core/saved_data_parser_pairs.h"

#include <nlohmann/json.hpp>

#include "engine/outside_json.h"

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
  engine::OutsideJson::Error parse_error;
  auto parsed = engine::OutsideJson::Parse(text, &parse_error);
  if (!parsed) {
    error = parse_error.Text();
    return false;
  }
  const nlohmann::json& document = *parsed;
  if (!document.is_object()) {
    error = "the saved data is not a JSON object";
    return false;
  }
  auto list = document.find("pairs");
  // A missing or null list is valid and leaves `pairs` unset, which ToDictionary treats like an
  // empty list.
  if (list == document.end() || list->is_null()) return true;
  if (!list->is_array()) {
    error = "\"pairs\" is not a list";
    return false;
  }
  std::vector<SavedDataParserPair> pairs;
  pairs.reserve(list->size());
  // Fails only for a value of the wrong type. An absent or null one leaves the string empty, so
  // {"k":"a"} becomes key "a" with an empty value.
  auto text_of = [](const nlohmann::json& entry, const char* name, std::string& value) {
    auto it = entry.find(name);
    if (it == entry.end() || it->is_null()) return true;
    if (!it->is_string()) return false;
    value = it->get<std::string>();
    return true;
  };
  // Counts from zero, so the third entry is reported as "pair 2".
  std::size_t index = 0;
  for (const auto& entry : *list) {
    SavedDataParserPair pair;
    // The entry is named by its place and type only: its text is the player's (or a hostile) one.
    if (!entry.is_object()) {
      error = "pair " + std::to_string(index) + " is " + entry.type_name() + ", not an object";
      return false;
    }
    if (!text_of(entry, "k", pair.k) || !text_of(entry, "v", pair.v)) {
      error = "pair " + std::to_string(index) + " has a \"k\" or \"v\" that is not a text";
      return false;
    }
    ++index;
    pairs.push_back(std::move(pair));
  }
  out.pairs = std::move(pairs);
  return true;
}

}  // namespace Kestrova
