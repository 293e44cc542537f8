#pragma once

#include <cstdint>
#include <string>

#include "engine/render/color_buffer.h"
#include "engine/render/texel_row_spans.h"

namespace engine {

// How a texture is sampled between texel centres. Trilinear samples like bilinear (there are no
// mipmaps).
enum class FilterMode { Point, Bilinear, Trilinear };

// What a texture coordinate outside 0..1 reads.
enum class TextureWrapMode { Repeat, Clamp, Mirror };

// Anything that can be sampled when drawing: CPU textures and render textures. Pixels are stored as
// 8-bit straight-alpha RGBA, row 0 at the bottom (see ColorBuffer).
class Texture {
 public:
  virtual ~Texture() = default;

  int width() const { return texels().width; }
  int height() const { return texels().height; }

  // The pixels the renderer samples.
  virtual const ColorBuffer& texels() const = 0;

  // Every change of a texture's pixels takes a new number from one counter shared by all textures, so
  // the number a texture holds names its pixels: a texture made or changed later holds a higher one.
  std::uint64_t changeVersion() const { return changeVersion_; }
  // A number of its own for a reader to remember: every change after this call holds a higher one.
  static std::uint64_t TakeChangeVersion();
  // The rows (first..last) changed after `version`, or false when none were. Textures that do not
  // record rows answer every row.
  virtual bool RowsChangedSince(std::uint64_t version, int& first, int& last) const;

  // Where the rows are clear and opaque, for the rasteriser; null until the pixels stay the same
  // between two draws (see TexelSpanCache).
  std::shared_ptr<const TexelRowSpans> rowSpans() const { return rowSpans_.For(*this); }

  std::string name;
  FilterMode filterMode = FilterMode::Bilinear;
  TextureWrapMode wrapMode = TextureWrapMode::Repeat;

 protected:
  Texture() = default;
  Texture(const Texture&) = default;
  Texture& operator=(const Texture&) = default;

  // Records a change of the pixels; answers the texture's number (a new one unless the texture
  // already holds the latest, when no reader can have seen it before this change).
  std::uint64_t MarkChanged();

 private:
  std::uint64_t changeVersion_ = MarkChangedNumber();
  mutable TexelSpanCache rowSpans_;
  static std::uint64_t MarkChangedNumber();
};

}  // namespace engine
