#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture2D;

// A TrueType font (through FreeType) with an optional bold face: metrics for laying text out and
// glyph pictures rasterised on demand into one atlas texture shared by every size and both faces.
//
// Metrics come from the font's design units scaled by the size (size × units / units per em), never
// from hinted outlines, so they are the same on every run and machine. Sizes are in pixels per em.
// Without a bold face, bold glyphs are emboldened from the regular outlines and measured with the
// regular advances.
//
// The atlas: white texels whose alpha is the glyph's coverage, one empty texel of padding around each
// glyph, rows from the bottom like every texture. It starts at 256 × 256 and doubles (keeping what
// it holds) up to 2048 × 2048; when that is full it is emptied and refilled from the next request.
// `atlasVersion()` changes with every change of the atlas: texture coordinates taken before a change
// may be stale after it. Main thread only.
class Font {
 public:
  using IsAsset = void;

  // The place of one rasterised glyph: its rectangle in the atlas (texels, from the bottom-left) and
  // the offset of the picture from the pen on the baseline (left edge to the right, top edge up).
  struct Glyph {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
  };

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Null, with the reason in `error`, when the data is not a font FreeType reads.
  static std::shared_ptr<Font> FromMemory(std::vector<std::uint8_t> regular, std::vector<std::uint8_t> bold = {},
                                          std::string* error = nullptr);
  static std::shared_ptr<Font> FromFile(const std::filesystem::path& regular, const std::filesystem::path& bold = {},
                                        std::string* error = nullptr);
  // The game's default font: the resource named by the game setting "default_font" (null, logged,
  // when unset or missing). Needs a current engine.
  static std::shared_ptr<Font> Default();

  std::string name;

  bool hasBoldFace() const;
  int unitsPerEm() const;
  // Above the baseline (positive), below it (negative), and baseline to baseline.
  float ascender(float size) const;
  float descender(float size) const;
  float lineHeight(float size) const;

  bool HasCharacter(char32_t c) const;
  // The pen's advance after `c`; a missing character advances like the font's missing-glyph box.
  float Advance(char32_t c, float size, bool bold = false) const;
  // The adjustment between two neighbours (usually negative, 0 without kerning data).
  float Kerning(char32_t left, char32_t right, float size, bool bold = false) const;

  // Rasterises on first use at a whole pixel size (at least 1).
  Glyph GetGlyph(char32_t c, int pixelSize, bool bold = false);

  const std::shared_ptr<Texture2D>& atlas() const;
  std::uint64_t atlasVersion() const;
  // Bumped when the atlas is emptied (every glyph taken before is gone).
  std::uint64_t atlasGeneration() const;
  std::size_t cachedGlyphCount() const;

 private:
  struct Impl;
  Font();
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
