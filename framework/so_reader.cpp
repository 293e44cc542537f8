/*
 * Decodes big-endian numbers and text from bytes held in memory. Fixed-size reads and ReadString
 * ask Take whether enough bytes remain and then advance pos themselves; Take only checks and sets
 * the failure flag. Callers may read several fields and test the flag once.
 */
#include "framework/so_reader.h"

#include <algorithm>
#include <bit>
#include <fstream>
#include <iterator>

namespace Vantor {

SOReader::SOReader(const std::string& filename) {
  std::ifstream in(filename, std::ios::binary);
  if (in) file_data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  file_size = file_data.size();
}

// file_data is declared before file_size, so the size is taken from the member already filled, not
// from the moved argument.
SOReader::SOReader(std::vector<std::uint8_t> bytes) : file_data(std::move(bytes)), file_size(file_data.size()) {}

std::uint64_t SOReader::BytesLeft() const {
  const std::uint64_t end = std::min<std::uint64_t>(file_size, file_data.size());
  // A lowered file_size can lie before pos; the test then gives 0 instead of a wrapped unsigned
  // difference.
  return pos < end ? end - pos : 0;
}

bool SOReader::Take(std::uint64_t count) {
  // Comparing with the bytes left avoids adding count to pos, which could overflow for a huge
  // length.
  if (failed || count > BytesLeft()) {
    failed = true;
    return false;
  }
  return true;
}

std::uint8_t SOReader::Read8() {
  if (!Take(1)) return 0;
  return file_data[pos++];
}

std::uint16_t SOReader::Read16() {
  if (!Take(2)) return 0;
  const std::uint16_t value = static_cast<std::uint16_t>((file_data[pos] << 8) | file_data[pos + 1]);
  pos += 2;
  return value;
}

std::uint32_t SOReader::Read32() {
  if (!Take(4)) return 0;
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value = (value << 8) | file_data[pos + i];
  pos += 4;
  return value;
}

std::uint32_t SOReader::ReadU29() {
  std::uint32_t value = 0;
  for (int i = 0; i < 3; ++i) {
    const std::uint8_t b = Read8();
    if (failed) return 0;
    // Seven bits a byte, the top bit meaning that more follow: 0x81 0x00 gives 128.
    value = (value << 7) | (b & 0x7F);
    if ((b & 0x80) == 0) return value;
  }
  // The fourth byte gives all eight bits, making 21 + 8 = 29.
  const std::uint8_t last = Read8();
  if (failed) return 0;
  return (value << 8) | last;
}

std::int32_t SOReader::ReadCompressedInt() {
  // Subtracting 2^29 restores the sign: 0x1FFFFFFF becomes -1.
  const std::uint32_t value = ReadU29();
  // Only a four-byte value reaches bit 28.
  if (value & 0x10000000u) return static_cast<std::int32_t>(value) - 0x20000000;
  return static_cast<std::int32_t>(value);
}

double SOReader::ReadDouble() {
  if (!Take(8)) return 0;
  std::uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits = (bits << 8) | file_data[pos + i];
  pos += 8;
  return std::bit_cast<double>(bits);
}

std::string SOReader::ReadString(std::uint64_t length) {
  if (!Take(length)) return {};
  std::string text(reinterpret_cast<const char*>(file_data.data() + pos), static_cast<std::size_t>(length));
  pos += length;
  return text;
}

}  // namespace Vantor
