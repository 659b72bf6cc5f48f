// libFuzzer target of the sound bank's RIFF/WAVE reader. libFuzzer hands every input in a heap
// block of exactly its size, so the address sanitizer stops any read past the image. Each
// accepted image is also checked against a plain reference walk written with bounds-checked
// reads, and its sample span must lie inside the image.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "sound/riff.h"

namespace {

// The reference walk: a vector and at(), which throws instead of reading out of range.
struct Reference {
  size_t data_offset = 0;
  uint32_t data_size = 0;
  uint16_t channels = 0;
  uint32_t rate = 0;
  uint16_t bits = 0;
};

uint32_t u32(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t{b.at(at)} | uint32_t{b.at(at + 1)} << 8 | uint32_t{b.at(at + 2)} << 16 | uint32_t{b.at(at + 3)} << 24;
}
uint16_t u16(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b.at(at) | b.at(at + 1) << 8); }
bool id(const std::vector<uint8_t>& b, size_t at, const char* four) {
  for (size_t i = 0; i < 4; ++i)
    if (b.at(at + i) != static_cast<uint8_t>(four[i])) return false;
  return true;
}

std::optional<Reference> reference_walk(const std::vector<uint8_t>& b) {
  try {
    if (b.size() < 12 || !id(b, 0, "RIFF") || !id(b, 8, "WAVE")) return std::nullopt;
    const uint64_t end = 8 + uint64_t{u32(b, 4)};
    if (end > b.size()) return std::nullopt;
    Reference r;
    bool fmt = false, data = false;
    for (uint64_t at = 12; at < end;) {
      const uint32_t size = u32(b, at + 4);  // throws when the header is cut
      if (at + 8 + size > b.size()) return std::nullopt;
      if (!fmt && id(b, at, "fmt ")) {
        if (size < 14) return std::nullopt;
        r.channels = u16(b, at + 10);
        r.rate = u32(b, at + 12);
        r.bits = size >= 16 ? u16(b, at + 22) : 0;
        fmt = true;
      } else if (!data && id(b, at, "data")) {
        r.data_offset = at + 8;
        r.data_size = size;
        data = true;
      }
      if (fmt && data) return r;
      at += 8 + uint64_t{size} + (size & 1);
    }
  } catch (...) {
  }
  return std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* image, size_t length) {
  const std::optional<tarnopel::sound::Wave> wave = tarnopel::sound::parse_wave(image, length);
  const std::optional<Reference> expected = reference_walk(std::vector<uint8_t>(image, image + length));
  if (wave.has_value() != expected.has_value()) __builtin_trap();
  if (!wave) return 0;

  const uint8_t* end = image + length;
  if (wave->data < image || wave->data > end || wave->data_size > static_cast<size_t>(end - wave->data))
    __builtin_trap();
  if (static_cast<size_t>(wave->data - image) != expected->data_offset || wave->data_size != expected->data_size ||
      wave->format.channels != expected->channels || wave->format.samples_per_sec != expected->rate ||
      wave->format.bits_per_sample != expected->bits)
    __builtin_trap();
  // Touch every sample as the sound bank's copy would.
  volatile uint8_t sum = 0;
  for (uint32_t i = 0; i < wave->data_size; ++i) sum = static_cast<uint8_t>(sum + wave->data[i]);
  return 0;
}
