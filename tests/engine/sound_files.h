/*
 * Builds complete WAVE and Ogg Vorbis files in memory and returns their bytes as strings, so tests
 * need no binary assets. The WAVE builder computes its sizes first and then appends the chunks in
 * file order. The Ogg builder, present when HAVE_VORBISENC is defined, drives the encoder from
 * samples to blocks to packets to pages.
 */
#pragma once

#include <cstdint>
#include <string>

// Small sound files written by the tests themselves.

// A 16-bit PCM WAVE file of silence; `extraChunk` puts a "LIST" chunk before the data.
inline std::string MakeWav(int sampleRate, int channels, int frames, bool extraChunk = false) {
  std::string out;
  // RIFF numbers are little-endian, so the low byte goes first whatever the host's byte order: 16
  // becomes 10 00 00 00 in hex.
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  auto u16 = [&](std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
  };
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(frames * channels * 2);
  // An 8-byte chunk header plus the 4 bytes of "INFO".
  const std::uint32_t listBytes = extraChunk ? 12 : 0;
  out += "RIFF";
  // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the fmt chunk and 8 for
  // the data header make 36. For 100 stereo frames it is 436, in a file of 444 bytes.
  u32(36 + dataBytes + listBytes);
  out += "WAVE";
  out += "fmt ";
  u32(16);
  u16(1);
  u16(static_cast<std::uint16_t>(channels));
  u32(static_cast<std::uint32_t>(sampleRate));
  u32(static_cast<std::uint32_t>(sampleRate * channels * 2));
  u16(static_cast<std::uint16_t>(channels * 2));
  u16(16);
  if (extraChunk) {
    out += "LIST";
    u32(4);
    out += "INFO";
  }
  out += "data";
  u32(dataBytes);
  out.append(dataBytes, '\0');
  return out;
}

#ifdef HAVE_VORBISENC
#include <vorbis/vorbisenc.h>

#include <cmath>

// An Ogg Vorbis file of a quiet tone, `frames` samples long, mono.
inline std::string MakeOgg(int sampleRate, int frames) {
  std::string out;
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, 1, sampleRate, 0.1f) != 0) return {};
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block vb;
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 7);
  ogg_packet header, comment, code;
  vorbis_analysis_headerout(&vd, &vc, &header, &comment, &code);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comment);
  ogg_stream_packetin(&os, &code);
  ogg_page page;
  auto put = [&](const ogg_page& p) {
    out.append(reinterpret_cast<const char*>(p.header), static_cast<std::size_t>(p.header_len));
    out.append(reinterpret_cast<const char*>(p.body), static_cast<std::size_t>(p.body_len));
  };
  while (ogg_stream_flush(&os, &page) != 0) put(page);
  int written = 0;
  bool eos = false;
  while (!eos) {
    const int chunk = std::min(1024, frames - written);
    if (chunk > 0) {
      float** buffer = vorbis_analysis_buffer(&vd, chunk);
      for (int i = 0; i < chunk; ++i) buffer[0][i] = 0.1f * std::sin(static_cast<float>(written + i) * 0.05f);
      vorbis_analysis_wrote(&vd, chunk);
      written += chunk;
    } else {
      // Writing zero samples marks the end of the input. The encoder then releases its last
      // blocks, whose final page carries the end flag that stops the loop. For 2500 frames the
      // chunks are 1024, 1024, 452 and 0.
      vorbis_analysis_wrote(&vd, 0);
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&vd, &packet) != 0) {
        ogg_stream_packetin(&os, &packet);
        while (ogg_stream_pageout(&os, &page) != 0) {
          put(page);
          if (ogg_page_eos(&page)) eos = true;
        }
      }
    }
  }
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}
#endif
