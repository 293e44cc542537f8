/*
 * Walks the chunks of a RIFF file up to the first data chunk, picking up the format fields on the
 * way and skipping chunks it does not know. Sample data is measured, not read. Failures after
 * opening or parsing go through Fail, which fills the optional message and gives an empty result.
 */
#include "engine/audio/wav_header.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace engine {

namespace {
// Little-endian whatever the host's byte order: bytes 44 AC 00 00 give 0xAC44, which is 44100.
std::uint32_t U32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
int U16(const unsigned char* p) { return p[0] | (p[1] << 8); }

std::optional<WavHeader> Fail(std::string* error, const std::string& message) {
  if (error) *error = message;
  return std::nullopt;
}
}  // namespace

double WavHeader::lengthSeconds() const {
  if (sampleRate <= 0 || blockAlign <= 0) return 0;
  // The integer division drops an incomplete last frame: 176402 bytes at 4 per frame are 44100
  // frames, one second at 44100 Hz.
  return static_cast<double>(dataBytes / static_cast<unsigned>(blockAlign)) / sampleRate;
}

std::optional<WavHeader> WavHeader::Read(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return Fail(error, "cannot open " + file.string());
  unsigned char riff[12];
  if (!in.read(reinterpret_cast<char*>(riff), 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
      std::memcmp(riff + 8, "WAVE", 4) != 0)
    return Fail(error, file.string() + " is not a WAVE file");
  WavHeader header;
  bool haveFormat = false;
  unsigned char chunk[8];
  while (in.read(reinterpret_cast<char*>(chunk), 8)) {
    const std::uint32_t size = U32(chunk + 4);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < 16) return Fail(error, file.string() + ": format chunk too short");
      std::array<unsigned char, 16> fmt{};
      if (!in.read(reinterpret_cast<char*>(fmt.data()), 16)) break;
      header.formatTag = U16(&fmt[0]);
      header.channels = U16(&fmt[2]);
      header.sampleRate = static_cast<int>(U32(&fmt[4]));
      header.blockAlign = U16(&fmt[12]);
      header.bitsPerSample = U16(&fmt[14]);
      haveFormat = true;
      // Chunks are padded to an even size and 16 bytes are already read: size 18 skips 2 more,
      // size 17 skips 1 and the pad byte.
      in.seekg(static_cast<std::streamoff>(size - 16 + (size & 1)), std::ios::cur);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) return Fail(error, file.string() + ": data before format chunk");
      // A streamed file may leave the size open (0 or all ones): the rest of the file is the data.
      const auto here = in.tellg();
      in.seekg(0, std::ios::end);
      const auto rest = static_cast<unsigned long long>(in.tellg() - here);
      header.dataBytes = (size == 0 || size == 0xFFFFFFFFu || size > rest) ? rest : size;
      // A rate too large for int has turned negative by now and is refused here as well.
      if (header.channels <= 0 || header.sampleRate <= 0 || header.blockAlign <= 0)
        return Fail(error, file.string() + ": invalid format");
      return header;
    } else {
      in.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur);
    }
  }
  return Fail(error, file.string() + (haveFormat ? ": no data chunk" : ": no format chunk"));
}

}  // namespace engine
