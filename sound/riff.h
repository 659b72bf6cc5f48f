// The RIFF/WAVE reader of the sound bank: finds the wave format and the sample data of a
// recording held in memory (a module resource or a mapped file), in place and without
// allocating.
//
// The image must start with "RIFF", a 32-bit little-endian size and "WAVE". The chunks that
// follow are walked from byte 12 while a chunk starts before 8 + that size; each is a four-byte
// id, a 32-bit little-endian size and its data, padded to an even length. The first "fmt "
// chunk gives the format (one of fewer than 14 bytes is refused) and the first "data" chunk the
// samples; the walk stops as soon as it has both and fails if it ends first.
//
// The sizes in the image are not trusted: a RIFF size larger than the image, or a chunk whose
// header or data would run past the end of the image, fails the parse. Nothing is ever read
// outside [image, image + length).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/sound_device.h"

namespace tarnopel::sound {

struct Wave {
  // From the "fmt " chunk: the first 14 bytes always, bits_per_sample when the chunk has 16
  // bytes or more and extra_size when it has 18 or more; fields the chunk lacks are 0.
  WAVE_FORMAT format{};
  const uint8_t* data = nullptr;  // the samples, inside the image
  uint32_t data_size = 0;         // bytes
};

std::optional<Wave> parse_wave(const void* image, size_t length);

}  // namespace tarnopel::sound
