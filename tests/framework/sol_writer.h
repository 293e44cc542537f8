#pragma once

#include <cstdint>
#include <cstring>
#include <string>

// Writes old shared-object files the way the earlier version did: the header, then named values,
// each followed by a trailing zero byte. Raw pieces make damaged files.
class SolWriter {
 public:
  // AMF3's variable-length 29-bit form.
  static std::string U29(std::uint32_t value) {
    std::string out;
    if (value < 0x80) {
      out += Byte(value);
    } else if (value < 0x4000) {
      out += Byte((value >> 7) | 0x80);
      out += Byte(value & 0x7F);
    } else if (value < 0x200000) {
      out += Byte((value >> 14) | 0x80);
      out += Byte(((value >> 7) & 0x7F) | 0x80);
      out += Byte(value & 0x7F);
    } else {
      out += Byte(((value >> 22) & 0x7F) | 0x80);
      out += Byte(((value >> 15) & 0x7F) | 0x80);
      out += Byte(((value >> 8) & 0x7F) | 0x80);
      out += Byte(value & 0xFF);
    }
    return out;
  }

  SolWriter& False(const std::string& name) { return Entry(name, std::string(1, '\x02')); }
  SolWriter& True(const std::string& name) { return Entry(name, std::string(1, '\x03')); }
  SolWriter& Int(const std::string& name, int value) {
    return Entry(name, "\x04" + U29(static_cast<std::uint32_t>(value) & 0x1FFFFFFF));
  }
  SolWriter& Double(const std::string& name, double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, 8);
    std::string out = "\x05";
    for (int i = 7; i >= 0; --i) out += Byte((bits >> (8 * i)) & 0xFF);
    return Entry(name, out);
  }
  SolWriter& String(const std::string& name, const std::string& text) {
    return Entry(name, "\x06" + U29(static_cast<std::uint32_t>(text.size()) << 1 | 1) + text);
  }
  // A string value given by its index in the string table.
  SolWriter& StringRef(const std::string& name, std::uint32_t index) { return Entry(name, "\x06" + U29(index << 1)); }
  // An entry whose name is a reference into the string table.
  SolWriter& NameRef(std::uint32_t index, const std::string& marker_and_value) {
    body_ += U29(index << 1) + marker_and_value + std::string(1, '\0');
    return *this;
  }
  SolWriter& Entry(const std::string& name, const std::string& marker_and_value) {
    body_ += U29(static_cast<std::uint32_t>(name.size()) << 1 | 1) + name + marker_and_value + std::string(1, '\0');
    return *this;
  }
  SolWriter& Raw(const std::string& bytes) {
    body_ += bytes;
    return *this;
  }

  // The whole file; `length_change` makes the header's length lie by that many bytes.
  std::string Bytes(const std::string& so_name = "game", std::int64_t length_change = 0) const {
    std::string after_length = "TCSO" + std::string("\x00\x04\x00\x00\x00\x00", 6);
    after_length += Byte(so_name.size() >> 8);
    after_length += Byte(so_name.size() & 0xFF);
    after_length += so_name + std::string("\x00\x00\x00\x03", 4) + body_;
    const auto length = static_cast<std::uint32_t>(static_cast<std::int64_t>(after_length.size()) + length_change);
    std::string out("\x00\xBF", 2);
    for (int i = 3; i >= 0; --i) out += Byte((length >> (8 * i)) & 0xFF);
    return out + after_length;
  }

 private:
  static char Byte(std::uint32_t value) { return static_cast<char>(value & 0xFF); }
  std::string body_;
};
