// Writes the seed corpus of the RIFF/WAVE fuzz target into the directory given: small good
// images in the shapes the cockpit recordings take, and broken ones next to them.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// The low byte goes first, as RIFF numbers are little-endian, and bits above 16 are dropped.
void put16(Bytes& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(Bytes& b, uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}
// Takes exactly four characters and no ending zero, which is why "fmt " carries its blank.
void put_id(Bytes& b, const char* id) { b.insert(b.end(), id, id + 4); }

// A size of zero or more is written to the header in place of the body's length, and the body
// stays as it is. The 64-bit type keeps 0xFFFFFFF8 positive. An odd body gets a pad byte that the
// size does not count: 5 samples make 8 + 5 + 1 = 14 bytes.
Bytes chunk(const char* id, const Bytes& body, int64_t size = -1) {
  Bytes b;
  put_id(b, id);
  put32(b, size < 0 ? static_cast<uint32_t>(body.size()) : static_cast<uint32_t>(size));
  b.insert(b.end(), body.begin(), body.end());
  if (body.size() & 1) b.push_back(0);
  return b;
}

// The resize cuts the body or extends it with zeros: 14 bytes leave out the bits field, and 13
// also cut the alignment in half.
Bytes fmt(uint16_t channels, uint32_t rate, uint16_t bits, size_t bytes = 16) {
  Bytes b;
  const uint16_t align = static_cast<uint16_t>(channels * bits / 8);
  put16(b, 1);
  put16(b, channels);
  put32(b, rate);
  put32(b, rate * align);
  put16(b, align);
  put16(b, bits);
  b.resize(bytes, 0);
  return chunk("fmt ", b);
}

Bytes samples(size_t n) {
  Bytes b(n);
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(i * 37);
  return b;
}

// The size leaves out the eight bytes before WAVE: the good image states 4 + 24 + 72 = 100 and is
// 108 bytes long.
Bytes riff(const std::vector<Bytes>& chunks, int64_t size = -1) {
  Bytes body;
  put_id(body, "WAVE");
  for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
  Bytes b;
  put_id(b, "RIFF");
  put32(b, size < 0 ? static_cast<uint32_t>(body.size()) : static_cast<uint32_t>(size));
  b.insert(b.end(), body.begin(), body.end());
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
    return 2;
  }
  const Bytes data = chunk("data", samples(64));
  const Bytes good = riff({fmt(1, 22050, 16), data});
  // In wrapping_size the chunk size plus its 8 header bytes is 0x100000000, which is 0 in 32 bits,
  // so a walk that adds in 32 bits would stay on that chunk.
  const std::vector<std::pair<std::string, Bytes>> seeds = {
      {"mono16", good},
      {"stereo44", riff({fmt(2, 44100, 16), chunk("data", samples(96))})},
      {"mono8_fmt14", riff({fmt(1, 11025, 8, 14), chunk("data", samples(33))})},
      {"data_first", riff({data, fmt(1, 22050, 16)})},
      {"odd_list", riff({chunk("LIST", samples(5)), fmt(1, 22050, 16), data})},
      {"fmt18", riff({fmt(2, 44100, 16, 18), data})},
      {"two_fmt", riff({fmt(1, 8000, 8), fmt(2, 44100, 16), data})},
      {"truncated", Bytes(good.begin(), good.end() - 10)},
      {"riff_size_big", riff({fmt(1, 22050, 16), data}, 0x7FFFFFF0)},
      {"data_size_big", riff({fmt(1, 22050, 16), chunk("data", samples(64), 1000)})},
      {"wrapping_size", riff({chunk("LIST", samples(4), 0xFFFFFFF8), fmt(1, 22050, 16), data})},
      {"fmt13", riff({fmt(1, 22050, 16, 13), data})},
      {"no_data", riff({fmt(1, 22050, 16)})},
      {"header_only", riff({})},
  };
  for (const auto& [name, bytes] : seeds) {
    const std::string path = std::string(argv[1]) + "/" + name + ".wav";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    // The close is checked too, because buffered bytes may reach the disk only then.
    if (f == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0) {
      std::perror(path.c_str());
      return 1;
    }
  }
  return 0;
}
