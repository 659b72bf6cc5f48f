// The RIFF/WAVE reader of the sound bank, on images built here: chunk order, padding, the
// first fmt/data rule, and broken images that claim more than they hold. Every image is placed
// right before an inaccessible page, so a read past its end crashes the test instead of going
// unnoticed.

#include "sound/riff.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using tarnopel::sound::parse_wave;
using tarnopel::sound::Wave;
using Bytes = std::vector<uint8_t>;

void put16(Bytes& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(Bytes& b, uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}
void put_id(Bytes& b, const char* id) { b.insert(b.end(), id, id + 4); }

// A chunk as it is written: id, size (the body's length unless given), body, pad byte if odd.
Bytes chunk(const char* id, const Bytes& body, std::optional<uint32_t> size = std::nullopt, bool pad = true) {
  Bytes b;
  put_id(b, id);
  put32(b, size.value_or(static_cast<uint32_t>(body.size())));
  b.insert(b.end(), body.begin(), body.end());
  if (pad && (body.size() & 1)) b.push_back(0xEE);
  return b;
}

// A PCM "fmt " body of `bytes` bytes (14, 16 or 18 and more).
Bytes fmt_body(uint16_t channels, uint32_t rate, uint16_t bits, size_t bytes = 16) {
  Bytes b;
  const uint16_t align = static_cast<uint16_t>(channels * bits / 8);
  put16(b, WAVE_FORMAT_PCM);
  put16(b, channels);
  put32(b, rate);
  put32(b, rate * align);
  put16(b, align);
  put16(b, bits);
  put16(b, 0x1234);  // extra size, when the body is long enough to carry it
  b.resize(bytes, 0);
  return b;
}

Bytes samples(size_t n, uint8_t first = 1) {
  Bytes b(n);
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(first + i);
  return b;
}

// "RIFF", size (what follows the size field unless given), "WAVE", the chunks, then `tail`
// (bytes of the image that lie outside the RIFF size).
Bytes riff(const std::vector<Bytes>& chunks, std::optional<uint32_t> riff_size = std::nullopt, const Bytes& tail = {},
           const char* form = "WAVE", const char* magic = "RIFF") {
  Bytes body;
  put_id(body, form);
  for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
  Bytes b;
  put_id(b, magic);
  put32(b, riff_size.value_or(static_cast<uint32_t>(body.size())));
  b.insert(b.end(), body.begin(), body.end());
  b.insert(b.end(), tail.begin(), tail.end());
  return b;
}

// Bytes copied to the very end of an accessible mapping that is followed by a page with no
// access: any read past the copy faults.
class Guarded {
 public:
  explicit Guarded(const Bytes& bytes) {
    const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    data_pages_ = (bytes.size() + page - 1) / page + 1;
    map_bytes_ = (data_pages_ + 1) * page;
    void* m = ::mmap(nullptr, map_bytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED) throw std::runtime_error("mmap");
    map_ = static_cast<uint8_t*>(m);
    if (::mprotect(map_ + data_pages_ * page, page, PROT_NONE) != 0) throw std::runtime_error("mprotect");
    data_ = map_ + data_pages_ * page - bytes.size();
    if (!bytes.empty()) std::memcpy(data_, bytes.data(), bytes.size());
    size_ = bytes.size();
  }
  ~Guarded() { ::munmap(map_, map_bytes_); }
  Guarded(const Guarded&) = delete;
  Guarded& operator=(const Guarded&) = delete;

  const uint8_t* data() const { return data_; }
  size_t size() const { return size_; }

 private:
  uint8_t* map_ = nullptr;
  size_t map_bytes_ = 0;
  size_t data_pages_ = 0;
  uint8_t* data_ = nullptr;
  size_t size_ = 0;
};

std::optional<Wave> parse_guarded(const Guarded& g) { return parse_wave(g.data(), g.size()); }

const Bytes fmt16 = chunk("fmt ", fmt_body(1, 22050, 16));
const Bytes data8 = chunk("data", samples(8));

// ---------------------------------------------------------------------------------------------

struct Accepted {
  const char* name;
  Bytes image;
  size_t data_offset;  // where the samples start in the image
  Bytes data;          // the samples expected
  uint16_t channels;
  uint32_t rate;
  uint16_t bits;
  uint16_t extra_size;
};

TEST(RiffWave, AcceptedImagesGiveTheirFormatAndSamples) {
  const Bytes odd_list = chunk("LIST", samples(3, 0x40));  // 3 bytes and a pad byte
  const Bytes stereo = chunk("fmt ", fmt_body(2, 44100, 16));
  const std::vector<Accepted> cases = {
      {"fmt then data", riff({fmt16, data8}), 12 + 24 + 8, samples(8), 1, 22050, 16, 0},
      {"data before fmt", riff({data8, fmt16}), 12 + 8, samples(8), 1, 22050, 16, 0},
      {"odd chunk padded before the next id", riff({odd_list, fmt16, data8}), 12 + 12 + 24 + 8, samples(8), 1, 22050,
       16, 0},
      {"odd data chunk padded before fmt", riff({chunk("data", samples(5)), fmt16}), 12 + 8, samples(5), 1, 22050, 16,
       0},
      {"14-byte fmt has no sample size", riff({chunk("fmt ", fmt_body(1, 11025, 8, 14)), data8}), 12 + 22 + 8,
       samples(8), 1, 11025, 0, 0},
      {"18-byte fmt carries its extra size", riff({chunk("fmt ", fmt_body(2, 44100, 16, 18)), data8}), 12 + 26 + 8,
       samples(8), 2, 44100, 16, 0x1234},
      {"first fmt wins", riff({fmt16, stereo, data8}), 12 + 24 + 24 + 8, samples(8), 1, 22050, 16, 0},
      {"first data wins", riff({fmt16, data8, chunk("data", samples(4, 0x80))}), 12 + 24 + 8, samples(8), 1, 22050, 16,
       0},
      {"walk stops once both are found", riff({fmt16, data8, chunk("junk", {}, 0xFFFFFFF0u)}), 12 + 24 + 8, samples(8),
       1, 22050, 16, 0},
      {"last odd chunk without its pad byte", riff({fmt16, chunk("data", samples(7), std::nullopt, false)}),
       12 + 24 + 8, samples(7), 1, 22050, 16, 0},
      {"bytes after the RIFF size are ignored", riff({fmt16, data8}, std::nullopt, Bytes(5, 0xAB)), 12 + 24 + 8,
       samples(8), 1, 22050, 16, 0},
      {"empty data chunk", riff({fmt16, chunk("data", {})}), 12 + 24 + 8, {}, 1, 22050, 16, 0},
  };
  for (const Accepted& c : cases) {
    SCOPED_TRACE(c.name);
    const Guarded g(c.image);
    const std::optional<Wave> w = parse_guarded(g);
    ASSERT_TRUE(w.has_value());
    EXPECT_EQ(w->format.format_tag, WAVE_FORMAT_PCM);
    EXPECT_EQ(w->format.channels, c.channels);
    EXPECT_EQ(w->format.samples_per_sec, c.rate);
    EXPECT_EQ(w->format.bits_per_sample, c.bits);
    EXPECT_EQ(w->format.extra_size, c.extra_size);
    EXPECT_EQ(w->format.block_align, static_cast<uint16_t>(c.channels * (c.bits ? c.bits : 8) / 8));
    EXPECT_EQ(w->format.avg_bytes_per_sec, c.rate * w->format.block_align);
    EXPECT_EQ(w->data, g.data() + c.data_offset) << "the samples are returned in place";
    ASSERT_EQ(w->data_size, c.data.size());
    EXPECT_EQ(Bytes(w->data, w->data + w->data_size), c.data);
  }
}

struct Refused {
  const char* name;
  Bytes image;
};

TEST(RiffWave, RefusedImages) {
  const Bytes fmt13 = chunk("fmt ", fmt_body(1, 22050, 16, 13));
  const Bytes good = riff({fmt16, data8});
  const std::vector<Refused> cases = {
      {"empty", {}},
      {"11 bytes", Bytes(good.begin(), good.begin() + 11)},
      {"not RIFF", riff({fmt16, data8}, std::nullopt, {}, "WAVE", "RIFX")},
      {"not WAVE", riff({fmt16, data8}, std::nullopt, {}, "AVI ")},
      {"no chunks", riff({})},
      {"no data chunk", riff({fmt16, chunk("LIST", samples(6))})},
      {"no fmt chunk", riff({data8})},
      {"fmt of 13 bytes", riff({fmt13, data8})},
      {"fmt of 0 bytes", riff({chunk("fmt ", {}), data8})},
      {"short fmt after data", riff({data8, fmt13})},
      {"short first fmt, good second", riff({fmt13, fmt16, data8})},
      {"odd chunk without its pad byte", riff({chunk("LIST", samples(3), std::nullopt, false), fmt16, data8})},
      {"data chunk size past the end", riff({fmt16, chunk("data", samples(8), 9)})},
      {"skipped chunk size past the end", riff({chunk("LIST", samples(4), 5), fmt16, data8})},
      {"chunk size wrapping a 32-bit offset", riff({chunk("LIST", samples(4), 0xFFFFFFF8u), fmt16, data8})},
      {"chunk size 0xFFFFFFFF", riff({fmt16, chunk("data", samples(8), 0xFFFFFFFFu)})},
      {"RIFF size one larger than the image", riff({fmt16, data8}, 4 + 24 + 16 + 1)},
      {"RIFF size 0xFFFFFFFF", riff({fmt16, data8}, 0xFFFFFFFFu)},
      {"chunk header cut by the end", riff({fmt16, Bytes{'L', 'I', 'S', 'T'}})},
      {"data after the RIFF size", riff({fmt16}, std::nullopt, data8)},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.name);
    const Guarded g(c.image);
    EXPECT_FALSE(parse_guarded(g).has_value());
  }
  EXPECT_FALSE(parse_wave(nullptr, 64).has_value());
}

// Every prefix of good images is refused: the RIFF size then claims more than is there. The
// guard page behind each prefix catches a read past its end.
TEST(RiffWave, EveryTruncationIsRefusedWithoutReadingPastTheEnd) {
  const std::vector<Bytes> images = {
      riff({fmt16, data8}),
      riff({chunk("LIST", samples(3)), chunk("data", samples(5)), chunk("fmt ", fmt_body(2, 44100, 16, 18))}),
  };
  for (const Bytes& image : images) {
    ASSERT_TRUE(parse_wave(image.data(), image.size()).has_value());
    for (size_t length = 0; length < image.size(); ++length) {
      SCOPED_TRACE(length);
      const Guarded g(Bytes(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(length)));
      EXPECT_FALSE(parse_guarded(g).has_value());
    }
  }
}

// The same prefixes with the RIFF size patched to what is left: the walk then runs into a
// chunk whose header or data is cut by the end of the image.
TEST(RiffWave, TruncatedChunksWithAConsistentRiffSizeAreRefused) {
  const Bytes image = riff({chunk("LIST", samples(3)), fmt16, chunk("data", samples(6))});
  for (size_t length = 12; length < image.size(); ++length) {
    SCOPED_TRACE(length);
    Bytes cut(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(length));
    const uint32_t size = static_cast<uint32_t>(length - 8);
    std::memcpy(cut.data() + 4, &size, 4);  // little-endian host
    const Guarded g(cut);
    EXPECT_FALSE(parse_guarded(g).has_value());
  }
}

}  // namespace
