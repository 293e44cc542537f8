#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/color_bytes.h"
#include "engine/render/png_codec.h"
#include "engine/render/texture.h"

namespace engine {

// Pixel layout of a CPU texture. All are stored as 8-bit RGBA; an RGB8 texture keeps alpha at 255
// whatever is written, and encodes to PNG without alpha; an Alpha8 texture keeps only the alpha of
// what is written (its colour is white), so a graphic drawing it is tinted by its own colour.
enum class TextureFormat { RGBA8, RGB8, Alpha8 };

// A texture with pixels on the CPU.
//
// Origin: pixel (0, 0) is the bottom-left corner; row 0 is the bottom row, and whole-texture pixel
// arrays run row by row from the bottom, index x + y × width.
//
// Float colours are stored as bytes: each channel clamped to 0..1 and rounded to the nearest
// 1/255. Pixels written are what the renderer samples; Apply() marks the point where the pixels are
// final for the frame (and can drop CPU access).
//
// A texture that is not readable keeps its pixels for drawing, but every CPU access to them logs an
// error and reads nothing (transparent black, an empty array) or writes nothing.
class Texture2D : public Texture {
 public:
  using IsAsset = void;

  Texture2D() = default;
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA8);

  TextureFormat format() const { return format_; }
  bool isReadable() const { return readable_; }
  // How many times Apply has been called (a renderer may cache by it).
  std::uint64_t updateCount() const { return updateCount_; }

  const ColorBuffer& texels() const override { return pixels_; }

  // Single pixels. Reading outside the texture follows the wrap mode; writing outside is ignored.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, const Color& color);
  Color32 GetPixel32(int x, int y) const;
  void SetPixel32(int x, int y, const Color32& color);

  // The whole texture or a block; a block must lie inside the texture (otherwise an error is logged
  // and nothing is read or written). SetPixels arrays must hold exactly width × height entries.
  std::vector<Color> GetPixels() const;
  std::vector<Color> GetPixels(int x, int y, int blockWidth, int blockHeight) const;
  void SetPixels(std::span<const Color> colors);
  void SetPixels(int x, int y, int blockWidth, int blockHeight, std::span<const Color> colors);
  std::vector<Color32> GetPixels32() const;
  void SetPixels32(std::span<const Color32> colors);
  // A block of bytes, row by row from its bottom row; it must lie inside the texture and the array
  // must hold exactly blockWidth × blockHeight entries. Lets an editor that keeps its own copy of the
  // pixels write back only the part it changed.
  void SetPixels32(int x, int y, int blockWidth, int blockHeight, std::span<const Color32> colors);

  // Bilinear read at a texture coordinate (0..1 across), in float precision, honouring the wrap mode.
  Color GetPixelBilinear(float u, float v) const;

  void Apply(bool makeNoLongerReadable = false);

  // Scales the picture to a new size by bilinear sampling (each new pixel reads the old picture at its
  // centre; edges clamp). False for negative sizes or a non-readable texture.
  bool Rescale(int newWidth, int newHeight);
  // Reallocates to a new size and format; the pixels become transparent black (opaque black for RGB8).
  bool Reinitialize(int newWidth, int newHeight, TextureFormat format);

  // Replaces size, format (RGBA8 when the file has alpha, else RGB8) and pixels from PNG or JPEG
  // data; the texture stays readable. On damaged data logs an error, returns false and leaves the
  // texture as it was.
  bool LoadImage(std::span<const std::uint8_t> data);
  // The same from a picture decoded already (on a worker, say).
  void LoadImage(PngImage image);
  // PNG of the pixels (RGBA or RGB per format). Empty when not readable.
  std::vector<std::uint8_t> EncodeToPNG() const;

  // Copies a block of the active render target (the screen when none is active) to (destX, destY) of
  // this texture. Parts of the block outside the source or this texture are skipped.
  void ReadPixels(int x, int y, int blockWidth, int blockHeight, int destX, int destY);

 private:
  bool CheckReadable(const char* operation) const;
  Color32 Stored(Color32 c) const;

  ColorBuffer pixels_;
  TextureFormat format_ = TextureFormat::RGBA8;
  bool readable_ = true;
  std::uint64_t updateCount_ = 0;
};

}  // namespace engine
