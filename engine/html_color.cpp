/*
 * Converts between HTML colour text and Color, going through whole bytes per channel in both
 * directions. Parsing splits on the first character: without "#" the text is looked up in a name
 * table, otherwise its hex digits are decoded into an array and combined according to their
 * number. The output color is assigned only once the whole text has been accepted.
 */
#include "engine/html_color.h"

#include <array>
#include <cstdint>

#include "engine/render/color_bytes.h"

namespace engine {
namespace {

struct NamedColor {
  const char* name;
  // Red is in the highest byte and alpha in the lowest: orange, 0xffa500ff, unpacks to 255, 165,
  // 0, 255.
  std::uint32_t rgba;
};

constexpr std::array<NamedColor, 23> kNames{{
    {"red", 0xff0000ff},     {"cyan", 0x00ffffff},   {"blue", 0x0000ffff},      {"darkblue", 0x0000a0ff},
    {"lightblue", 0xadd8e6ff}, {"purple", 0x800080ff}, {"yellow", 0xffff00ff},  {"lime", 0x00ff00ff},
    {"fuchsia", 0xff00ffff}, {"white", 0xffffffff},  {"silver", 0xc0c0c0ff},    {"grey", 0x808080ff},
    {"gray", 0x808080ff},    {"black", 0x000000ff},  {"orange", 0xffa500ff},    {"brown", 0xa52a2aff},
    {"maroon", 0x800000ff},  {"green", 0x008000ff},  {"olive", 0x808000ff},     {"navy", 0x000080ff},
    {"teal", 0x008080ff},    {"aqua", 0x00ffffff},   {"magenta", 0xff00ffff},
}};

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  // Equal lengths are required first, which also keeps b[i] in range in the loop.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

Color FromBytes(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
  return ToColor(Color32(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b),
                         static_cast<std::uint8_t>(a)));
}

void AppendHex(std::string& out, std::uint8_t value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  // High digit first, and small values keep their leading zero: 165 gives "A5" and 7 gives "07".
  out += kDigits[value >> 4];
  out += kDigits[value & 15];
}

}  // namespace

bool HtmlColor::TryParseHtmlString(std::string_view text, Color& color) {
  if (text.empty()) return false;
  if (text[0] != '#') {
    for (const NamedColor& named : kNames) {
      if (!EqualsIgnoringCase(text, named.name)) continue;
      color = FromBytes(named.rgba >> 24, (named.rgba >> 16) & 255, (named.rgba >> 8) & 255, named.rgba & 255);
      return true;
    }
    return false;
  }
  const std::string_view digits = text.substr(1);
  std::array<int, 8> d{};
  // Checked before the loop, since `d` has room for eight digits only. A lone "#", or five or
  // seven digits, passes here and is refused by the switch.
  if (digits.size() > d.size()) return false;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    d[i] = HexValue(digits[i]);
    if (d[i] < 0) return false;
  }
  switch (digits.size()) {
    case 3:
      // Multiplying by 17 doubles a digit, as the short form means: "a" is 10, and 10 * 17 = 170 =
      // 0xAA, so "f" reaches the full 255.
      color = FromBytes(d[0] * 17, d[1] * 17, d[2] * 17, 255);
      return true;
    case 4:
      color = FromBytes(d[0] * 17, d[1] * 17, d[2] * 17, d[3] * 17);
      return true;
    case 6:
      // Two digits make one byte: "a5" is 10 * 16 + 5 = 165.
      color = FromBytes(d[0] * 16 + d[1], d[2] * 16 + d[3], d[4] * 16 + d[5], 255);
      return true;
    case 8:
      color = FromBytes(d[0] * 16 + d[1], d[2] * 16 + d[3], d[4] * 16 + d[5], d[6] * 16 + d[7]);
      return true;
    default:
      return false;
  }
}

std::string HtmlColor::ToHtmlStringRGB(const Color& color) {
  const Color32 c = ToColor32(color);
  std::string out;
  AppendHex(out, c.r);
  AppendHex(out, c.g);
  AppendHex(out, c.b);
  return out;
}

std::string HtmlColor::ToHtmlStringRGBA(const Color& color) {
  std::string out = ToHtmlStringRGB(color);
  AppendHex(out, ToColor32(color).a);
  return out;
}

}  // namespace engine
