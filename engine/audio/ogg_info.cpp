/*
 * Reads stream facts through libvorbisfile without decoding the audio.
 */
#include "engine/audio/ogg_info.h"

#include <vorbis/vorbisfile.h>

namespace engine {

std::optional<OggInfo> OggInfo::Read(const std::filesystem::path& file, std::string* error) {
  OggVorbis_File vf;
  if (ov_fopen(file.string().c_str(), &vf) != 0) {
    if (error) *error = file.string() + " is not an Ogg Vorbis file";
    return std::nullopt;
  }
  OggInfo info;
  if (vorbis_info* vi = ov_info(&vf, -1)) {
    info.channels = vi->channels;
    info.sampleRate = static_cast<int>(vi->rate);
  }
  const double length = ov_time_total(&vf, -1);
  // The channel count and rate are copied out of vf before this. Clearing ahead of the checks
  // closes the file on the failing path too.
  ov_clear(&vf);
  if (length < 0 || info.sampleRate <= 0) {
    if (error) *error = file.string() + ": length unknown";
    return std::nullopt;
  }
  info.lengthSeconds = length;
  return info;
}

}  // namespace engine
