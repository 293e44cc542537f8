/*
 * Plain arithmetic for the catalogue screens, with no state kept between calls: one part turns a
 * game count and cell sizes into grid heights, the other finds positions around a shown game in a
 * ring that wraps at both ends.
 */
#include "club/catalogue/catalogue_layout.h"

#include <algorithm>

namespace Kestrova::Subscription::Catalogue {

GridHeights GridHeights::For(int games, int columns, float cell, float spacing, float top, float bottom) {
  GridHeights heights;
  // Rounds up, so a part-filled row counts: 7 games in 3 columns give (7 + 2) / 3 = 3 rows.
  heights.rows = columns > 0 ? (games + columns - 1) / columns : 0;
  const auto rows = static_cast<float>(heights.rows);
  heights.contracted = cell * static_cast<float>(std::min(heights.rows, 2)) + top + 1.5f * spacing + bottom;
  heights.expanded = cell * rows + top + spacing * (rows - 1) + 0.5f * spacing + bottom;
  return heights;
}

namespace {

// C++ keeps the sign of a remainder, hence the second step: Wrap(-1, 5) goes -1, 4, 4. `count`
// must not be 0.
int Wrap(int position, int count) { return ((position % count) + count) % count; }

}  // namespace

RingAround RingAround::For(int current, int count) {
  RingAround ring;
  if (count <= 0) return ring;
  ring.neighbours = {Wrap(current - 1, count), Wrap(current + 1, count)};
  const int shown = current < 0 ? -1 : Wrap(current, count);
  for (int position : {Wrap(current - 2, count), Wrap(current + 2, count)}) {
    // In a ring of 4 around 0 both steps land on 2, which is stored once; in a ring of 3 they land
    // on the neighbours, so `far` stays empty.
    const bool kept = position == shown || std::count(ring.neighbours.begin(), ring.neighbours.end(), position) > 0 ||
                      std::count(ring.far.begin(), ring.far.end(), position) > 0;
    if (!kept) ring.far.push_back(position);
  }
  return ring;
}

int RingAround::Next(int current, int count) {
  if (count <= 0) return -1;
  return current + 1 < count ? current + 1 : 0;
}

int RingAround::Previous(int current, int count) {
  if (count <= 0) return -1;
  return current - 1 >= 0 ? current - 1 : count - 1;
}

}  // namespace Kestrova::Subscription::Catalogue
