#pragma once

#include <vector>

namespace Kestrova::Subscription::Catalogue {

// The two heights of the released games' grid: two rows (and half a spacing) while collapsed, every
// row while expanded. A grid of up to three rows stays open for good; four rows and more get the
// show-more button.
struct GridHeights {
  int rows = 0;
  float contracted = 0;
  float expanded = 0;

  bool AlwaysExpanded() const { return rows < 4; }
  bool ShowsMoreLessButton() const { return rows > 3; }

  static GridHeights For(int games, int columns, float cell, float spacing, float top, float bottom);
};

// The positions of the detail screen's ring of `count` released games around position `current`
// (-1 when the shown game is not in the ring). An empty ring has no positions at all.
struct RingAround {
  // The two neighbours, the previous one first: their pictures are loaded.
  std::vector<int> neighbours;
  // The games two steps away that are neither shown nor a neighbour: their pictures are dropped.
  std::vector<int> far;

  static RingAround For(int current, int count);
  // The position after or before `current`, wrapping; -1 in an empty ring.
  static int Next(int current, int count);
  static int Previous(int current, int count);
};

}  // namespace Kestrova::Subscription::Catalogue
