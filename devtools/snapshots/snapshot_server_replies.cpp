/*
 * Turns server reply bodies into structs of optional fields, and a file listing into GameSnapshot
 * objects. Each Parse first gets a JSON object from Object, then picks out strings with Text, so a
 * malformed field is merely absent. GetGameSnapshots is stricter and throws on the first date that
 * ParseCreationDate refuses. That parser moves one cursor through the text with Digits and Expect,
 * and shifts only dates that carry an explicit zone.
 */
#include "devtools/snapshots/snapshot_server_replies.h"

#include <cctype>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/outside_json.h"

namespace Kestrova::SavedDataManager::Data {

namespace {

std::optional<nlohmann::json> Object(const std::string& body) {
  if (body.empty()) return std::nullopt;
  auto document = engine::OutsideJson::Parse(body);
  if (!document || !document->is_object()) return std::nullopt;
  return document;
}

// A field of another JSON type counts as absent: {"status": 5} gives nullopt, where
// get<std::string> on the number would throw.
std::optional<std::string> Text(const nlohmann::json& object, const char* field) {
  const auto found = object.find(field);
  if (found == object.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

// Reads `count` digits at `at` into `value`; false when they are not all digits.
bool Digits(const std::string& text, std::size_t& at, std::size_t count, int& value) {
  if (at + count > text.size()) return false;
  value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const char c = text[at + i];
    // The cast matters for bytes from 0x80 up: where char is signed they are negative, and isdigit
    // is undefined for such values.
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    value = value * 10 + (c - '0');
  }
  // The cursor moves only once all digits have passed. After a failure value may hold a partial
  // number, so callers must not use it.
  at += count;
  return true;
}

bool Expect(const std::string& text, std::size_t& at, char c) {
  if (at >= text.size() || text[at] != c) return false;
  ++at;
  return true;
}

}  // namespace

std::optional<BaseResponse> BaseResponse::Parse(const std::string& body) {
  const auto object = Object(body);
  if (!object) return std::nullopt;
  BaseResponse reply;
  reply.status = Text(*object, "status");
  return reply;
}

std::optional<LoginResponse> LoginResponse::Parse(const std::string& body) {
  const auto object = Object(body);
  if (!object) return std::nullopt;
  LoginResponse reply;
  reply.status = Text(*object, "status");
  reply.SID = Text(*object, "SID");
  return reply;
}

std::optional<UploadResponse> UploadResponse::Parse(const std::string& body) {
  const auto object = Object(body);
  if (!object) return std::nullopt;
  UploadResponse reply;
  reply.status = Text(*object, "status");
  return reply;
}

std::optional<GetSnapshotsResponse> GetSnapshotsResponse::Parse(const std::string& body) {
  const auto object = Object(body);
  if (!object) return std::nullopt;
  GetSnapshotsResponse reply;
  reply.status = Text(*object, "status");
  const auto files = object->find("files");
  if (files != object->end() && files->is_array()) {
    // An empty array leaves files present but empty, while a missing or non-array field leaves it
    // absent. GetGameSnapshots returns an empty list for both.
    reply.files.emplace();
    for (const auto& entry : *files) {
      if (!entry.is_object()) continue;
      reply.files->push_back(File{Text(entry, "creation_date"), Text(entry, "name"), Text(entry, "url")});
    }
  }
  return reply;
}

std::vector<std::shared_ptr<const GameSnapshot>> GetSnapshotsResponse::GetGameSnapshots() const {
  std::vector<std::shared_ptr<const GameSnapshot>> snapshots;
  if (!files) return snapshots;
  for (const File& file : *files) {
    const auto date = ParseCreationDate(file.creation_date.value_or(""));
    // A missing date arrives here as an empty text and fails as well. The throw drops the
    // snapshots built so far, so a caller gets the complete list or none.
    if (!date) throw std::invalid_argument("the snapshot's creation date does not parse");
    auto snapshot = std::make_shared<GameSnapshot>();
    snapshot->storage_type = SnapshotStorageType::Online;
    snapshot->creation_date = *date;
    snapshot->name = file.name.value_or("");
    // For an online snapshot, path carries the url from the listing.
    snapshot->path = file.url.value_or("");
    snapshots.push_back(std::move(snapshot));
  }
  return snapshots;
}

std::optional<engine::DateTime> ParseCreationDate(const std::string& text) {
  std::size_t at = 0;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  // The short-circuiting || keeps the steps in order: each one starts where the previous one left
  // the cursor, and the first mismatch ends the parse.
  if (!Digits(text, at, 4, year) || !Expect(text, at, '-') || !Digits(text, at, 2, month) || !Expect(text, at, '-') ||
      !Digits(text, at, 2, day))
    return std::nullopt;
  if (at >= text.size() || (text[at] != ' ' && text[at] != 'T')) return std::nullopt;
  ++at;
  if (!Digits(text, at, 2, hour) || !Expect(text, at, ':') || !Digits(text, at, 2, minute) || !Expect(text, at, ':') ||
      !Digits(text, at, 2, second))
    return std::nullopt;
  // Digits checks only the form, so "2023-02-30" or hour 24 gets this far and must be refused
  // before FromParts. A leap second written as 60 is refused too.
  if (!engine::DateTime::IsValidDate(year, month, day) || hour > 23 || minute > 59 || second > 59) return std::nullopt;
  std::int64_t fraction_ticks = 0;
  if (at < text.size() && text[at] == '.') {
    ++at;
    std::int64_t scale = engine::DateTime::kTicksPerSecond;
    std::size_t digits = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
      // Each digit is worth a tenth of the one before: ".25" adds 2 tenths and 5 hundredths of
      // kTicksPerSecond, a quarter of a second. The count lets the check after the loop refuse a
      // bare dot or more than seven digits.
      scale /= 10;
      fraction_ticks += (text[at] - '0') * scale;
      ++at;
      ++digits;
    }
    if (digits == 0 || digits > 7) return std::nullopt;
  }
  engine::DateTime date = engine::DateTime::FromParts(year, month, day, hour, minute, second).AddTicks(fraction_ticks);
  // Without a zone the date is returned as written, with no shift.
  if (at == text.size()) return date;
  // An explicit zone: the instant shown in local time.
  std::int64_t offset_ticks = 0;
  // Either zone form has to end the text: "Z" as the last character, or exactly six characters
  // such as "+02:00".
  if (text[at] == 'Z' && at + 1 == text.size()) {
    offset_ticks = 0;
  } else if ((text[at] == '+' || text[at] == '-') && text.size() == at + 6) {
    const int sign = text[at] == '-' ? -1 : 1;
    ++at;
    int zone_hours = 0, zone_minutes = 0;
    if (!Digits(text, at, 2, zone_hours) || !Expect(text, at, ':') || !Digits(text, at, 2, zone_minutes) ||
        zone_hours > 14 || zone_minutes > 59)
      return std::nullopt;
    offset_ticks = sign * (zone_hours * 3600LL + zone_minutes * 60LL) * engine::DateTime::kTicksPerSecond;
  } else {
    return std::nullopt;
  }
  const std::int64_t local = engine::Engine::Current().clock().LocalOffsetTicks();
  // Subtracting the written offset gives UTC, and adding the local one gives local time:
  // 12:00+02:00 is 10:00 UTC, shown as 11:00 where the local offset is one hour.
  return engine::DateTime(date.Ticks() - offset_ticks + local, engine::DateTime::Kind::Local);
}

}  // namespace Kestrova::SavedDataManager::Data
