#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Vantor {

// A bounded big-endian reader over the bytes of an old shared-object file. The file is outside
// input: no read goes past the end of the data (`file_size`) or of the bytes held; such a read
// answers 0 (or an empty text), leaves `pos` where it was and sets `failed`, which stays set.
class SOReader {
 public:
  // Reads the whole file; a file that cannot be read gives no bytes.
  explicit SOReader(const std::string& filename);
  explicit SOReader(std::vector<std::uint8_t> bytes);

  std::vector<std::uint8_t> file_data;
  // The position where the data ends; at first the number of bytes held.
  std::uint64_t file_size = 0;
  std::uint64_t pos = 0;
  bool failed = false;

  // Bytes between `pos` and the end of the data (never past the bytes held).
  std::uint64_t BytesLeft() const;
  bool AtEnd() const { return BytesLeft() == 0; }

  std::uint8_t Read8();
  std::uint16_t Read16();
  std::uint32_t Read32();
  // An AMF3 29-bit value as unsigned: lengths and references.
  std::uint32_t ReadU29();
  // An AMF3 29-bit integer value: a four-byte value with bit 28 set is negative.
  std::int32_t ReadCompressedInt();
  double ReadDouble();
  // `length` bytes as UTF-8 text; a length beyond the bytes left fails without reading.
  std::string ReadString(std::uint64_t length);

 private:
  bool Take(std::uint64_t count);
};

}  // namespace Vantor
