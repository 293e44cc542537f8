#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

// How many of the most recent entries a record of calls keeps at least.
inline constexpr std::size_t kRecordKeepsAtLeast = 1024;

// Appends to a record that stand-ins and silent facades keep of the calls they got, so that tests can
// look at them. A record lives as long as the game runs, so it keeps only its latest entries: at least
// `keep` of them, never more than twice that (the oldest half goes at once, which keeps appending cheap).
template <class T>
void AppendBounded(std::vector<T>& record, T entry, std::size_t keep = kRecordKeepsAtLeast) {
  if (keep > 0 && record.size() >= 2 * keep)
    record.erase(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(record.size() - keep + 1));
  record.push_back(std::move(entry));
}

}  // namespace engine
