/*
 * Decides whether a repeated drawing can be limited to a band of rows. Remember stores the list
 * with the change numbers of its target, materials and shaders; RowsToRedraw compares the next
 * list with them and gives up at the first difference. If all match, it maps each texture's
 * changed rows through the triangles to target rows and joins them into one range. Remember must
 * follow the drawing and its row marking, or the stored target number would already be out of date
 * at the next comparison.
 */
#include "engine/render/retained_frame.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "engine/render/material.h"
#include "engine/render/shader_registry.h"

namespace engine {
namespace {

// The rows whose pixel centres lie within [low, high] in y, with a row of margin for the snapping of
// vertices, within the clip.
bool RowsOf(double low, double high, const PixelClip& clip, int& first, int& last) {
  // The clip's y1 is exclusive. A span from 10 to 12 gives rows 8..13 before clipping: 9.5 rounds
  // down to 9 and 11.5 up to 12, then each end moves out by one.
  first = std::max(clip.y0, static_cast<int>(std::floor(low - 0.5)) - 1);
  last = std::min(clip.y1 - 1, static_cast<int>(std::ceil(high - 0.5)) + 1);
  return first <= last;
}

bool SameItem(const DrawList::Item& a, const DrawList::Item& b) {
  const RasterState& s = a.state;
  const RasterState& t = b.state;
  // Vertices are compared byte by byte, so equal values with different bits, such as 0 and -0,
  // only cost a full drawing. Shader, material and texture are compared by identity; changes to
  // their contents are caught by the numbers RowsToRedraw checks.
  return std::memcmp(a.v, b.v, sizeof a.v) == 0 && s.shader == t.shader && s.material == t.material &&
         s.mainTexture == t.mainTexture && s.tint == t.tint && s.mask == t.mask && s.maskInside == t.maskInside &&
         s.clipped == t.clipped && s.clipX0 == t.clipX0 && s.clipY0 == t.clipY0 && s.clipX1 == t.clipX1 &&
         s.clipY1 == t.clipY1;
}

struct Corner {
  double y, v;
};

// The y extent of the part of the triangle whose texture coordinate v lies in [low, high]: the
// triangle clipped by the two lines, as v is affine across it. False when no part does.
bool ExtentWithin(const DrawList::Item& item, double low, double high, double& top, double& bottom) {
  std::vector<Corner> polygon;
  for (const RasterVertex& p : item.v) polygon.push_back({p.y, p.v});
  auto clip = [&polygon](double bound, bool below) {
    std::vector<Corner> out;
    const std::size_t n = polygon.size();
    for (std::size_t i = 0; i < n; ++i) {
      const Corner& a = polygon[i];
      const Corner& b = polygon[(i + 1) % n];
      const bool aIn = below ? a.v <= bound : a.v >= bound;
      const bool bIn = below ? b.v <= bound : b.v >= bound;
      if (aIn) out.push_back(a);
      if (aIn != bIn) {
        // The two ends lie on different sides of the bound, so their v differ and the division is
        // never by zero. From y 0, v 0 to y 10, v 1, a bound of 0.25 cuts at y 2.5.
        const double t = (bound - a.v) / (b.v - a.v);
        out.push_back({a.y + (b.y - a.y) * t, bound});
      }
    }
    polygon = std::move(out);
  };
  // The second cut works on what the first left; an empty polygon passes through it unchanged.
  clip(low, false);
  clip(high, true);
  if (polygon.empty()) return false;
  top = polygon.front().y;
  bottom = top;
  for (const Corner& c : polygon) {
    top = std::min(top, c.y);
    bottom = std::max(bottom, c.y);
  }
  return true;
}

// The target rows where the item reads texture rows changedFirst..changedLast of a texture `height`
// rows high, reading within a texel of each pixel's coordinate. Near the texture's edges, or with
// coordinates outside 0..1 (where a repeating texture wraps), the triangle's whole rows.
bool RowsReading(const DrawList::Item& item, int height, int changedFirst, int changedLast, const PixelClip& clip,
                 int& first, int& last) {
  double yMin = item.v[0].y, yMax = yMin, vMin = item.v[0].v, vMax = vMin;
  for (const RasterVertex& p : item.v) {
    yMin = std::min<double>(yMin, p.y);
    yMax = std::max<double>(yMax, p.y);
    vMin = std::min<double>(vMin, p.v);
    vMax = std::max<double>(vMax, p.v);
  }
  if (changedFirst > 1 && changedLast < height - 2 && vMin >= 0 && vMax <= 1) {
    const double h = static_cast<double>(height);
    // The band is one texel wider on each side than the changed rows: rows 40..42 of 100 give v
    // from 0.39 to 0.44.
    if (!ExtentWithin(item, (changedFirst - 1) / h, (changedLast + 2) / h, yMin, yMax)) return false;
  }
  return RowsOf(yMin, yMax, clip, first, last);
}

}  // namespace

bool RowsDrawnBy(const DrawList& list, const PixelClip& clip, int& first, int& last) {
  // Starting with the range inside out lets the first item set both ends, and leaves first > last
  // when no item reaches the clip.
  first = INT_MAX;
  last = INT_MIN;
  for (const DrawList::Item& item : list.items()) {
    double yMin = item.v[0].y, yMax = yMin;
    for (const RasterVertex& p : item.v) {
      yMin = std::min<double>(yMin, p.y);
      yMax = std::max<double>(yMax, p.y);
    }
    int f = 0, l = 0;
    if (!RowsOf(yMin, yMax, clip, f, l)) continue;
    first = std::min(first, f);
    last = std::max(last, l);
  }
  return first <= last;
}

bool RetainedFrame::RowsToRedraw(const RenderTexture& target, const Setting& setting, const DrawList& list, int& first,
                                 int& last) const {
  // Locking the weak pointer gives null once the old target is gone, so a new texture at the same
  // address is not taken for it. The size check also makes indexing items_ by i valid below.
  if (target_.lock().get() != &target || target.heldForWriting() || target.changeVersion() != targetVersion_ ||
      !(setting == setting_) || ShaderRegistry::generation() != shaderGeneration_ || list.size() != items_.size())
    return false;
  first = INT_MAX;
  last = INT_MIN;
  const auto& items = list.items();
  for (std::size_t i = 0; i < items.size(); ++i) {
    const DrawList::Item& item = items[i];
    const RasterState& state = item.state;
    // A masked item forces a full drawing because only the mask's pointer is compared, which says
    // nothing about changed coverage.
    if (!SameItem(item, items_[i]) || !state.shader || !state.shader->readsAtItsCoordinate || state.mask ||
        (state.material ? state.material->changeVersion() : 0) != materialVersions_[i])
      return false;
    bool whole = false;
    auto visit = [&](const Texture& texture) {
      // An item that reads the target itself depends on pixels drawn before it, so a partial
      // redraw is ruled out.
      if (&texture == &target) whole = true;
      int changedFirst = 0, changedLast = 0;
      if (whole || !texture.RowsChangedSince(seenAt_, changedFirst, changedLast)) return;
      int f = 0, l = 0;
      if (!RowsReading(item, texture.height(), changedFirst, changedLast, setting.clip, f, l)) return;
      first = std::min(first, f);
      last = std::max(last, l);
    };
    if (state.mainTexture) visit(*state.mainTexture);
    if (state.material) state.material->ForEachTexture(visit);
    if (whole) return false;
  }
  return true;
}

void RetainedFrame::Remember(const std::shared_ptr<RenderTexture>& target, const Setting& setting,
                             const DrawList& list) {
  target_ = target;
  targetVersion_ = target->changeVersion();
  // Taken after the drawing, this is the number that the row numbers of the textures read are
  // later compared with.
  seenAt_ = Texture::TakeChangeVersion();
  shaderGeneration_ = ShaderRegistry::generation();
  setting_ = setting;
  items_ = list.items();
  materialVersions_.clear();
  // Runs parallel to items_, with 0 for an item without a material, as RowsToRedraw expects.
  for (const DrawList::Item& item : items_)
    materialVersions_.push_back(item.state.material ? item.state.material->changeVersion() : 0);
}

}  // namespace engine
