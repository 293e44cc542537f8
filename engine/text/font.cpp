/*
 * Opens font faces through FreeType, measures text in design units and rasterises glyphs into one
 * atlas texture. FromFile ends in FromMemory, which opens the faces, copies the regular face's
 * metrics and makes the atlas. The measuring methods never touch the atlas; GetGlyph goes through
 * Rasterise, which asks Place for room, and Place may grow or empty the atlas. version moves on
 * any of these changes, generation only when glyphs are lost.
 */
#include "engine/text/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include <algorithm>
#include <fstream>
#include <unordered_map>

#include "engine/engine.h"
#include "engine/game_settings.h"
#include "engine/log.h"
#include "engine/render/texture2d.h"
#include "engine/resources.h"

namespace engine {
namespace {

constexpr int kFirstAtlasSize = 256;
constexpr int kLargestAtlasSize = 2048;
// Keeps bilinear sampling at a glyph's edge from picking up its neighbour.
constexpr int kPadding = 1;
// White even where transparent, so filtering at an edge fades the alpha without darkening the
// colour.
constexpr Color32 kEmptyTexel{255, 255, 255, 0};

// Bit 0 is bold, the size starts at bit 1 and the glyph index at bit 24. Glyph 5 at size 16 in
// bold gives 83886080 + 32 + 1 = 83886113. GetGlyph's limit of 1024 keeps the size clear of the
// index bits.
std::uint64_t GlyphKey(std::uint32_t glyphIndex, int size, bool bold) {
  return (static_cast<std::uint64_t>(glyphIndex) << 24) | (static_cast<std::uint64_t>(size) << 1) | (bold ? 1u : 0u);
}

bool ReadFile(const std::filesystem::path& file, std::vector<std::uint8_t>& out) {
  // Opened at the end, so that tellg gives the file's size.
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  if (size < 0) return false;
  out.resize(static_cast<std::size_t>(size));
  in.seekg(0);
  return static_cast<bool>(in.read(reinterpret_cast<char*>(out.data()), size));
}

}  // namespace

struct Font::Impl {
  struct Face {
    // FreeType reads from these bytes without copying them, so they must outlive the face and stay
    // unchanged.
    std::vector<std::uint8_t> data;
    FT_Face face = nullptr;
    std::unordered_map<char32_t, FT_UInt> indices;
    std::unordered_map<FT_UInt, FT_Fixed> advances;  // design units
  };

  FT_Library library = nullptr;
  Face faces[2];  // regular, bold (face null when absent)
  int unitsPerEm = 1;
  int ascender = 0;
  int descender = 0;
  int height = 0;

  std::shared_ptr<Texture2D> atlas;
  std::unordered_map<std::uint64_t, Glyph> glyphs;
  // Blocks are packed left to right in shelves: the next free column, the current shelf's bottom
  // row and the tallest block on it so far.
  int shelfX = 0;
  int shelfY = 0;
  int shelfHeight = 0;
  std::uint64_t version = 0;
  std::uint64_t generation = 0;

  // Faces go before the library, since closing the library also frees the faces it still owns.
  ~Impl() {
    for (Face& f : faces)
      if (f.face) FT_Done_Face(f.face);
    if (library) FT_Done_FreeType(library);
  }

  Face& FaceFor(bool bold) { return (bold && faces[1].face) ? faces[1] : faces[0]; }
  const Face& FaceFor(bool bold) const { return (bold && faces[1].face) ? faces[1] : faces[0]; }

  FT_UInt IndexOf(const Face& f, char32_t c) const {
    // The caches fill even from const measuring methods, so const calls change shared state too. A
    // missing character is cached as index 0.
    auto& indices = const_cast<Face&>(f).indices;
    auto it = indices.find(c);
    if (it != indices.end()) return it->second;
    const FT_UInt index = FT_Get_Char_Index(f.face, static_cast<FT_ULong>(c));
    indices.emplace(c, index);
    return index;
  }

  FT_Fixed AdvanceUnits(const Face& f, FT_UInt index) const {
    auto& advances = const_cast<Face&>(f).advances;
    auto it = advances.find(index);
    if (it != advances.end()) return it->second;
    FT_Fixed advance = 0;
    // Without scaling, the advance comes in whole design units. A failure is cached as 0 and not
    // tried again.
    if (FT_Get_Advance(f.face, index, FT_LOAD_NO_SCALE, &advance) != 0) advance = 0;
    advances.emplace(index, advance);
    return advance;
  }

  // For example, 1024 units at size 16 with 2048 units per em make 8 pixels.
  float Scale(double units, float size) const { return static_cast<float>(units * size / unitsPerEm); }

  void ResetAtlas(int size) {
    atlas->Reinitialize(size, size, TextureFormat::RGBA8);
    std::vector<Color32> empty(static_cast<std::size_t>(size) * size, kEmptyTexel);
    atlas->SetPixels32(empty);
    atlas->Apply();
    // The cached rectangles now point at blank texels, so they must go along with the pixels.
    glyphs.clear();
    shelfX = shelfY = shelfHeight = 0;
    ++generation;
    ++version;
  }

  void GrowAtlas() {
    const int oldSize = atlas->width();
    const std::vector<Color32> old = atlas->GetPixels32();
    const int size = oldSize * 2;
    std::vector<Color32> pixels(static_cast<std::size_t>(size) * size, kEmptyTexel);
    // Rows are copied one by one because their length changes: row 1 of a 256 atlas starts at
    // texel 256, and at 512 after growing. Glyphs keep their texel positions, so the cache and
    // generation stay, but coordinates divided by the atlas size are stale.
    for (int y = 0; y < oldSize; ++y)
      std::copy_n(old.begin() + static_cast<std::ptrdiff_t>(y) * oldSize, oldSize,
                  pixels.begin() + static_cast<std::ptrdiff_t>(y) * size);
    atlas->Reinitialize(size, size, TextureFormat::RGBA8);
    atlas->SetPixels32(pixels);
    atlas->Apply();
    ++version;
  }

  // A free place for a block of w × h texels (padding included); false when it cannot fit at all.
  bool Place(int w, int h, int& x, int& y) {
    // Each pass either places the block or changes the atlas and tries again. It ends because
    // growth stops at the largest size, and a block no larger than the atlas fits an emptied one.
    while (true) {
      const int size = atlas->width();
      if (w > size || h > size) {
        if (size >= kLargestAtlasSize) return false;
        GrowAtlas();
        continue;
      }
      if (shelfX + w > size) {
        // The next shelf starts above the tallest block of this one.
        shelfY += shelfHeight;
        shelfX = 0;
        shelfHeight = 0;
      }
      if (shelfY + h <= size) {
        x = shelfX;
        y = shelfY;
        shelfX += w;
        shelfHeight = std::max(shelfHeight, h);
        return true;
      }
      if (size < kLargestAtlasSize) {
        // The shelf position survives growth: a block 20 high at shelfY 240 overflows 256, then
        // lands at 240 in the 512 atlas.
        GrowAtlas();
      } else {
        ResetAtlas(size);
      }
    }
  }

  Glyph Rasterise(char32_t c, int size, bool bold) {
    const bool synthetic = bold && !faces[1].face;
    Face& f = FaceFor(bold);
    const FT_UInt index = IndexOf(f, c);
    // The key holds the glyph index, not the character, so characters sharing a glyph, including
    // all that the face lacks, share one picture.
    const std::uint64_t key = GlyphKey(index, size, bold);
    auto it = glyphs.find(key);
    if (it != glyphs.end()) return it->second;

    Glyph glyph;
    // One face serves every size, so the size is set before each load; width 0 means the same as
    // the height.
    FT_Set_Pixel_Sizes(f.face, 0, static_cast<FT_UInt>(size));
    if (FT_Load_Glyph(f.face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0) {
      FT_GlyphSlot slot = f.face->glyph;
      if (synthetic && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        // The product is the em size in 1/64 pixels, and the outline grows by 1/24 of it: at size
        // 24, 1536 / 24 = 64, or one pixel.
        const FT_Pos strength = FT_MulFix(f.face->units_per_EM, f.face->size->metrics.y_scale) / 24;
        FT_Outline_EmboldenXY(&slot->outline, strength, strength);
      }
      if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0) {
        const FT_Bitmap& bitmap = slot->bitmap;
        glyph.width = static_cast<int>(bitmap.width);
        glyph.height = static_cast<int>(bitmap.rows);
        glyph.left = slot->bitmap_left;
        glyph.top = slot->bitmap_top;
        int bx = 0, by = 0;
        // A blank glyph such as a space has no bitmap area and takes no atlas room.
        if (glyph.width > 0 && glyph.height > 0 &&
            Place(glyph.width + 2 * kPadding, glyph.height + 2 * kPadding, bx, by)) {
          glyph.x = bx + kPadding;
          glyph.y = by + kPadding;
          for (int row = 0; row < glyph.height; ++row) {
            // Rows are stepped by pitch, which can differ from the width.
            const unsigned char* src = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
            // With y 1 and height 10, row 0 lands on texel row 10 and row 9 on texel row 1.
            const int ty = glyph.y + glyph.height - 1 - row;  // bitmap rows run from the top
            for (int col = 0; col < glyph.width; ++col)
              atlas->SetPixel32(glyph.x + col, ty, Color32(255, 255, 255, src[col]));
          }
          atlas->Apply();
          ++version;
        } else {
          glyph.width = glyph.height = 0;
        }
      }
    }
    // Added only after Place, because a reset in there clears the cache. Glyphs that failed to
    // render are kept as empty ones and not retried.
    glyphs.emplace(key, glyph);
    return glyph;
  }
};

Font::Font() : impl_(std::make_unique<Impl>()) {}
Font::~Font() = default;

std::shared_ptr<Font> Font::FromMemory(std::vector<std::uint8_t> regular, std::vector<std::uint8_t> bold,
                                       std::string* error) {
  // Owned from the start, so each early return below frees the library and any open face through
  // ~Impl.
  std::shared_ptr<Font> font(new Font());
  Impl& impl = *font->impl_;
  if (FT_Init_FreeType(&impl.library) != 0) {
    if (error) *error = "FreeType could not start";
    return nullptr;
  }
  impl.faces[0].data = std::move(regular);
  impl.faces[1].data = std::move(bold);
  for (int i = 0; i < 2; ++i) {
    Impl::Face& f = impl.faces[i];
    // Empty bold data means no bold face; empty regular data goes on to FreeType and is reported
    // as an error.
    if (f.data.empty() && i == 1) break;
    if (FT_New_Memory_Face(impl.library, f.data.data(), static_cast<FT_Long>(f.data.size()), 0, &f.face) != 0 ||
        !FT_IS_SCALABLE(f.face)) {
      if (f.face) FT_Done_Face(f.face);
      // Nulled after closing, so that ~Impl does not close it again.
      f.face = nullptr;
      if (error) *error = i == 0 ? "not a scalable font" : "the bold face is not a scalable font";
      return nullptr;
    }
  }
  FT_Face face = impl.faces[0].face;
  // At least 1, because Scale divides by it.
  impl.unitsPerEm = std::max<int>(1, face->units_per_EM);
  impl.ascender = face->ascender;
  impl.descender = face->descender;
  impl.height = face->height;
  font->name = face->family_name ? face->family_name : "";
  impl.atlas = std::make_shared<Texture2D>();
  impl.atlas->name = font->name + " atlas";
  impl.atlas->filterMode = FilterMode::Bilinear;
  impl.atlas->wrapMode = TextureWrapMode::Clamp;
  impl.ResetAtlas(kFirstAtlasSize);
  // ResetAtlas counted the first fill as an emptying; no glyph was lost, so the count starts over
  // at 0.
  impl.generation = 0;
  return font;
}

std::shared_ptr<Font> Font::FromFile(const std::filesystem::path& regular, const std::filesystem::path& bold,
                                     std::string* error) {
  std::vector<std::uint8_t> regularData, boldData;
  if (!ReadFile(regular, regularData)) {
    if (error) *error = "cannot read " + regular.string();
    return nullptr;
  }
  if (!bold.empty() && !ReadFile(bold, boldData)) {
    if (error) *error = "cannot read " + bold.string();
    return nullptr;
  }
  auto font = FromMemory(std::move(regularData), std::move(boldData), error);
  // The file's stem replaces the family name here, while the atlas keeps the name made from the
  // family.
  if (font) font->name = regular.stem().string();
  return font;
}

std::shared_ptr<Font> Font::Default() {
  Engine& engine = Engine::Current();
  const std::string name = engine.gameSettings().GetString("default_font");
  if (name.empty()) {
    engine.log().Error("No default font: the game setting \"default_font\" is not set");
    return nullptr;
  }
  return engine.resources().Load<Font>(name);
}

bool Font::hasBoldFace() const { return impl_->faces[1].face != nullptr; }
int Font::unitsPerEm() const { return impl_->unitsPerEm; }
float Font::ascender(float size) const { return impl_->Scale(impl_->ascender, size); }
float Font::descender(float size) const { return impl_->Scale(impl_->descender, size); }
float Font::lineHeight(float size) const { return impl_->Scale(impl_->height, size); }

// Index 0 is the missing-glyph box. Only the regular face is asked, even when a bold one exists.
bool Font::HasCharacter(char32_t c) const { return impl_->IndexOf(impl_->faces[0], c) != 0; }

float Font::Advance(char32_t c, float size, bool bold) const {
  const Impl::Face& f = impl_->FaceFor(bold);
  return impl_->Scale(static_cast<double>(impl_->AdvanceUnits(f, impl_->IndexOf(f, c))), size);
}

float Font::Kerning(char32_t left, char32_t right, float size, bool bold) const {
  const Impl::Face& f = impl_->FaceFor(bold);
  if (!FT_HAS_KERNING(f.face)) return 0.0f;
  FT_Vector kerning{0, 0};
  // Unscaled kerning is in design units, so it goes through the same Scale as the advances.
  if (FT_Get_Kerning(f.face, impl_->IndexOf(f, left), impl_->IndexOf(f, right), FT_KERNING_UNSCALED, &kerning) != 0)
    return 0.0f;
  return impl_->Scale(static_cast<double>(kerning.x), size);
}

Font::Glyph Font::GetGlyph(char32_t c, int pixelSize, bool bold) {
  // Sizes outside 1 to 1024 are clamped, so 0 gives the glyph at 1 pixel and 3000 the one at 1024.
  return impl_->Rasterise(c, std::clamp(pixelSize, 1, 1024), bold);
}

// Growing and emptying reinitialise this same texture object, so a held pointer stays current
// while its contents and size change.
const std::shared_ptr<Texture2D>& Font::atlas() const { return impl_->atlas; }
std::uint64_t Font::atlasVersion() const { return impl_->version; }
std::uint64_t Font::atlasGeneration() const { return impl_->generation; }
std::size_t Font::cachedGlyphCount() const { return impl_->glyphs.size(); }

}  // namespace engine
