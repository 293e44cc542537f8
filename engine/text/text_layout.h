#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color32.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/text/text_settings.h"

namespace engine {

class Font;

// Lays a text out in a box (see TextSettings): lines, glyph quads with texture coordinates in the
// font's atlas, the places of inline sprites and the areas of links. Deterministic: positions come
// from the font's design metrics only.
//
// Lines: each line is as tall as the font's line height at the largest size on it; baselines are
// that far apart times the line spacing, and the first line's top is the top of the text. The
// text's height is the sum of its lines' heights times the spacing, except that the last line counts
// its whole height. A line's width is the sum of its advances and kerning without trailing spaces.
// Wrapping breaks after the last space that lets the line fit (a line starts with its next word) or,
// in a word longer than the box, before the character that does not fit; "\n" always breaks. With
// Truncate, only the first lines that fit in the box's height are shown (aligned as a block); the
// others are laid out but get no quads.
//
// Quads sit on whole units: each glyph's pen position and its line's baseline are rounded to the
// nearest whole number before the glyph picture's offset is applied, so text at scale one is crisp.
class TextLayout {
 public:
  struct GlyphQuad {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // bottom-left and top-right corners
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas coordinates at those corners
    Color32 color;
    int character = 0;  // index into characters()
  };
  // One visible character (tags removed; a sprite counts as one), on its line, with its pen place.
  struct Character {
    char32_t code = 0;
    int spriteIndex = -1;
    int line = 0;
    float x = 0;        // pen position where it is drawn (kerning with the one before applied)
    float advance = 0;  // the pen moves this far after it
    int size = 0;
    bool bold = false;
    Color32 color;
    int link = -1;
  };
  struct Line {
    int firstCharacter = 0;
    int characterCount = 0;  // the break's space and "\n" included
    float x = 0;             // left end after alignment
    float width = 0;
    float top = 0;
    float baseline = 0;
    float height = 0;  // the font's line height at the line's largest size
    bool shown = true;
  };
  struct SpritePlacement {
    int index = 0;  // the tag's sprite index
    Rect rect;      // a square of the font size, from the descender up
    Color32 color;
    int character = 0;
  };
  struct Link {
    std::string id;
    std::vector<Rect> rects;  // one per shown line it spans, the lines' full height
  };

  // Replaces the whole layout. Without a font everything is empty.
  void Build(std::string_view text, const TextSettings& settings) { Arrange(text, settings, true); }

  // The width the text needs without wrapping (its widest line) and the height it needs wrapped at
  // the settings' box width (unwrapped with Overflow).
  static float PreferredWidth(std::string_view text, const TextSettings& settings);
  static float PreferredHeight(std::string_view text, const TextSettings& settings);

  const std::vector<GlyphQuad>& glyphs() const { return glyphs_; }
  const std::vector<Character>& characters() const { return characters_; }
  const std::vector<Line>& lines() const { return lines_; }
  const std::vector<SpritePlacement>& sprites() const { return sprites_; }
  const std::vector<Link>& links() const { return links_; }
  // Widest line and total height as laid out (all lines, shown or not).
  float width() const { return width_; }
  float height() const { return height_; }
  // Whether lines were left out by Truncate.
  bool truncated() const { return truncated_; }

  // The index into links() of the link under a point of the layout's space, -1 for none.
  int FindLinkAt(const Vector2& point) const;
  // Its id, "" for none.
  std::string LinkAt(const Vector2& point) const;

  // The font's atlas version at build time; the quads' texture coordinates hold while it matches.
  std::uint64_t atlasVersion() const { return atlasVersion_; }
  bool IsStale() const;
  const std::shared_ptr<Font>& font() const { return font_; }

 private:
  void Clear();
  // Lays out; quads, sprites and links only when `draw` (measuring rasterises nothing).
  void Arrange(std::string_view text, const TextSettings& settings, bool draw);
  void MakeQuads();

  std::shared_ptr<Font> font_;
  std::vector<GlyphQuad> glyphs_;
  std::vector<Character> characters_;
  std::vector<Line> lines_;
  std::vector<SpritePlacement> sprites_;
  std::vector<Link> links_;
  float width_ = 0;
  float height_ = 0;
  bool truncated_ = false;
  std::uint64_t atlasVersion_ = 0;
};

}  // namespace engine
