#pragma once

#include "engine/type_builder.h"

namespace engine {

// Padding inside a rectangle, in canvas units. Scene data: {"left": 4, "right": 4, "top": 2, "bottom": 2}.
struct RectOffset {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;

  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }

  static void Describe(RecordBuilder<RectOffset>& d) {
    d.Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);
  }
};

}  // namespace engine
