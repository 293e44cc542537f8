#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/color_bytes.h"
#include "engine/render/rasterizer.h"
#include "engine/render/render_texture.h"

namespace engine {

// The rows of a target a draw list can touch: each triangle's rows with a row of margin, within the
// clip rectangle. False when the list touches none.
bool RowsDrawnBy(const DrawList& list, const PixelClip& clip, int& first, int& last);

// What a camera that clears its texture drew there the last time. When it draws the same list into
// the same, untouched texture again, only the rows whose pictures changed since can come out
// differently: RowsToRedraw finds them, and the camera clears and draws just those rows. Every other
// case draws the whole picture again, so the pixels are always those of a full drawing.
class RetainedFrame {
 public:
  // How the camera drew: its clip rectangle and background.
  struct Setting {
    PixelClip clip;
    Color32 background;
    bool operator==(const Setting&) const = default;
  };

  // True when the list can be drawn by redrawing rows first..last of the target only (first > last
  // when nothing changed); false when the whole picture must be drawn.
  bool RowsToRedraw(const RenderTexture& target, const Setting& setting, const DrawList& list, int& first,
                    int& last) const;
  // Remembers the list just drawn (the target's changed rows are already marked).
  void Remember(const std::shared_ptr<RenderTexture>& target, const Setting& setting, const DrawList& list);
  void Forget() { target_.reset(); }

 private:
  std::weak_ptr<RenderTexture> target_;
  std::uint64_t targetVersion_ = 0;  // the target's number right after the drawing
  std::uint64_t seenAt_ = 0;         // textures changed after this number changed after the drawing
  unsigned shaderGeneration_ = 0;
  Setting setting_{};
  std::vector<DrawList::Item> items_;
  std::vector<std::uint64_t> materialVersions_;
};

}  // namespace engine
