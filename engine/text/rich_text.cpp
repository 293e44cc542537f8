/*
 * Turns tagged text into a flat list of elements that each carry their complete style. Parse
 * decodes the UTF-8, walks the code points and hands each "<...>" span to ApplyTag, which changes
 * the counters and stacks in Style or fills in a sprite. The local current() then stamps the
 * innermost open style onto each new element. StripTags runs the same pass and encodes the
 * characters again.
 */
#include "engine/text/rich_text.h"

#include <algorithm>
#include <charconv>

#include "engine/html_color.h"
#include "engine/render/color_bytes.h"
#include "engine/text/utf8.h"

namespace engine {
namespace {

char32_t Lower(char32_t c) { return (c >= U'A' && c <= U'Z') ? c - U'A' + U'a' : c; }

std::string ToAscii(std::u32string_view s) {
  std::string out;
  for (char32_t c : s) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

// Writes exactly one char per code point, so offsets found in the lowered copy are also valid in
// the original body.
std::string LowerAscii(std::u32string_view s) {
  std::string out;
  for (char32_t c : s) out += c < 0x80 ? static_cast<char>(Lower(c)) : '?';
  return out;
}

std::string Unquote(std::string v) {
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') return v.substr(1, v.size() - 2);
  return v;
}

// The whole text must be a number: "12px" stops from_chars before the end and fails. On failure
// out may already be changed, so callers must not use it.
bool ParseInt(const std::string& text, int& out) {
  const std::string v = Unquote(text);
  if (v.empty()) return false;
  const auto result = std::from_chars(v.data(), v.data() + v.size(), out);
  return result.ec == std::errc() && result.ptr == v.data() + v.size();
}

// Sizes, colours and links are stacks because closing a tag brings back the value around it; bold
// and italic only need a depth.
struct Style {
  std::vector<int> sizes;
  std::vector<Color32> colors;
  std::vector<int> links;
  int bold = 0;
  int italic = 0;
};

// Applies a tag's body (between "<" and ">"); false when it is not a tag.
bool ApplyTag(std::u32string_view body, Style& style, RichText::Parsed& out, RichText::Element& sprite) {
  const std::string lower = LowerAscii(body);
  if (lower == "b") return ++style.bold, true;
  if (lower == "/b") return style.bold = std::max(0, style.bold - 1), true;
  if (lower == "i") return ++style.italic, true;
  if (lower == "/i") return style.italic = std::max(0, style.italic - 1), true;
  auto pop = [](auto& stack) {
    if (!stack.empty()) stack.pop_back();
    return true;
  };
  if (lower == "/color") return pop(style.colors);
  if (lower == "/size") return pop(style.sizes);
  if (lower == "/link") return pop(style.links);
  if (lower.starts_with("color=")) {
    Color c;
    if (!HtmlColor::TryParseHtmlString(Unquote(ToAscii(body.substr(6))), c)) return false;
    style.colors.push_back(ToColor32(c));
    return true;
  }
  if (lower.starts_with("size=")) {
    int size = 0;
    if (!ParseInt(lower.substr(5), size) || size < 1 || size > 1024) return false;
    style.sizes.push_back(size);
    return true;
  }
  if (lower.starts_with("link=")) {
    const std::u32string_view raw = body.substr(5);
    std::string id = Utf8::Encode(raw);
    id = Unquote(id);
    // The id comes from the original body, not the lowered one, so its case survives. Each opening
    // tag adds an entry, even when the id repeats.
    out.links.push_back(id);
    style.links.push_back(static_cast<int>(out.links.size()) - 1);
    return true;
  }
  int index = -1;
  if (lower.starts_with("sprite=")) {
    if (!ParseInt(lower.substr(7), index)) return false;
  } else if (lower.starts_with("sprite index=")) {
    // Optionally followed by " tint=0" or " tint=1" and a closing "/".
    std::string rest = lower.substr(13);
    // For "3 tint=1/" this drops the slash, checks "tint=1" and leaves "3" to be parsed.
    if (rest.ends_with("/")) rest.pop_back();
    const std::size_t space = rest.find(' ');
    if (space != std::string::npos) {
      const std::string attribute = rest.substr(space + 1);
      if (attribute != "tint=0" && attribute != "tint=1") return false;
      rest.resize(space);
    }
    if (!ParseInt(rest, index)) return false;
  } else {
    return false;
  }
  if (index < 0) return false;
  sprite.spriteIndex = index;
  return true;
}

}  // namespace

RichText::Parsed RichText::Parse(std::string_view text, int size, bool bold, Color32 color, bool richText) {
  const std::u32string codes = Utf8::Decode(text);
  Parsed out;
  out.elements.reserve(codes.size());
  Style style;
  // The caller's bold is a floor: no closing tag can switch it off.
  auto current = [&](Element e) {
    e.size = style.sizes.empty() ? size : style.sizes.back();
    e.bold = bold || style.bold > 0;
    e.color = style.colors.empty() ? color : style.colors.back();
    e.link = style.links.empty() ? -1 : style.links.back();
    return e;
  };
  for (std::size_t i = 0; i < codes.size(); ++i) {
    if (richText && codes[i] == U'<') {
      const std::size_t close = codes.find(U'>', i + 1);
      if (close != std::u32string::npos) {
        Element sprite;
        // A rejected span leaves the style unchanged and only its "<" becomes text. Scanning goes
        // on at the next character, so in "<x<i>" the inner "<i>" still works.
        if (ApplyTag(std::u32string_view(codes).substr(i + 1, close - i - 1), style, out, sprite)) {
          if (sprite.spriteIndex >= 0) out.elements.push_back(current(sprite));
          // The loop's own increment then steps past the ">".
          i = close;
          continue;
        }
      }
    }
    Element e;
    e.code = codes[i];
    out.elements.push_back(current(e));
  }
  return out;
}

std::string RichText::StripTags(std::string_view text) {
  const Parsed parsed = Parse(text, 1, false, Color32());
  std::string out;
  for (const Element& e : parsed.elements)
    if (e.spriteIndex < 0) Utf8::Append(out, e.code);
  return out;
}

}  // namespace engine
