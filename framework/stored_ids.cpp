/*
 * Converts between a comma-joined id text and a vector of ints. Parsing cuts the text at each
 * comma and keeps the pieces that read as a whole int, so a damaged piece costs one id and not the
 * list.
 */
#include "framework/stored_ids.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "engine/engine.h"
#include "engine/log.h"

namespace Vantor {

namespace {

// A decimal int with optional blanks around it and an optional sign, as the stored lists were
// written by every version of the game.
bool ReadId(std::string_view piece, int& id) {
  const auto first = piece.find_first_not_of(" \t");
  if (first == std::string_view::npos) return false;
  piece = piece.substr(first, piece.find_last_not_of(" \t") - first + 1);
  // std::from_chars accepts neither leading blanks nor a plus sign, so both are cut off before the
  // call.
  if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
  const char* end = piece.data() + piece.size();
  const auto [stop, error] = std::from_chars(piece.data(), end, id);
  // Requiring the read to stop at the end rejects "1.5" and "12a"; a number too large for int
  // comes back as an error.
  return error == std::errc() && stop == end && !piece.empty();
}

}  // namespace

std::vector<int> StoredIds::Parse(const std::string& stored, const std::string& owner, const std::string& what) {
  std::vector<int> ids;
  int unreadable = 0;
  std::string_view rest = stored;
  // "3,,3,a" gives {3}: the empty piece and "a" count as unreadable, while the second 3 is dropped
  // without being counted.
  while (true) {
    const auto comma = rest.find(',');
    const std::string_view piece = rest.substr(0, comma);
    int id = 0;
    if (!ReadId(piece, id)) {
      ++unreadable;
    } else if (std::find(ids.begin(), ids.end(), id) == ids.end()) {
      ids.push_back(id);
    }
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  if (unreadable > 0)
    engine::Engine::Current().log().Warning(owner + ": " + what + " \"" + stored + "\" hold " +
                                            std::to_string(unreadable) +
                                            " unreadable piece(s); the readable ids are kept");
  return ids;
}

std::string StoredIds::Join(const std::vector<int>& ids) {
  std::string value;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (i > 0) value += ",";
    value += std::to_string(ids[i]);
  }
  return value;
}

}  // namespace Vantor
