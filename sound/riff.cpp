/*
 * Reads a RIFF/WAVE image into a Wave whose sample pointer still aims into that image, so the
 * image must outlive the result. parse_wave checks the outer header, then steps from chunk to
 * chunk, decoding the format through read_format and noting where the samples lie, in whichever
 * order the two come. No state is kept between calls, and every refusal gives the same empty
 * optional.
 */
#include "sound/riff.h"

#include <cstring>

namespace tarnopel::sound {

namespace {

uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

uint32_t le32(const uint8_t* p) {
  // Widened before shifting: as a plain int, a top byte of 0x80 or more would shift into the sign
  // bit.
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

bool is_id(const uint8_t* p, const char (&id)[5]) { return std::memcmp(p, id, 4) == 0; }

constexpr size_t riff_header_bytes = 12;
constexpr size_t chunk_header_bytes = 8;
// read_format reads bytes 0 to 13 without checking the size.
constexpr uint32_t min_format_bytes = 14;

WAVE_FORMAT read_format(const uint8_t* p, uint32_t size) {
  WAVE_FORMAT f{};
  f.format_tag = le16(p);
  f.channels = le16(p + 2);
  f.samples_per_sec = le32(p + 4);
  f.avg_bytes_per_sec = le32(p + 8);
  f.block_align = le16(p + 12);
  if (size >= 16) f.bits_per_sample = le16(p + 14);
  if (size >= 18) f.extra_size = le16(p + 16);
  return f;
}

}  // namespace

std::optional<Wave> parse_wave(const void* image, size_t length) {
  if (image == nullptr || length < riff_header_bytes) return std::nullopt;
  const auto* bytes = static_cast<const uint8_t*>(image);
  if (!is_id(bytes, "RIFF") || !is_id(bytes + 8, "WAVE")) return std::nullopt;

  // The walk covers the chunks the RIFF header claims; a claim beyond the image is a broken
  // or truncated file, refused rather than read past its end.
  const uint64_t riff_end = 8 + static_cast<uint64_t>(le32(bytes + 4));
  if (riff_end > length) return std::nullopt;

  Wave wave;
  bool have_format = false;
  bool have_data = false;
  uint64_t at = riff_header_bytes;
  // A chunk at 36 with 5 data bytes has its body at 44, so the next starts at 44 + 5 + 1 = 50.
  while (at < riff_end) {
    // Cannot wrap, since at < riff_end <= length.
    if (length - at < chunk_header_bytes) return std::nullopt;
    const uint8_t* chunk = bytes + at;
    const uint32_t size = le32(chunk + 4);
    const uint64_t body = at + chunk_header_bytes;
    // Compared with the bytes left in the image, not with riff_end, so a chunk may overrun the
    // claimed RIFF size.
    if (size > length - body) return std::nullopt;

    if (!have_format && is_id(chunk, "fmt ")) {
      if (size < min_format_bytes) return std::nullopt;
      wave.format = read_format(chunk + chunk_header_bytes, size);
      have_format = true;
    } else if (!have_data && is_id(chunk, "data")) {
      wave.data = chunk + chunk_header_bytes;
      wave.data_size = size;
      have_data = true;
    }
    if (have_format && have_data) return wave;

    // The data of an odd-sized chunk is followed by one pad byte.
    at = body + size + (size & 1u);
  }
  return std::nullopt;
}

}  // namespace tarnopel::sound
