#pragma once

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// Which marks of a timeline a playhead passed when it moved from `from` (exclusive; a negative
// `from` means the playhead just entered, so marks at 0 count) to `to` (inclusive). On a repeating
// timeline each mark is passed once per repetition. `timeOf(i)` gives the time of mark i of `count`;
// `pass(i)` (or `pass(i, cycle)`, the repetition the mark belongs to) is called for each passed mark
// in time order and returns false to stop.
template <class TimeOf, class Pass>
void ForEachCrossedMark(int count, TimeOf timeOf, double from, double to, double length, bool repeat, Pass passMark) {
  auto pass = [&](int i, long long cycle) {
    if constexpr (std::is_invocable_v<Pass, int, long long>) return passMark(i, cycle);
    else return passMark(i);
  };
  if (count <= 0 || to < from) return;
  constexpr double kSlack = 1e-6;
  if (!repeat || length <= 0) {
    for (int i = 0; i < count; ++i) {
      const double t = timeOf(i);
      if (t > from && t <= to + kSlack && (length <= 0 || t <= length + kSlack))
        if (!pass(i, 0)) return;
    }
    return;
  }
  const long long first = static_cast<long long>(std::floor(std::max(from, 0.0) / length));
  const long long last = std::min(first + 1000, static_cast<long long>(std::floor((to + kSlack) / length)));
  for (long long cycle = first; cycle <= last; ++cycle) {
    for (int i = 0; i < count; ++i) {
      const double t = cycle * length + timeOf(i);
      if (t > from && t <= to + kSlack)
        if (!pass(i, cycle)) return;
    }
  }
}

// How many ends of a timeline of `length` a playhead passed from `from` (exclusive) to `to` (inclusive):
// at most one without repetition.
inline int CrossedEnds(double from, double to, double length, bool repeat) {
  constexpr double kSlack = 1e-6;
  if (length <= 0) return from < 0 ? 1 : 0;
  auto ends = [&](double t) { return static_cast<long long>(std::floor((t + kSlack) / length)); };
  const long long passed = ends(to) - ends(std::max(from, 0.0));
  if (passed <= 0) return 0;
  return repeat ? static_cast<int>(std::min<long long>(passed, 1000)) : (from + kSlack < length ? 1 : 0);
}

}  // namespace engine
