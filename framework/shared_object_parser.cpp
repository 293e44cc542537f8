/*
 * Turns the bytes of an old shared object into a list of named values. The file overloads build an
 * SOReader and pass it to Read, which takes the header and then loops over entries: a key, then a
 * marker and value through ReadValue. Keys and string values share one string table filled in
 * reading order, so the order of insertion decides what later references mean. Failure travels as
 * the reader's sticky flag or a false result, and entries already stored stay.
 */
#include "framework/shared_object_parser.h"

#include <filesystem>
#include <sstream>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"

namespace Vantor {

namespace {

// Default stream formatting gives six significant digits, so 3.14159265 is logged as 3.14159; the
// entry itself keeps the full double.
std::string DoubleText(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// The value of one entry after its marker; false when the entry is to be dropped and the reading stops.
bool ReadValue(SOReader& reader, std::vector<std::string>& strings, SOValue& entry,
               const SharedObjectParser::LogLine& log) {
  entry.type = reader.Read8();
  if (reader.failed) return false;
  switch (entry.type) {
    case SOValue::TYPE_FALSE:
      entry.bool_val = false;
      log("\tFalse");
      return true;
    case SOValue::TYPE_TRUE:
      entry.bool_val = true;
      log("\tTrue");
      return true;
    case SOValue::TYPE_INTEGER:
      entry.int_val = reader.ReadCompressedInt();
      if (reader.failed) return false;
      log("\t" + std::to_string(entry.int_val));
      return true;
    case SOValue::TYPE_DOUBLE:
      entry.double_val = reader.ReadDouble();
      if (reader.failed) return false;
      log("\t" + DoubleText(entry.double_val));
      return true;
    case SOValue::TYPE_STRING: {
      // The lowest bit tells inline text from a reference and the other bits carry the number:
      // header 7 means three bytes of text follow, header 4 means string 2 of the table.
      const std::uint32_t header = reader.ReadU29();
      if (reader.failed) return false;
      const std::uint32_t length_or_index = header >> 1;
      if (header & 1u) {
        std::string text = reader.ReadString(length_or_index);
        if (reader.failed) return false;
        log("\t" + text + " (" + std::to_string(length_or_index) + ")");
        // Empty text takes no place in the table, as AMF3 never sends it by reference; adding it
        // would shift every later index.
        if (!text.empty()) strings.push_back(text);
        entry.string_val = std::move(text);
      } else {
        log("\tReference to string: " + std::to_string(length_or_index));
        // An index outside the table leaves string_val unset but keeps the entry: the reference is
        // fully consumed, so the next entry still starts at the right byte.
        if (length_or_index < strings.size()) {
          entry.string_val = strings[length_or_index];
          log("\t" + *entry.string_val);
        }
      }
      return true;
    }
    default:
      // The size of an unknown marker's data is not known here, so it cannot be skipped to reach
      // the next entry.
      log("Type not implemented yet: " + std::to_string(entry.type));
      return false;
  }
}

}  // namespace

SharedObject& SharedObjectParser::Parse(const std::string& filename, SharedObject& so) {
  auto& log = engine::Engine::Current().log();
  std::error_code error;
  // With the error_code overload a file system error counts as no such file instead of throwing.
  if (!std::filesystem::is_regular_file(filename, error)) {
    log.Log("SharedObject " + filename + " doesn't exist.");
    return so;
  }
  SOReader reader(filename);
  Read(reader, so, [&log](const std::string& line) { log.Log(line); });
  if (reader.failed)
    log.Warning("SharedObjectParser.Parse - " + filename + " is damaged at byte " + std::to_string(reader.pos) +
                "; kept the " + std::to_string(so.values.size()) + " values read");
  return so;
}

SharedObject SharedObjectParser::Parse(const std::string& filename) {
  SharedObject so;
  Parse(filename, so);
  return so;
}

void SharedObjectParser::Read(SOReader& reader, SharedObject& so, const LogLine& log) {
  // The header fields must be read in this order. One check after them is enough, because a failed
  // read makes the later ones return 0 or empty text.
  reader.Read16();  // magic
  const std::uint32_t length = reader.Read32();
  reader.Read32();  // signature
  reader.Read16();
  reader.Read32();
  const std::uint16_t name_length = reader.Read16();
  const std::string name = reader.ReadString(name_length);
  const std::uint32_t type = reader.Read32();
  if (reader.failed) return;
  log("Data size: " + std::to_string(length));
  log("SO name: " + name);
  log("SO type: " + std::to_string(type));
  // The data ends `length` bytes after the magic and the length field; the bytes held bound it too.
  reader.file_size = static_cast<std::uint64_t>(length) + 6;

  std::vector<std::string> strings;
  // With a length field of 100 the loop ends at byte 106, or sooner when fewer bytes are held.
  while (!reader.AtEnd()) {
    SOValue entry;
    const std::uint32_t header = reader.ReadU29();
    if (reader.failed) return;
    const std::uint32_t length_or_index = header >> 1;
    if (header & 1u) {
      entry.key = reader.ReadString(length_or_index);
      if (reader.failed) return;
      strings.push_back(entry.key);
    } else {
      if (length_or_index >= strings.size()) {
        log("Name reference outside the string table: " + std::to_string(length_or_index));
        return;
      }
      entry.key = strings[length_or_index];
    }
    log(entry.key);
    if (!ReadValue(reader, strings, entry, log)) return;
    so.values.push_back(std::move(entry));
    // The check lets the data end right after the last value; reading there would mark a complete
    // file as damaged.
    if (!reader.AtEnd()) reader.Read8();  // the entry's trailing byte
  }
}

}  // namespace Vantor
