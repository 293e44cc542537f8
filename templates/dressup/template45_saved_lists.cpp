/*
 * Packs record texts into one framed string for the saved data and takes such a string apart
 * again. The frame is cut off by length and the body is split at "},", which works because the
 * records are flat objects. Each piece must then parse as its record or it is dropped. Reads and
 * writes do nothing unless CanStore finds the main object.
 */
#include "templates/dressup/template45_saved_lists.h"

#include <cfenv>
#include <cmath>

#include "core/saved_data.h"
#include "engine/object.h"
#include "templates/dressup/template45_item.h"

namespace Vantor {

namespace {

constexpr const char* kUsedHead = "{\"items\":[";
constexpr const char* kPurchasedHead = "{\"bought_items\":[";
constexpr const char* kTail = "]}";

std::string Join(const std::vector<std::string>& entries) {
  std::string out;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i) out += ",";
    out += entries[i];
  }
  return out;
}

// The pieces between the framing: split at every "},", each given back its closing brace.
std::vector<std::string> Pieces(const std::string& value, std::size_t head) {
  std::vector<std::string> out;
  const std::size_t tail = 2;
  // Sizes are unsigned, so without this check the subtraction below would wrap for a short value.
  if (value.size() < head + tail) return out;
  const std::string body = value.substr(head, value.size() - head - tail);
  std::size_t from = 0;
  while (true) {
    const std::size_t at = body.find("},", from);
    std::string piece = body.substr(from, at == std::string::npos ? std::string::npos : at - from);
    // The split removes the brace: {"a":1},{"b":2} gives {"a":1 which gets its brace back, and
    // {"b":2} which still has it. An empty body gives a lone "}", which both readers drop.
    if (piece.empty() || piece.back() != '}') piece += "}";
    out.push_back(std::move(piece));
    if (at == std::string::npos) break;
    from = at + 2;
  }
  return out;
}

}  // namespace

std::string Template45SavedLists::UsedValue(const std::vector<std::string>& entries) {
  if (entries.empty()) return "";
  return kUsedHead + Join(entries) + kTail;
}

std::string Template45SavedLists::PurchasedValue(const std::vector<std::string>& entries) {
  // With no entries this still gives the bare frame {"bought_items":[]}, unlike the used list.
  return kPurchasedHead + Join(entries) + kTail;
}

std::vector<std::string> Template45SavedLists::UsedEntries(const std::string& value) {
  std::vector<std::string> out;
  if (value.empty()) return out;
  for (std::string& piece : Pieces(value, std::char_traits<char>::length(kUsedHead)))
    if (piece != "}" && Template45Item::FromJson(piece)) out.push_back(std::move(piece));
  return out;
}

std::vector<std::string> Template45SavedLists::PurchasedEntries(const std::string& value) {
  std::vector<std::string> out;
  for (std::string& piece : Pieces(value, std::char_traits<char>::length(kPurchasedHead)))
    if (Template45Purchase::FromJson(piece)) out.push_back(std::move(piece));
  return out;
}

bool Template45SavedLists::CanStore() { return engine::Object::Find("Kestrova") != nullptr; }

bool Template45SavedLists::Read(const std::string& key, std::string& value) {
  // On false, `value` is left as the caller had it.
  if (!CanStore() || !Kestrova::SavedData::HasKey(key)) return false;
  value = Kestrova::SavedData::GetString(key, "");
  return true;
}

void Template45SavedLists::Write(const std::string& key, const std::string& value) {
  if (CanStore()) Kestrova::SavedData::SetString(key, value);
}

double Template45SavedLists::Round3(double value) {
  const int mode = std::fegetround();
  // nearbyint follows the thread's rounding mode, so the mode is set here and put back afterwards.
  // For example 0.0625 becomes 62.5, then 62, then 0.062.
  std::fesetround(FE_TONEAREST);
  const double r = std::nearbyint(value * 1000) / 1000;
  std::fesetround(mode);
  return r;
}

engine::Vector3 Template45SavedLists::FromStoredPosition(double x, double y, double z) {
  // One coordinate past its limit converts both. The y axis is flipped: (712, 148) becomes (1, 1).
  if (std::abs(x) > 8 || std::abs(y) > 4)
    return engine::Vector3(static_cast<float>((x - 512) / 200), static_cast<float>((348 - y) / 200), -2);
  return engine::Vector3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

}  // namespace Vantor
