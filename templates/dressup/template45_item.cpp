/*
 * Turns the two dress-up records into compact JSON text and back through one shared pair of
 * templates. Writing puts out five fields in a fixed order. Reading parses without exceptions,
 * leaves a missing field at its default and gives nothing when a field that is present has the
 * wrong number kind.
 */
#include "templates/dressup/template45_item.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace Vantor {

namespace {

using Json = nlohmann::ordered_json;

// Reads `name` of `j` into `out` when present; false when it is there but not a number of the kind.
bool Read(const Json& j, const char* name, int& out) {
  const auto it = j.find(name);
  if (it == j.end()) return true;
  if (!it->is_number_integer()) return false;
  const auto v = it->get<std::int64_t>();
  // The value is read as 64 bits first, so 3000000000 is refused here instead of being narrowed to
  // some other int.
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
  out = static_cast<int>(v);
  return true;
}

// Whole numbers pass too: 2 reads as 2.0 here, while the int overload refuses 2.0.
bool Read(const Json& j, const char* name, double& out) {
  const auto it = j.find(name);
  if (it == j.end()) return true;
  if (!it->is_number()) return false;
  out = it->get<double>();
  return true;
}

std::optional<Json> Parse(const std::string& text) {
  // With exceptions turned off, malformed text comes back as a discarded value.
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  return j;
}

// Both records carry the same fields in the same order; only their number kinds differ.
template <typename Record>
std::string WriteRecord(const Record& r) {
  // The ordered JSON type keeps insertion order, so these assignments fix the field order of the
  // text.
  Json j;
  j["category"] = r.category;
  j["pos_x"] = r.pos_x;
  j["pos_y"] = r.pos_y;
  j["item_index"] = r.item_index;
  j["depth_index"] = r.depth_index;
  return j.dump();
}

template <typename Record>
std::optional<Record> ReadRecord(const std::string& text) {
  const auto j = Parse(text);
  if (!j) return std::nullopt;
  Record r;
  if (!Read(*j, "category", r.category) || !Read(*j, "pos_x", r.pos_x) || !Read(*j, "pos_y", r.pos_y) ||
      !Read(*j, "item_index", r.item_index) || !Read(*j, "depth_index", r.depth_index))
    return std::nullopt;
  return r;
}

}  // namespace

std::string Template45Item::ToJson() const { return WriteRecord(*this); }

std::optional<Template45Item> Template45Item::FromJson(const std::string& text) {
  return ReadRecord<Template45Item>(text);
}

std::string Template45Purchase::ToJson() const { return WriteRecord(*this); }

std::optional<Template45Purchase> Template45Purchase::FromJson(const std::string& text) {
  return ReadRecord<Template45Purchase>(text);
}

}  // namespace Vantor
