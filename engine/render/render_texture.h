#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/color_bytes.h"
#include "engine/render/texture.h"

namespace engine {

// How a render texture stores its colours. RGB565 keeps 5 bits of red, 6 of green and 5 of blue and
// no alpha: its pixels are held as 8-bit RGBA like every texture's, quantised to what 5-6-5 can say
// and opaque.
enum class RenderTextureFormat { RGBA8, RGB565 };

// What a render texture is made with.
struct RenderTextureDescriptor {
  int width = 0;
  int height = 0;
  RenderTextureFormat colorFormat = RenderTextureFormat::RGBA8;
  int depthBufferBits = 0;
};

// A texture the renderer draws into: 8-bit RGBA colour (row 0 at the bottom) and an optional depth
// buffer. Drawing is in submission order, so the depth buffer is only recorded (depth() reports its
// bits) and takes no memory. An RGB565 texture quantises the rows a writer reports changed
// (MarkRowsChanged, Clear); a holder of colorBuffer() writes unquantised until the next report.
class RenderTexture : public Texture {
 public:
  // depthBits: 0 for none, or 16 / 24 / 32.
  RenderTexture(int width, int height, int depthBits = 0, RenderTextureFormat format = RenderTextureFormat::RGBA8);
  explicit RenderTexture(const RenderTextureDescriptor& descriptor)
      : RenderTexture(descriptor.width, descriptor.height, descriptor.depthBufferBits, descriptor.colorFormat) {}

  int depth() const { return depthBits_; }
  void SetDepth(int bits) { depthBits_ = bits > 0 ? bits : 0; }
  RenderTextureFormat format() const { return format_; }
  // A colour as this texture stores it.
  Color32 Stored(Color32 color) const;
  const ColorBuffer& texels() const override { return colour_; }
  // The pixels for writing. The caller may keep them and write at any time, so from then on every row
  // counts as changed at every look (heldForWriting).
  ColorBuffer& colorBuffer();
  bool heldForWriting() const { return heldForWriting_; }
  // The pixels for a renderer that records the rows it draws itself (MarkRowsChanged).
  ColorBuffer& drawingBuffer() { return colour_; }
  // Records a change of rows first..last (clamped to the texture).
  void MarkRowsChanged(int first, int last);
  bool RowsChangedSince(std::uint64_t version, int& first, int& last) const override;

  void Clear(const Color& color);
  void Clear(const Color32& color);

  // From the temporary pool of the current render context: a released texture of the same size,
  // depth and format when there is one (keeping whatever it last held), else a new one.
  static std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depthBits = 0);
  static std::shared_ptr<RenderTexture> GetTemporary(const RenderTextureDescriptor& descriptor);
  static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);

  // The active render target of the current render context; null stands for the screen.
  static std::shared_ptr<RenderTexture> active();
  static void SetActive(std::shared_ptr<RenderTexture> texture);

 private:
  ColorBuffer colour_;
  std::vector<std::uint64_t> rowVersions_;  // the change number of each row's last change
  int depthBits_ = 0;
  RenderTextureFormat format_ = RenderTextureFormat::RGBA8;
  bool heldForWriting_ = false;
};

}  // namespace engine
