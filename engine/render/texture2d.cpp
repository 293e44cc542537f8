/*
 * Keeps a texture's pixels in a CPU buffer and lets callers read, write, rescale, load and encode
 * them. Writes are first checked for access and range, then fitted to the format by Stored, and
 * end in MarkChanged, which tells cached row spans that they are out of date. Apply changes no
 * pixels: it counts the call and can close CPU access, which LoadImage opens again. Float colours
 * are converted to bytes on the way in and back on the way out.
 */
#include "engine/render/texture2d.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/image_codec.h"
#include "engine/render/png_codec.h"
#include "engine/render/render_context.h"
#include "engine/render/render_log.h"
#include "engine/render/texture_sampler.h"

namespace engine {
namespace {

bool BlockInside(const ColorBuffer& b, int x, int y, int w, int h) {
  // An empty block counts as inside even when it starts right at the far edge, where no pixel
  // exists.
  return x >= 0 && y >= 0 && w >= 0 && h >= 0 && x + w <= b.width && y + h <= b.height;
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format) : format_(format) {
  if (width < 0 || height < 0) RenderLog::Error("Texture2D: negative size");
  // The fill goes through Stored, so the format's rule holds before anything is written.
  pixels_ = ColorBuffer(width, height, Stored(kClear32));
}

// Fits a colour to the format and leaves RGBA8 as it is. Code that writes pixels directly must
// call this, or an RGB8 texture could hold alpha below 255. LoadImage is the exception, as it
// takes over the decoded pixels unchanged.
Color32 Texture2D::Stored(Color32 c) const {
  if (format_ == TextureFormat::RGB8) c.a = 255;
  if (format_ == TextureFormat::Alpha8) c.r = c.g = c.b = 255;
  return c;
}

bool Texture2D::CheckReadable(const char* operation) const {
  if (readable_) return true;
  RenderLog::Error(std::string("Texture2D.") + operation + ": texture '" + name + "' is not readable");
  return false;
}

Color32 Texture2D::GetPixel32(int x, int y) const {
  // An empty texture has no pixel for the wrap mode to lead to, so it is answered before wrapping.
  if (!CheckReadable("GetPixel") || pixels_.width == 0 || pixels_.height == 0) return kClear32;
  return pixels_.At(TextureSampler::WrapIndex(x, pixels_.width, wrapMode),
                    TextureSampler::WrapIndex(y, pixels_.height, wrapMode));
}

Color Texture2D::GetPixel(int x, int y) const {
  if (!readable_) {
    CheckReadable("GetPixel");
    return Color::Clear();
  }
  return ToColor(GetPixel32(x, y));
}

void Texture2D::SetPixel32(int x, int y, const Color32& color) {
  if (!CheckReadable("SetPixel")) return;
  if (!pixels_.Contains(x, y)) return;
  pixels_.At(x, y) = Stored(color);
  // Needed after a write: without a new number, rowSpans could go on serving spans of the old
  // pixels.
  MarkChanged();
}

void Texture2D::SetPixel(int x, int y, const Color& color) { SetPixel32(x, y, ToColor32(color)); }

std::vector<Color> Texture2D::GetPixels() const { return GetPixels(0, 0, pixels_.width, pixels_.height); }

std::vector<Color> Texture2D::GetPixels(int x, int y, int blockWidth, int blockHeight) const {
  if (!CheckReadable("GetPixels")) return {};
  if (!BlockInside(pixels_, x, y, blockWidth, blockHeight)) {
    RenderLog::Error("Texture2D.GetPixels: block outside the texture");
    return {};
  }
  std::vector<Color> out;
  // Widened before multiplying, so that the product is not formed in int.
  out.reserve(static_cast<std::size_t>(blockWidth) * static_cast<std::size_t>(blockHeight));
  for (int row = 0; row < blockHeight; ++row) {
    for (int col = 0; col < blockWidth; ++col) out.push_back(ToColor(pixels_.At(x + col, y + row)));
  }
  return out;
}

void Texture2D::SetPixels(std::span<const Color> colors) {
  SetPixels(0, 0, pixels_.width, pixels_.height, colors);
}

void Texture2D::SetPixels(int x, int y, int blockWidth, int blockHeight, std::span<const Color> colors) {
  if (!CheckReadable("SetPixels")) return;
  // Everything is checked before the first write, so a refused call leaves the pixels untouched.
  if (!BlockInside(pixels_, x, y, blockWidth, blockHeight) ||
      colors.size() != static_cast<std::size_t>(blockWidth) * static_cast<std::size_t>(blockHeight)) {
    RenderLog::Error("Texture2D.SetPixels: block outside the texture or wrong number of colours");
    return;
  }
  std::size_t i = 0;
  for (int row = 0; row < blockHeight; ++row) {
    for (int col = 0; col < blockWidth; ++col) pixels_.At(x + col, y + row) = Stored(ToColor32(colors[i++]));
  }
  MarkChanged();
}

std::vector<Color32> Texture2D::GetPixels32() const {
  if (!CheckReadable("GetPixels32")) return {};
  return pixels_.pixels;
}

void Texture2D::SetPixels32(std::span<const Color32> colors) {
  if (!CheckReadable("SetPixels32")) return;
  // The buffer and the argument have the same layout, so equal lengths are all that the loop below
  // needs.
  if (colors.size() != pixels_.pixels.size()) {
    RenderLog::Error("Texture2D.SetPixels32: wrong number of colours");
    return;
  }
  for (std::size_t i = 0; i < colors.size(); ++i) pixels_.pixels[i] = Stored(colors[i]);
  MarkChanged();
}

void Texture2D::SetPixels32(int x, int y, int blockWidth, int blockHeight, std::span<const Color32> colors) {
  if (!CheckReadable("SetPixels32")) return;
  if (!BlockInside(pixels_, x, y, blockWidth, blockHeight) ||
      colors.size() != static_cast<std::size_t>(blockWidth) * static_cast<std::size_t>(blockHeight)) {
    RenderLog::Error("Texture2D.SetPixels32: block outside the texture or wrong number of colours");
    return;
  }
  // A block of no width may start at x equal to the texture's width, and taking the address of its
  // first pixel below would reach past the row.
  if (blockWidth == 0) return;
  const auto rowLength = static_cast<std::size_t>(blockWidth);
  for (int row = 0; row < blockHeight; ++row) {
    const Color32* from = colors.data() + static_cast<std::size_t>(row) * rowLength;
    Color32* to = &pixels_.At(x, y + row);
    // RGBA8 keeps colours as given, so whole rows can be copied without a call per pixel.
    if (format_ == TextureFormat::RGBA8) {
      std::copy(from, from + rowLength, to);
    } else {
      for (std::size_t col = 0; col < rowLength; ++col) to[col] = Stored(from[col]);
    }
  }
  MarkChanged();
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
  if (!CheckReadable("GetPixelBilinear") || pixels_.width == 0 || pixels_.height == 0) return Color::Clear();
  // Texel centres lie at half positions, hence the 0.5. At width 4, u 0.5 gives 1.5, which is
  // texel 1 with weight 0.5 towards texel 2.
  float fx = u * static_cast<float>(pixels_.width) - 0.5f;
  float fy = v * static_cast<float>(pixels_.height) - 0.5f;
  // Rounds down rather than towards zero: u 0 gives -0.5, which must become texel -1 with weight
  // 0.5. The wrap mode then decides what texel -1 reads.
  float x0f = std::floor(fx);
  float y0f = std::floor(fy);
  float tx = fx - x0f;
  float ty = fy - y0f;
  int x0 = static_cast<int>(x0f);
  int y0 = static_cast<int>(y0f);
  auto at = [&](int x, int y) {
    return ToColor(pixels_.At(TextureSampler::WrapIndex(x, pixels_.width, wrapMode),
                                   TextureSampler::WrapIndex(y, pixels_.height, wrapMode)));
  };
  Color c00 = at(x0, y0), c10 = at(x0 + 1, y0), c01 = at(x0, y0 + 1), c11 = at(x0 + 1, y0 + 1);
  // Blends along x in the lower and the upper row, then between the two rows along y.
  auto mix = [&](float a, float b, float c, float d) { return Lerp(Lerp(a, b, tx), Lerp(c, d, tx), ty); };
  return {mix(c00.r, c10.r, c01.r, c11.r), mix(c00.g, c10.g, c01.g, c11.g), mix(c00.b, c10.b, c01.b, c11.b),
          mix(c00.a, c10.a, c01.a, c11.a)};
}

// The pixels were already marked as changed when they were written, so no change number is taken
// here.
void Texture2D::Apply(bool makeNoLongerReadable) {
  ++updateCount_;
  if (makeNoLongerReadable) readable_ = false;
}

bool Texture2D::Rescale(int newWidth, int newHeight) {
  if (!CheckReadable("Rescale")) return false;
  if (newWidth < 0 || newHeight < 0) {
    RenderLog::Error("Texture2D.Rescale: negative size");
    return false;
  }
  // A separate buffer, because each new pixel is sampled from the old ones, which must stay whole
  // until the end.
  ColorBuffer scaled(newWidth, newHeight);
  if (pixels_.width > 0 && pixels_.height > 0) {
    // GetPixelBilinear reads the member wrap mode, so it is switched to Clamp for the loop and put
    // back afterwards. With Repeat, the border pixels would mix in colour from the opposite edge.
    TextureWrapMode saved = wrapMode;
    wrapMode = TextureWrapMode::Clamp;
    for (int y = 0; y < newHeight; ++y) {
      // Going from height 4 to 2, row 0 has v 0.25, which falls halfway between old rows 0 and 1
      // and averages them.
      float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(newHeight);
      for (int x = 0; x < newWidth; ++x) {
        float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(newWidth);
        scaled.At(x, y) = Stored(ToColor32(GetPixelBilinear(u, v)));
      }
    }
    wrapMode = saved;
  }
  pixels_ = std::move(scaled);
  MarkChanged();
  return true;
}

// Works on a texture that is not readable as well, since no old pixel is read, and leaves its
// readability and update count alone.
bool Texture2D::Reinitialize(int newWidth, int newHeight, TextureFormat format) {
  if (newWidth < 0 || newHeight < 0) {
    RenderLog::Error("Texture2D.Reinitialize: negative size");
    return false;
  }
  // Set before the fill, because Stored goes by the current format.
  format_ = format;
  pixels_ = ColorBuffer(newWidth, newHeight, Stored(kClear32));
  MarkChanged();
  return true;
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> data) {
  PngImage image;
  std::string error;
  // Decodes into a local picture, so a failure has touched nothing of this texture.
  if (!ImageCodec::Decode(data, image, error)) {
    RenderLog::Error("Texture2D.LoadImage: " + error);
    return false;
  }
  LoadImage(std::move(image));
  return true;
}

// Asks for no CPU access, so it can also refill a texture that had given it up. The update count
// rises as it would after Apply.
void Texture2D::LoadImage(PngImage image) {
  format_ = image.hasAlpha ? TextureFormat::RGBA8 : TextureFormat::RGB8;
  pixels_ = std::move(image.pixels);
  MarkChanged();
  readable_ = true;
  ++updateCount_;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
  if (!CheckReadable("EncodeToPNG")) return {};
  std::string error;
  std::vector<std::uint8_t> data = PngCodec::Encode(pixels_, format_ == TextureFormat::RGBA8, error);
  // An empty result is how a failed encode is recognised; the caller gets it as it is.
  if (data.empty()) RenderLog::Error("Texture2D.EncodeToPNG: " + error);
  return data;
}

void Texture2D::ReadPixels(int x, int y, int blockWidth, int blockHeight, int destX, int destY) {
  if (!CheckReadable("ReadPixels")) return;
  const ColorBuffer& source = RenderContext::Current().activePixels();
  for (int row = 0; row < blockHeight; ++row) {
    int sy = y + row;
    int dy = destY + row;
    // Rows and columns are clipped one by one against both buffers instead of refusing the block.
    // With x -1, width 3 and destX 0, column 0 is skipped and source columns 0 and 1 land at 1 and
    // 2.
    if (sy < 0 || sy >= source.height || dy < 0 || dy >= pixels_.height) continue;
    for (int col = 0; col < blockWidth; ++col) {
      int sx = x + col;
      int dx = destX + col;
      if (sx < 0 || sx >= source.width || dx < 0 || dx >= pixels_.width) continue;
      pixels_.At(dx, dy) = Stored(source.At(sx, sy));
    }
  }
  MarkChanged();
}

}  // namespace engine
