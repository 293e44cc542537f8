/*
 * Arranges text in passes over shared vectors: Arrange parses the tags, measures each character,
 * breaks lines, measures them and places them in the box. When drawing, it then collects sprites
 * and link areas, and MakeQuads fetches glyphs from the font's atlas. The Preferred functions run
 * the same passes on a temporary layout and stop before drawing. The order matters, because lines
 * refer to characters by index and alignment needs the finished line widths. Characters and lines
 * stay in the box's coordinates, with y growing upwards.
 */
#include "engine/text/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/color_bytes.h"
#include "engine/render/texture2d.h"
#include "engine/text/font.h"
#include "engine/text/rich_text.h"

namespace engine {
namespace {

// Slack added to the box's width and height, so that float rounding in summed advances does not
// wrap or drop text that fits exactly.
constexpr float kFitTolerance = 1e-3f;

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }
bool IsControl(char32_t c) { return c < 0x20 || c == 0x7F; }

}  // namespace

void TextLayout::Clear() {
  font_.reset();
  glyphs_.clear();
  characters_.clear();
  lines_.clear();
  sprites_.clear();
  links_.clear();
  width_ = height_ = 0;
  truncated_ = false;
  atlasVersion_ = 0;
}

// A layout without a font is not stale; it has no quads to go out of date.
bool TextLayout::IsStale() const { return font_ && font_->atlasVersion() != atlasVersion_; }

// With both modes on Overflow the box has no influence on the width, so callers may leave rect
// unset.
float TextLayout::PreferredWidth(std::string_view text, const TextSettings& settings) {
  TextSettings unwrapped = settings;
  unwrapped.horizontalOverflow = HorizontalWrapMode::Overflow;
  unwrapped.verticalOverflow = VerticalWrapMode::Overflow;
  TextLayout layout;
  layout.Arrange(text, unwrapped, false);
  return layout.width();
}

// Keeps the horizontal mode, so with Wrap the rect's width must be set before calling.
float TextLayout::PreferredHeight(std::string_view text, const TextSettings& settings) {
  TextSettings all = settings;
  all.verticalOverflow = VerticalWrapMode::Overflow;
  TextLayout layout;
  layout.Arrange(text, all, false);
  return layout.height();
}

void TextLayout::Arrange(std::string_view text, const TextSettings& settings, bool draw) {
  // The passes below append to the vectors, so they must start empty.
  Clear();
  if (!settings.font) return;
  font_ = settings.font;
  Font& font = *font_;
  const int baseSize = std::clamp(settings.fontSize, 1, 1024);
  const RichText::Parsed parsed =
      RichText::Parse(text, baseSize, settings.bold, ToColor32(settings.color), settings.richText);

  // Characters with their advances and the kerning before each.
  const std::size_t n = parsed.elements.size();
  characters_.reserve(n);
  // kern[i] is the gap between characters i - 1 and i. It is kept apart from the advance because
  // the first character of a line must not have it.
  std::vector<float> kern(n, 0.0f);
  for (std::size_t i = 0; i < n; ++i) {
    const RichText::Element& e = parsed.elements[i];
    Character c;
    c.code = e.code;
    c.spriteIndex = e.spriteIndex;
    c.size = e.size;
    c.bold = e.bold;
    c.color = e.color;
    c.link = e.link;
    const float size = static_cast<float>(e.size);
    if (e.spriteIndex >= 0) {
      c.advance = size;
    } else if (e.code == U'\t') {
      c.advance = font.Advance(U' ', size, e.bold) * 4.0f;
    } else if (!IsControl(e.code)) {
      c.advance = font.Advance(e.code, size, e.bold);
      if (i > 0) {
        const Character& prev = characters_.back();
        // Kerning applies only between two characters of the same size and weight; sprites and
        // control characters break the pair.
        if (prev.spriteIndex < 0 && !IsControl(prev.code) && prev.size == c.size && prev.bold == c.bold)
          kern[i] = font.Kerning(prev.code, e.code, size, e.bold);
      }
    }
    characters_.push_back(c);
  }

  // Lines.
  const bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap;
  const float maxWidth = settings.rect.width + kFitTolerance;
  int lineStart = 0;
  int lastSpace = -1;
  float x = 0;
  // Closes the line before index end and starts the next one there, forgetting the last space
  // because it now lies on a finished line.
  auto endLine = [&](int end) {
    Line line;
    line.firstCharacter = lineStart;
    line.characterCount = end - lineStart;
    lines_.push_back(line);
    lineStart = end;
    lastSpace = -1;
    x = 0;
  };
  for (int i = 0; i < static_cast<int>(n); ++i) {
    const Character& c = characters_[static_cast<std::size_t>(i)];
    if (c.code == U'\n') {
      endLine(i + 1);
      continue;
    }
    const bool space = IsSpace(c.code);
    // Spaces do not trigger a break, so they may hang over the edge. With a width of 5 and
    // advances of 1, the "d" in "aa bcd" does not fit and the line breaks after the space, moving
    // "bcd" down. The check repeats because the moved part may still be too wide; with no space
    // left, the next break falls at i. Requiring i > lineStart leaves at least one character on
    // each line, which also ends the loop.
    while (wrap && !space && i > lineStart && x + kern[static_cast<std::size_t>(i)] + c.advance > maxWidth) {
      const int breakAt = lastSpace >= lineStart ? lastSpace + 1 : i;
      endLine(breakAt);
      // Measures again what moved down, without kerning before its first character.
      for (int j = breakAt; j < i; ++j)
        x += (j > breakAt ? kern[static_cast<std::size_t>(j)] : 0.0f) + characters_[static_cast<std::size_t>(j)].advance;
    }
    if (space) lastSpace = i;
    x += (i > lineStart ? kern[static_cast<std::size_t>(i)] : 0.0f) + c.advance;
  }
  // Adds the tail that no "\n" closed; an empty text gets no line at all.
  if (lineStart < static_cast<int>(n)) endLine(static_cast<int>(n));

  // Horizontal measures and sizes of each line.
  int previousSize = baseSize;
  for (std::size_t li = 0; li < lines_.size(); ++li) {
    Line& line = lines_[li];
    int size = 0;
    float pen = 0;
    float width = 0;
    for (int k = 0; k < line.characterCount; ++k) {
      const int index = line.firstCharacter + k;
      Character& c = characters_[static_cast<std::size_t>(index)];
      c.line = static_cast<int>(li);
      size = std::max(size, c.size);
      if (k > 0) pen += kern[static_cast<std::size_t>(index)];
      c.x = pen;
      pen += c.advance;
      // The pen moves over trailing spaces but width stays at the last other character, so they do
      // not shift centred or right-aligned lines.
      if (!IsSpace(c.code) && c.code != U'\n') width = pen;
    }
    if (size == 0) size = previousSize;
    previousSize = size;
    line.width = width;
    line.height = font.lineHeight(static_cast<float>(size));
    line.baseline = font.ascender(static_cast<float>(size));  // below the top, for now
    width_ = std::max(width_, width);
  }
  // A text ending in "\n" has an empty last line.
  if (n > 0 && characters_.back().code == U'\n') {
    Line line;
    line.firstCharacter = static_cast<int>(n);
    line.height = font.lineHeight(static_cast<float>(characters_.back().size));
    line.baseline = font.ascender(static_cast<float>(characters_.back().size));
    lines_.push_back(line);
  }

  // Vertical placement.
  const float spacing = settings.lineSpacing;
  // Three lines of height 20 with spacing 1.5 make 30 + 30 + 20 = 80.
  auto blockHeight = [&](std::size_t count) {
    float h = 0;
    for (std::size_t i = 0; i < count; ++i) h += i + 1 < count ? lines_[i].height * spacing : lines_[i].height;
    return h;
  };
  height_ = blockHeight(lines_.size());
  std::size_t shown = lines_.size();
  // Lines are dropped from the end until the rest fits; a box lower than the first line shows
  // none.
  if (settings.verticalOverflow == VerticalWrapMode::Truncate) {
    while (shown > 0 && blockHeight(shown) > settings.rect.height + kFitTolerance) --shown;
    truncated_ = shown < lines_.size();
  }
  const Rect& box = settings.rect;
  // The factor splits the free height: in a box from 0 to 100, a middle-aligned block of 40 gets
  // 100 - 60 * 0.5 = 70 as its top and ends at 30.
  const float top = box.y + box.height - (box.height - blockHeight(shown)) * VerticalFactor(settings.alignment);
  float lineTop = top;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    Line& line = lines_[i];
    line.top = lineTop;
    // Until here baseline held the ascender; now it becomes a position in the box.
    line.baseline = lineTop - line.baseline;
    line.shown = i < shown;
    // A line wider than the box has negative free space, so when centred it sticks out equally on
    // both sides.
    line.x = box.x + (box.width - line.width) * HorizontalFactor(settings.alignment);
    lineTop -= line.height * spacing;
    for (int k = 0; k < line.characterCount; ++k) characters_[static_cast<std::size_t>(line.firstCharacter + k)].x += line.x;
  }

  if (!draw) return;

  // Sprites and links.
  for (const std::string& id : parsed.links) links_.push_back(Link{id, {}});
  for (const Line& line : lines_) {
    if (!line.shown) continue;
    int open = -1;
    float from = 0, to = 0;
    // Ends the current run of one link. It is called when the link changes and at the end of the
    // line, so a link that wraps gets a rectangle on each line.
    auto close = [&] {
      if (open >= 0) links_[static_cast<std::size_t>(open)].rects.push_back(Rect(from, line.top - line.height, to - from, line.height));
      open = -1;
    };
    for (int k = 0; k < line.characterCount; ++k) {
      const int index = line.firstCharacter + k;
      const Character& c = characters_[static_cast<std::size_t>(index)];
      if (c.spriteIndex >= 0) {
        const float size = static_cast<float>(c.size);
        sprites_.push_back({c.spriteIndex, Rect(c.x, line.baseline + font.descender(size), size, size), c.color, index});
      }
      if (c.link != open) {
        close();
        if (c.link >= 0) {
          open = c.link;
          from = c.x;
        }
      }
      if (open >= 0 && c.code != U'\n') to = c.x + c.advance;
    }
    close();
  }
  MakeQuads();
}

// Fetching a glyph can make the atlas drop earlier ones, which shows as a changed generation; the
// quads are then collected a second time. placed runs parallel to glyphs_ and keeps each glyph's
// atlas position for the texture coordinates.
void TextLayout::MakeQuads() {
  Font& font = *font_;
  std::vector<Font::Glyph> placed;
  for (int attempt = 0; attempt < 2; ++attempt) {
    const std::uint64_t generation = font.atlasGeneration();
    glyphs_.clear();
    placed.clear();
    for (const Line& line : lines_) {
      if (!line.shown) continue;
      const float baseline = std::round(line.baseline);
      for (int k = 0; k < line.characterCount; ++k) {
        const int index = line.firstCharacter + k;
        const Character& c = characters_[static_cast<std::size_t>(index)];
        if (c.spriteIndex >= 0 || IsSpace(c.code) || IsControl(c.code)) continue;
        const Font::Glyph g = font.GetGlyph(c.code, c.size, c.bold);
        if (g.width <= 0 || g.height <= 0) continue;
        GlyphQuad q;
        // With the pen at 10.4, a left offset of 1 and a width of 7, the quad runs from 11 to 18.
        q.x0 = std::round(c.x) + static_cast<float>(g.left);
        q.x1 = q.x0 + static_cast<float>(g.width);
        q.y1 = baseline + static_cast<float>(g.top);
        q.y0 = q.y1 - static_cast<float>(g.height);
        q.color = c.color;
        q.character = index;
        glyphs_.push_back(q);
        placed.push_back(g);
      }
    }
    if (font.atlasGeneration() == generation) break;  // otherwise earlier glyphs were dropped: again
  }
  // The atlas size is read only after the glyphs are fetched, so the coordinates are divided by
  // its current size.
  const float w = static_cast<float>(font.atlas()->width());
  const float h = static_cast<float>(font.atlas()->height());
  for (std::size_t i = 0; i < glyphs_.size(); ++i) {
    const Font::Glyph& g = placed[i];
    glyphs_[i].u0 = static_cast<float>(g.x) / w;
    glyphs_[i].u1 = static_cast<float>(g.x + g.width) / w;
    glyphs_[i].v0 = static_cast<float>(g.y) / h;
    glyphs_[i].v1 = static_cast<float>(g.y + g.height) / h;
  }
  // Recorded after the fetches, so atlas changes they caused do not make this layout stale at
  // once.
  atlasVersion_ = font.atlasVersion();
}

// The lowest index wins if areas overlap. Only Build fills the links, so a measured layout finds
// none.
int TextLayout::FindLinkAt(const Vector2& point) const {
  for (std::size_t i = 0; i < links_.size(); ++i)
    for (const Rect& r : links_[i].rects)
      if (r.Contains(point)) return static_cast<int>(i);
  return -1;
}

// An empty result can also be a link whose id is empty; FindLinkAt tells the two apart.
std::string TextLayout::LinkAt(const Vector2& point) const {
  const int index = FindLinkAt(point);
  return index < 0 ? std::string() : links_[static_cast<std::size_t>(index)].id;
}

}  // namespace engine
