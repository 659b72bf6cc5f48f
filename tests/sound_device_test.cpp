// The platform's sound device and the host's sound system: the C functions the module calls
// (devices, static buffers, lock, play, stop, volume, release), the mixer measured on its output,
// several systems side by side, the WAV recorder, the host's use of it and the scenario
// commands `expect sound` and `print sounds`.
//
// The device tests make a SoundSystem current themselves and call the C API as the module's
// sound bank does; the host tests load the module, whose sound bank loads the sixteen sounds.

#include "platform/sound_device.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "host/host.h"
#include "host/sound_system.h"
#include "tests/host_test_support.h"
#include "tools/panelsim/commands.h"
#include "tools/panelsim/scenario.h"
#include "tools/panelsim/words.h"

namespace {

using host::SoundBufferInfo;
using host::SoundSystem;

// Buffers made with these flags accept SoundSetBufferVolume. NeedsTheVolumeControl passes
// SOUND_BUFFER_STATIC alone to get the refusal.
constexpr uint32_t bank_flags = 0x000100E2;  // what the sound bank creates its buffers with
// One host frame is 1/18 s, so at 44100 Hz this is 2450 sample frames, or 4900 int16 values of
// interleaved stereo mix. Positions and file lengths below are worked out from it.
constexpr uint32_t per_frame = SoundSystem::samples_per_frame;

// Derives block_align and avg_bytes_per_sec so that the fields agree: 22050 Hz, 16-bit mono gives
// 2 and 44100. The device refuses a format whose derived fields disagree, so a test that changes
// one field on purpose has to recompute the others itself.
WAVE_FORMAT pcm(uint32_t rate, uint16_t bits, uint16_t channels) {
  WAVE_FORMAT f{};
  f.format_tag = WAVE_FORMAT_PCM;
  f.channels = channels;
  f.samples_per_sec = rate;
  f.block_align = static_cast<uint16_t>(channels * bits / 8);
  f.avg_bytes_per_sec = rate * f.block_align;
  f.bits_per_sample = bits;
  return f;
}

// Keeps the format pointer as given, so the format must outlive the create call. The byte count is
// not rounded to whole sample frames, which lets a test ask for 0 or 3 bytes.
SOUND_BUFFER_DESC description(const WAVE_FORMAT* format, uint32_t bytes, uint32_t flags = bank_flags) {
  SOUND_BUFFER_DESC desc{};
  desc.size = SOUND_BUFFER_DESC_SIZE;
  desc.flags = flags;
  desc.buffer_bytes = bytes;
  desc.format = format;
  return desc;
}

// A sample value for (frame, channel): 16-bit signed, or the unsigned byte of an 8-bit format.
using Samples = std::function<int(uint32_t frame, uint32_t channel)>;

// A sound system made current for the test, with a device at the normal cooperative level.
struct Sounds {
  SoundSystem system;
  // Declared after the system and therefore destroyed before it: the system is never current while
  // it is being torn down. Swapping the two members would hand the scope an object not yet
  // constructed.
  SoundSystem::Scope scope{&system};
  SOUND_DEVICE* device = nullptr;

  // Sets the level at once because a play is refused without it. The checks are EXPECT, since a
  // fatal gtest assertion returns from the function and cannot be used in a constructor.
  Sounds() {
    EXPECT_EQ(SoundCreateDevice(&device), SOUND_OK);
    EXPECT_EQ(SoundSetCooperativeLevel(device, SoundActiveWindow(), SOUND_COOPERATIVE_NORMAL), SOUND_OK);
  }

  // A buffer of `frames` sample frames, filled through one lock from offset 0 as the bank does.
  SOUND_BUFFER* buffer(const WAVE_FORMAT& f, uint32_t frames, const Samples& sample, uint32_t flags = bank_flags) {
    // A size in bytes, as the device counts it: 3000 frames of 16-bit stereo are 12000 bytes.
    const uint32_t bytes = frames * f.block_align;
    const SOUND_BUFFER_DESC desc = description(&f, bytes, flags);
    SOUND_BUFFER* b = nullptr;
    EXPECT_EQ(SoundCreateBuffer(device, &desc, &b), SOUND_OK);
    // An EXPECT does not end the function, so a failed create has to leave here before the lock
    // uses the pointer.
    if (b == nullptr) return nullptr;
    void* r1 = nullptr;
    void* r2 = nullptr;
    uint32_t n1 = 0;
    uint32_t n2 = 0;
    // A lock of the whole buffer from offset 0 cannot wrap, so the first region holds all of it
    // and the loop below writes through r1 alone.
    EXPECT_EQ(SoundLockBuffer(b, 0, bytes, &r1, &n1, &r2, &n2), SOUND_OK);
    EXPECT_EQ(n1, bytes);
    auto* p = static_cast<uint8_t*>(r1);
    for (uint32_t i = 0; i < frames; ++i) {
      for (uint32_t c = 0; c < f.channels; ++c) {
        // The samples are interleaved: every channel of frame i is written before frame i + 1
        // begins.
        const int v = sample(i, c);
        if (f.bits_per_sample == 8) {
          *p++ = static_cast<uint8_t>(v);
        } else {
          // Low byte first, as PCM is stored. Going through int16_t and then uint16_t keeps the
          // two's complement pattern: -2000 becomes 0xF830 and is written as 30 F8.
          const auto u = static_cast<uint16_t>(static_cast<int16_t>(v));
          *p++ = static_cast<uint8_t>(u);
          *p++ = static_cast<uint8_t>(u >> 8);
        }
      }
    }
    EXPECT_EQ(SoundUnlockBuffer(b, r1, n1, r2, n2), SOUND_OK);
    return b;
  }
  // Every sample is the same, so interpolation between neighbours gives that value again. A test
  // can then expect exact numbers in the mix whatever the buffer's rate.
  SOUND_BUFFER* constant(const WAVE_FORMAT& f, uint32_t frames, int value) {
    return buffer(f, frames, [value](uint32_t, uint32_t) { return value; });
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) system.advance_frame();
  }
  // Runs n frames and returns their mix, interleaved left/right.
  std::vector<int16_t> capture(int n) {
    // The mix is copied after each step because last_mix gives the latest frame only. The result
    // holds n * 4900 values.
    std::vector<int16_t> out;
    for (int i = 0; i < n; ++i) {
      system.advance_frame();
      const auto mix = system.last_mix();
      out.insert(out.end(), mix.begin(), mix.end());
    }
    return out;
  }
  // Also accepts released, foreign and null pointers. The result then tells them apart by `known`
  // and `released`.
  SoundBufferInfo info(const SOUND_BUFFER* b) const { return system.buffer(b); }
};

// Side 0 is left and 1 is right; the result is half as long as the interleaved input.
std::vector<int16_t> channel(const std::vector<int16_t>& stereo, int side) {
  std::vector<int16_t> out;
  for (size_t i = static_cast<size_t>(side); i < stereo.size(); i += 2) out.push_back(stereo[i]);
  return out;
}

// The squares are summed as doubles, so a second of loud samples cannot overflow. The input must
// not be empty: the mean would be 0 / 0.
double rms(const std::vector<int16_t>& samples) {
  double sum = 0.0;
  for (int16_t s : samples) sum += static_cast<double>(s) * s;
  return std::sqrt(sum / static_cast<double>(samples.size()));
}

// ---------------------------------------------------------------------------------------------
// Device

TEST(SoundDevice, NeedsACurrentSystem) {
  // A non-null start value shows that the failing call clears the pointer. No Scope is alive in
  // this test, so no system is current.
  SOUND_DEVICE* device = reinterpret_cast<SOUND_DEVICE*>(1);
  EXPECT_EQ(SoundCreateDevice(&device), SOUND_ERROR_NO_DEVICE);
  EXPECT_EQ(device, nullptr);
  EXPECT_EQ(SoundActiveWindow(), nullptr);
  // A null out pointer is an invalid call even with no system current, so it is not reported as a
  // missing device.
  EXPECT_EQ(SoundCreateDevice(nullptr), SOUND_ERROR_INVALID_CALL);
}

TEST(SoundDevice, TakesTheNormalLevelForTheHostWindow) {
  // Built by hand and not through Sounds, whose constructor would already have set the level that
  // this test needs unset.
  SoundSystem system;
  SoundSystem::Scope scope(&system);
  SOUND_DEVICE* device = nullptr;
  ASSERT_EQ(SoundCreateDevice(&device), SOUND_OK);
  ASSERT_NE(device, nullptr);
  void* window = SoundActiveWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window, system.window_token());
  // A null window, an unknown level and a null device are each refused, and none of them counts as
  // setting the level: the play below still fails.
  EXPECT_EQ(SoundSetCooperativeLevel(device, nullptr, SOUND_COOPERATIVE_NORMAL), SOUND_ERROR_INVALID_CALL);
  EXPECT_EQ(SoundSetCooperativeLevel(device, window, 7), SOUND_ERROR_INVALID_CALL);
  EXPECT_EQ(SoundSetCooperativeLevel(nullptr, window, SOUND_COOPERATIVE_NORMAL), SOUND_ERROR_INVALID_CALL);

  // Before the level is set a buffer can be made and filled, but not played (as DirectSound).
  const WAVE_FORMAT f = pcm(22050, 16, 1);
  const SOUND_BUFFER_DESC desc = description(&f, 100);
  SOUND_BUFFER* b = nullptr;
  ASSERT_EQ(SoundCreateBuffer(device, &desc, &b), SOUND_OK);
  EXPECT_EQ(SoundPlayBuffer(b, 0), SOUND_ERROR_INVALID_CALL);
  EXPECT_FALSE(system.buffer(b).playing);
  // The level belongs to the device, so it also counts for the buffer created before it was set.
  EXPECT_EQ(SoundSetCooperativeLevel(device, window, SOUND_COOPERATIVE_NORMAL), SOUND_OK);
  EXPECT_EQ(SoundPlayBuffer(b, 0), SOUND_OK);
  EXPECT_TRUE(system.buffer(b).playing);
  EXPECT_EQ(system.live_devices(), 1u);
}

// ---------------------------------------------------------------------------------------------
// Buffers and formats

struct FormatCase {
  uint32_t rate;
  uint16_t bits;
  uint16_t channels;
};

class SoundFormats : public ::testing::TestWithParam<FormatCase> {};

// Each format gets a buffer of ten sample frames, and what the system reports about it is compared
// with what was asked. For 8-bit stereo that is 20 bytes but still 10 frames. A new buffer is
// stopped at position 0 with full volume, 0.
TEST_P(SoundFormats, PlayablePcmIsAccepted) {
  Sounds s;
  const FormatCase c = GetParam();
  const WAVE_FORMAT f = pcm(c.rate, c.bits, c.channels);
  const SOUND_BUFFER_DESC desc = description(&f, 10 * f.block_align);
  SOUND_BUFFER* b = nullptr;
  ASSERT_EQ(SoundCreateBuffer(s.device, &desc, &b), SOUND_OK);
  const SoundBufferInfo info = s.info(b);
  EXPECT_TRUE(info.known);
  EXPECT_EQ(info.size, 10u * f.block_align);
  EXPECT_EQ(info.length_frames, 10u);
  EXPECT_EQ(info.sample_rate, c.rate);
  EXPECT_EQ(info.bits_per_sample, c.bits);
  EXPECT_EQ(info.channels, c.channels);
  EXPECT_FALSE(info.playing);
  EXPECT_EQ(info.position, 0u);
  EXPECT_EQ(info.volume, 0);
}

// The accepted rates run from 11025 to 44100 Hz and include 16000, which does not divide the
// output rate evenly. The next test has 8000 and 48000 refused.
INSTANTIATE_TEST_SUITE_P(Pcm, SoundFormats,
                         ::testing::Values(FormatCase{11025, 8, 1}, FormatCase{11025, 16, 2}, FormatCase{22050, 8, 2},
                                           FormatCase{22050, 16, 1}, FormatCase{44100, 8, 1}, FormatCase{44100, 16, 2},
                                           FormatCase{16000, 16, 1}));

TEST(SoundBuffer, RefusesFormatsItCannotPlay) {
  Sounds s;
  struct Bad {
    const char* what;
    // Changes a correct 22050 Hz, 16-bit mono format in place.
    std::function<void(WAVE_FORMAT&)> change;
  };
  const std::vector<Bad> cases = {
      {"IEEE float", [](WAVE_FORMAT& f) { f.format_tag = 3; }},
      {"no channel", [](WAVE_FORMAT& f) { f.channels = 0; }},
      {"three channels",
       [](WAVE_FORMAT& f) {
         // The block size and byte rate follow the channel count, so the format is consistent and
         // only the three channels are left as a reason to refuse it.
         f.channels = 3;
         f.block_align = 6;
         f.avg_bytes_per_sec = 22050 * 6;
       }},
      {"24-bit",
       [](WAVE_FORMAT& f) {
         // Three bytes a sample, with matching totals: the refusal must come from the bit depth
         // and not from the arithmetic.
         f.bits_per_sample = 24;
         f.block_align = 3;
         f.avg_bytes_per_sec = 22050 * 3;
       }},
      {"12-bit", [](WAVE_FORMAT& f) { f.bits_per_sample = 12; }},
      {"8000 Hz",
       [](WAVE_FORMAT& f) {
         // 8000 * 2 bytes: the byte rate agrees, so the sample rate alone is out of range.
         f.samples_per_sec = 8000;
         f.avg_bytes_per_sec = 16000;
       }},
      {"48000 Hz",
       [](WAVE_FORMAT& f) {
         f.samples_per_sec = 48000;
         f.avg_bytes_per_sec = 96000;
       }},
      {"block align", [](WAVE_FORMAT& f) { f.block_align = 4; }},
      {"bytes per second", [](WAVE_FORMAT& f) { f.avg_bytes_per_sec = 22050; }},
  };
  for (const Bad& c : cases) {
    WAVE_FORMAT f = pcm(22050, 16, 1);
    c.change(f);
    // 1200 bytes are whole sample frames at 2, 3, 4 and 6 bytes each, so the size gives no other
    // reason to refuse.
    const SOUND_BUFFER_DESC desc = description(&f, 1200);
    // Starts as a non-null value so that the check below proves the failed create set it to null.
    SOUND_BUFFER* b = reinterpret_cast<SOUND_BUFFER*>(1);
    EXPECT_EQ(SoundCreateBuffer(s.device, &desc, &b), SOUND_ERROR_BAD_FORMAT) << c.what;
    EXPECT_EQ(b, nullptr) << c.what;
  }
  // A refused create must not leave a half-made buffer behind in the count.
  EXPECT_EQ(s.system.live_buffers(), 0u);
}

TEST(SoundBuffer, RefusesInvalidCalls) {
  Sounds s;
  const WAVE_FORMAT f = pcm(22050, 16, 2);
  SOUND_BUFFER* b = nullptr;
  SOUND_BUFFER_DESC desc = description(&f, 400);
  EXPECT_EQ(SoundCreateBuffer(s.device, nullptr, &b), SOUND_ERROR_INVALID_CALL);
  EXPECT_EQ(SoundCreateBuffer(s.device, &desc, nullptr), SOUND_ERROR_INVALID_CALL);
  EXPECT_EQ(SoundCreateBuffer(nullptr, &desc, &b), SOUND_ERROR_INVALID_CALL);
  desc.format = nullptr;
  EXPECT_EQ(SoundCreateBuffer(s.device, &desc, &b), SOUND_ERROR_INVALID_CALL);
  // Built anew because the description above still has its null format; the calls that follow must
  // each have a single thing wrong.
  desc = description(&f, 0);
  EXPECT_EQ(SoundCreateBuffer(s.device, &desc, &b), SOUND_ERROR_INVALID_CALL);
  // 16-bit stereo takes 4 bytes a sample frame.
  desc = description(&f, 3);  // less than one sample frame
  EXPECT_EQ(SoundCreateBuffer(s.device, &desc, &b), SOUND_ERROR_INVALID_CALL);
  desc = description(&f, 400);
  desc.size = 20;
  EXPECT_EQ(SoundCreateBuffer(s.device, &desc, &b), SOUND_ERROR_INVALID_CALL);
  EXPECT_EQ(b, nullptr);
  // The platform's 36 and this build's own sizeof are both the description's size.
  desc.size = sizeof(SOUND_BUFFER_DESC);
  EXPECT_EQ(SoundCreateBuffer(s.device, &desc, &b), SOUND_OK);
  EXPECT_EQ(s.system.live_buffers(), 1u);
}

TEST(SoundBuffer, ReadsOnlyTheSixteenBytesOfAPcmFormat) {
  Sounds s;
  // A format taken from a 16-byte "fmt " chunk at the very end of a page: extra_size lies
  // outside it and must not be read (the address sanitizer build would see it).
  std::vector<uint8_t> chunk(16);
  const WAVE_FORMAT f = pcm(44100, 16, 1);
  std::memcpy(chunk.data(), &f, 16);
  // The format points straight into the 16 bytes, so the chunk has to stay alive until the create
  // returns.
  const SOUND_BUFFER_DESC desc = description(reinterpret_cast<const WAVE_FORMAT*>(chunk.data()), 2000);
  SOUND_BUFFER* b = nullptr;
  EXPECT_EQ(SoundCreateBuffer(s.device, &desc, &b), SOUND_OK);
}

// ---------------------------------------------------------------------------------------------
// Lock

TEST(SoundLock, HandsBackOneRegionOrTwoWhenTheRangeWraps) {
  Sounds s;
  // With 8-bit mono one byte is one sample frame, so the offsets below can be read either way.
  const WAVE_FORMAT f = pcm(22050, 8, 1);
  const SOUND_BUFFER_DESC desc = description(&f, 1000);
  SOUND_BUFFER* b = nullptr;
  ASSERT_EQ(SoundCreateBuffer(s.device, &desc, &b), SOUND_OK);

  void* r1 = nullptr;
  // r2 and n2 start with leftovers to prove that a lock without a wrap overwrites them with null
  // and 0.
  void* r2 = reinterpret_cast<void*>(1);
  uint32_t n1 = 0;
  uint32_t n2 = 99;
  ASSERT_EQ(SoundLockBuffer(b, 0, 1000, &r1, &n1, &r2, &n2), SOUND_OK);
  EXPECT_EQ(n1, 1000u);
  EXPECT_EQ(r2, nullptr);
  EXPECT_EQ(n2, 0u);
  // Kept apart from r1, because the lock calls below are given r1 again as their output. The
  // expected addresses are all worked out from base.
  auto* base = static_cast<uint8_t*>(r1);
  EXPECT_EQ(base[0], 0x80);                                                             // an 8-bit buffer starts silent
  EXPECT_EQ(SoundLockBuffer(b, 0, 10, &r1, &n1, &r2, &n2), SOUND_ERROR_INVALID_CALL);   // one lock at a time
  // A refused unlock leaves the lock in place: the two bad calls are followed by a correct one
  // that still succeeds.
  EXPECT_EQ(SoundUnlockBuffer(b, base + 1, 10, nullptr, 0), SOUND_ERROR_INVALID_CALL);  // not the locked region
  EXPECT_EQ(SoundUnlockBuffer(b, base, 1001, nullptr, 0), SOUND_ERROR_INVALID_CALL);    // more than locked
  EXPECT_EQ(SoundUnlockBuffer(b, base, 1000, nullptr, 0), SOUND_OK);
  EXPECT_EQ(SoundUnlockBuffer(b, base, 1000, nullptr, 0), SOUND_ERROR_INVALID_CALL);  // nothing locked

  // 600 bytes from offset 600: the 400 to the end, then 200 from the start.
  ASSERT_EQ(SoundLockBuffer(b, 600, 600, &r1, &n1, &r2, &n2), SOUND_OK);
  // The buffer is 1000 bytes long, so 1000 - 600 = 400 fit before the end and 600 - 400 = 200
  // continue at the start.
  EXPECT_EQ(r1, base + 600);
  EXPECT_EQ(n1, 400u);
  EXPECT_EQ(r2, base);
  EXPECT_EQ(n2, 200u);
  // The second region is checked like the first, by its address and its length, and a refusal
  // again keeps the lock for the correct call.
  EXPECT_EQ(SoundUnlockBuffer(b, r1, n1, base + 1, n2), SOUND_ERROR_INVALID_CALL);  // not the second region
  EXPECT_EQ(SoundUnlockBuffer(b, r1, n1, r2, n2 + 1), SOUND_ERROR_INVALID_CALL);    // more than locked
  EXPECT_EQ(SoundUnlockBuffer(b, r1, n1, r2, n2), SOUND_OK);
  // Nothing written into the second region: it may be handed back as null.
  ASSERT_EQ(SoundLockBuffer(b, 600, 600, &r1, &n1, &r2, &n2), SOUND_OK);
  EXPECT_EQ(SoundUnlockBuffer(b, r1, n1, nullptr, 0), SOUND_OK);

  // A range that wraps needs somewhere to put the second region.
  EXPECT_EQ(SoundLockBuffer(b, 600, 600, &r1, &n1, nullptr, nullptr), SOUND_ERROR_INVALID_CALL);
  // Refused in turn: an empty range, one longer than the buffer, an offset one past the last byte,
  // and no place for the first region. None of them may leave the buffer locked, since the lock
  // after them succeeds.
  EXPECT_EQ(SoundLockBuffer(b, 0, 0, &r1, &n1, &r2, &n2), SOUND_ERROR_INVALID_CALL);
  EXPECT_EQ(SoundLockBuffer(b, 0, 1001, &r1, &n1, &r2, &n2), SOUND_ERROR_INVALID_CALL);
  EXPECT_EQ(SoundLockBuffer(b, 1000, 1, &r1, &n1, &r2, &n2), SOUND_ERROR_INVALID_CALL);
  EXPECT_EQ(SoundLockBuffer(b, 0, 10, nullptr, &n1, &r2, &n2), SOUND_ERROR_INVALID_CALL);
  // Without a wrap the second region may be left out.
  EXPECT_EQ(SoundLockBuffer(b, 10, 990, &r1, &n1, nullptr, nullptr), SOUND_OK);
  EXPECT_EQ(n1, 990u);
  EXPECT_EQ(SoundUnlockBuffer(b, r1, 5, nullptr, 0), SOUND_OK);  // wrote less than it locked
}

// ---------------------------------------------------------------------------------------------
// Play, stop, loop

TEST(SoundPlay, APlayOfAPlayingBufferNeitherRestartsNorDoublesIt) {
  Sounds s;
  // 12250 sample frames, ten host frames long, so the buffer cannot reach its end during the test.
  SOUND_BUFFER* b = s.constant(pcm(22050, 16, 1), 10 * 1225, 1000);
  ASSERT_EQ(SoundPlayBuffer(b, 0), SOUND_OK);
  s.frames(1);
  EXPECT_DOUBLE_EQ(s.info(b).position_frames, 1225.0);  // 1/18 s of 22050 Hz
  EXPECT_EQ(s.info(b).position, 2450u);                 // bytes
  // A second play succeeds but leaves the position at 1225; a restart would show 0 here.
  ASSERT_EQ(SoundPlayBuffer(b, 0), SOUND_OK);
  EXPECT_DOUBLE_EQ(s.info(b).position_frames, 1225.0);
  const std::vector<int16_t> mix = s.capture(1);
  EXPECT_DOUBLE_EQ(s.info(b).position_frames, 2450.0);
  // Two voices would add up to 2000.
  EXPECT_EQ(mix.front(), 1000);  // one voice, not two
  EXPECT_EQ(mix.back(), 1000);
  // Counts the successful play calls and not the starts, so the call that found the buffer playing
  // is included.
  EXPECT_EQ(s.info(b).plays, 2u);
}

TEST(SoundPlay, APlayAfterAStopGoesOnFromWhereTheStopLeftIt) {
  Sounds s;
  // Ten host frames long, so neither the loop nor the end of the buffer affects the positions
  // below.
  SOUND_BUFFER* b = s.constant(pcm(44100, 16, 2), 10 * per_frame, 500);
  ASSERT_EQ(SoundPlayBuffer(b, SOUND_PLAY_LOOPING), SOUND_OK);
  s.frames(2);
  ASSERT_EQ(SoundStopBuffer(b), SOUND_OK);
  EXPECT_EQ(SoundStopBuffer(b), SOUND_OK);  // stopping a stopped buffer is harmless
  const std::vector<int16_t> silent = s.capture(3);
  EXPECT_FALSE(s.info(b).playing);
  // 2 * 2450 frames * 4 bytes = 19600. The three silent host frames have not moved it, and a stop
  // does not rewind.
  EXPECT_EQ(s.info(b).position, 2 * per_frame * 4);
  EXPECT_EQ(rms(silent), 0.0);
  ASSERT_EQ(SoundPlayBuffer(b, 0), SOUND_OK);
  s.frames(1);
  // 29400 bytes: the play added one frame to the stored position instead of starting at 0.
  EXPECT_EQ(s.info(b).position, 3 * per_frame * 4);
}

struct LengthCase {
  uint32_t rate;
  uint16_t bits;
  uint16_t channels;
  uint32_t frames;  // sample frames in the buffer
  // The play time in host frames, rounded up: frames * 18 / rate. 11135 frames at 11025 Hz give
  // 18.18, so 19.
  int host_frames;  // host frames until it has stopped
};

class SoundOncePlay : public ::testing::TestWithParam<LengthCase> {};

// Follows a buffer played once through every host frame up to its end, then plays it again.
// Reaching the end rewinds to 0, unlike SoundStopBuffer, which keeps the position.
TEST_P(SoundOncePlay, StopsAtItsEndAndRewinds) {
  Sounds s;
  const LengthCase c = GetParam();
  // 0xC0 lies above the 8-bit middle of 0x80, so both sample widths play something audible.
  SOUND_BUFFER* b = s.constant(pcm(c.rate, c.bits, c.channels), c.frames, c.bits == 8 ? 0xC0 : 4000);
  ASSERT_EQ(SoundPlayBuffer(b, 0), SOUND_OK);
  for (int n = 1; n < c.host_frames; ++n) {
    s.frames(1);
    ASSERT_TRUE(s.info(b).playing) << "after frame " << n;
    // The position keeps fractions: at 11025 Hz a host frame is 612.5 samples, and rounding at
    // each frame would drift away from this value.
    EXPECT_DOUBLE_EQ(s.info(b).position_frames, n * c.rate / 18.0);
  }
  s.frames(1);
  EXPECT_FALSE(s.info(b).playing);
  EXPECT_EQ(s.info(b).position, 0u);
  // The next play plays it again, from the start.
  ASSERT_EQ(SoundPlayBuffer(b, 0), SOUND_OK);
  s.frames(1);
  // The second run has had one host frame so far, so it is still playing only if the buffer needs
  // more than one.
  EXPECT_EQ(s.info(b).playing, c.host_frames > 1);
}

// The cases sit around the frame boundary. 3 * 2450 samples must stop in the third frame and not
// in a fourth, while 613 samples at 612.5 a frame need a second one. The last case is a single
// sample.
INSTANTIATE_TEST_SUITE_P(Lengths, SoundOncePlay,
                         ::testing::Values(LengthCase{22050, 16, 1, 1984, 2},           // CLICK, 0.09 s
                                           LengthCase{11025, 8, 1, 11135, 19},          // V80KTS, 1.01 s
                                           LengthCase{44100, 16, 2, 3 * per_frame, 3},  // exactly three frames
                                           LengthCase{11025, 16, 1, 613, 2},            // half a sample past one frame
                                           LengthCase{22050, 8, 2, 1225, 1}, LengthCase{44100, 16, 1, 1, 1}));

TEST(SoundPlay, TheEndOfAOncePlayIsSilentForTheRestOfItsFrame) {
  Sounds s;
  // 1000 samples at the output rate fill indices 0 to 999 of the 2450 in the frame; the buffer
  // ends in the middle of the mix.
  SOUND_BUFFER* b = s.constant(pcm(44100, 16, 1), 1000, 5000);
  ASSERT_EQ(SoundPlayBuffer(b, 0), SOUND_OK);
  const std::vector<int16_t> left = channel(s.capture(1), 0);
  EXPECT_EQ(left[0], 5000);
  EXPECT_EQ(left[999], 5000);
  EXPECT_EQ(left[1000], 0);
  EXPECT_EQ(left[per_frame - 1], 0);
}

TEST(SoundPlay, ALoopWrapsAndGoesOn) {
  Sounds s;
  SOUND_BUFFER* b = s.constant(pcm(22050, 16, 1), 1000, 3000);
  ASSERT_EQ(SoundPlayBuffer(b, SOUND_PLAY_LOOPING), SOUND_OK);
  s.frames(1);
  EXPECT_TRUE(s.info(b).looping);
  EXPECT_DOUBLE_EQ(s.info(b).position_frames, 225.0);  // 1225 mod 1000
  // Forty more frames after the first: 41 * 1225 = 50225 samples, which is 50 whole passes and
  // again 225 samples into the next.
  const std::vector<int16_t> mix = s.capture(40);
  EXPECT_TRUE(s.info(b).playing);
  EXPECT_DOUBLE_EQ(s.info(b).position_frames, std::fmod(41 * 1225.0, 1000.0));
  EXPECT_EQ(*std::min_element(mix.begin(), mix.end()), 3000);  // no gap at the wraps
  // Wrapping around is not a new play.
  EXPECT_EQ(s.info(b).plays, 1u);
}

TEST(SoundPlay, APlayOfAPlayingBufferTakesTheNewLoopingFlag) {
  Sounds s;
  // 1325 samples: the first host frame leaves 100 to go, so the second one has to cross the end.
  SOUND_BUFFER* b = s.constant(pcm(22050, 16, 1), 1225 + 100, 3000);
  ASSERT_EQ(SoundPlayBuffer(b, 0), SOUND_OK);
  s.frames(1);
  ASSERT_EQ(SoundPlayBuffer(b, SOUND_PLAY_LOOPING), SOUND_OK);  // goes on, now looping
  s.frames(1);
  EXPECT_TRUE(s.info(b).playing);
  // 2450 samples played less one pass of 1325 is 1125. Without the new flag the buffer would have
  // stopped and rewound to 0.
  EXPECT_DOUBLE_EQ(s.info(b).position_frames, 2450.0 - 1325.0);
  // 200 samples of the pass remain, fewer than one host frame, so the next frame ends it.
  ASSERT_EQ(SoundPlayBuffer(b, 0), SOUND_OK);  // finishes this pass and stops
  s.frames(1);
  EXPECT_FALSE(s.info(b).playing);
}

// ---------------------------------------------------------------------------------------------
// Volume

TEST(SoundVolume, IsClampedToTheDeviceRange) {
  Sounds s;
  SOUND_BUFFER* b = s.constant(pcm(22050, 16, 1), 100, 0);
  // Pairs of asked and applied volume, in hundredths of a decibel. Values outside -10000 to 0 are
  // clamped and still return SOUND_OK, up to both ends of int32_t.
  const std::pair<int32_t, int32_t> cases[] = {{100, 0},         {0, 0},           {-2000, -2000},
                                               {-10000, -10000}, {-12000, -10000}, {INT32_MIN, -10000},
                                               {INT32_MAX, 0},   {-1, -1}};
  for (const auto& [asked, applied] : cases) {
    EXPECT_EQ(SoundSetBufferVolume(b, asked), SOUND_OK) << asked;
    EXPECT_EQ(s.info(b).volume, applied) << asked;
  }
}

TEST(SoundVolume, NeedsTheVolumeControl) {
  Sounds s;
  SOUND_BUFFER* b = s.buffer(
      pcm(22050, 16, 1), 100, [](uint32_t, uint32_t) { return 0; }, SOUND_BUFFER_STATIC);
  EXPECT_EQ(SoundSetBufferVolume(b, -500), SOUND_ERROR_INVALID_CALL);
  // The refused call must not change the volume.
  EXPECT_EQ(s.info(b).volume, 0);
}

// ---------------------------------------------------------------------------------------------
// The mix

TEST(SoundMix, ConvertsEveryFormatToSixteenBitStereo) {
  struct Case {
    const char* what;
    WAVE_FORMAT format;
    int left_in, right_in;  // per channel (mono: left)
    int16_t left_out, right_out;
  };
  const Case cases[] = {
      {"16-bit mono", pcm(44100, 16, 1), 10000, 0, 10000, 10000},
      {"16-bit stereo", pcm(44100, 16, 2), 1000, -2000, 1000, -2000},
      {"16-bit extremes", pcm(44100, 16, 2), 32767, -32768, 32767, -32768},
      {"8-bit mono", pcm(44100, 8, 1), 0xC0, 0, 16384, 16384},
      {"8-bit stereo", pcm(44100, 8, 2), 0x00, 0xFF, -32768, 32512},
      {"8-bit silence", pcm(44100, 8, 1), 0x80, 0, 0, 0},
      {"22050 Hz 8-bit stereo", pcm(22050, 8, 2), 0x40, 0xA0, -16384, 8192},
      {"11025 Hz 16-bit mono", pcm(11025, 16, 1), -7000, 0, -7000, -7000},
  };
  for (const Case& c : cases) {
    // A new system for each case: the looping buffer of the case before would otherwise still be
    // in the mix.
    Sounds s;
    const int l = c.left_in;
    const int r = c.right_in;
    SOUND_BUFFER* b = s.buffer(c.format, 3 * per_frame, [=](uint32_t, uint32_t ch) { return ch == 0 ? l : r; });
    ASSERT_EQ(SoundPlayBuffer(b, SOUND_PLAY_LOOPING), SOUND_OK);
    const std::vector<int16_t> mix = s.capture(2);
    const std::vector<int16_t> left = channel(mix, 0);
    const std::vector<int16_t> right = channel(mix, 1);
    // Lowest and highest both equal to the expected value means that every sample is, so no
    // conversion step adds a ripple.
    EXPECT_EQ(*std::min_element(left.begin(), left.end()), c.left_out) << c.what;
    EXPECT_EQ(*std::max_element(left.begin(), left.end()), c.left_out) << c.what;
    EXPECT_EQ(*std::min_element(right.begin(), right.end()), c.right_out) << c.what;
    EXPECT_EQ(*std::max_element(right.begin(), right.end()), c.right_out) << c.what;
  }
}

// A ramp resampled to 44100 Hz is the same ramp, sample by sample: linear interpolation.
TEST(SoundMix, ResamplesByLinearInterpolation) {
  // Each rate is checked on two opposite ramps, so a swap of the channels or a rounding that
  // differs for negative values would show.
  for (const uint32_t rate : {11025u, 22050u, 44100u}) {
    Sounds s;
    // 20 at 11025 Hz, 10 at 22050 and 5 at 44100. The points between two source samples are then
    // whole numbers, and the comparison can be exact.
    const int per_sample = static_cast<int>(5 * 44100 / rate);  // the ramp rises 5 per output sample
    // One frame's worth, and the samples the last interpolations reach.
    SOUND_BUFFER* b = s.buffer(pcm(rate, 16, 2), per_frame * rate / 44100 + 2, [=](uint32_t k, uint32_t ch) {
      // Converted to int before the product, since the right channel needs the negative of it.
      const int v = per_sample * static_cast<int>(k);
      return ch == 0 ? v : -v;
    });
    ASSERT_EQ(SoundPlayBuffer(b, 0), SOUND_OK);
    const std::vector<int16_t> mix = s.capture(1);
    for (uint32_t i = 0; i < per_frame; ++i) {
      ASSERT_EQ(mix[2 * i], static_cast<int16_t>(5 * i)) << rate << " Hz, sample " << i;
      ASSERT_EQ(mix[2 * i + 1], static_cast<int16_t>(-5 * static_cast<int>(i))) << rate << " Hz, sample " << i;
    }
  }
}

TEST(SoundMix, ASineKeepsItsAmplitudeAndPitchAndTheVolumeScalesIt) {
  struct Case {
    uint32_t rate;
    uint16_t bits;
    int32_t volume;
    double gain;
  };
  // The gain is 10 to the power volume / 2000: -2000 gives 0.1 and -600 gives 10^-0.3 = 0.501187.
  const Case cases[] = {{22050, 16, 0, 1.0},          {22050, 16, -2000, 0.1}, {11025, 16, -600, 0.501187},
                        {44100, 16, -1000, 0.316228}, {22050, 8, 0, 1.0},      {11025, 8, -2000, 0.1}};
  // A buffer of one second holds exactly 441 cycles, so the loop joins without a jump that would
  // disturb the level or the crossings.
  constexpr double frequency = 441.0;
  for (const Case& c : cases) {
    Sounds s;
    // The mixer multiplies 8-bit samples by 256, so this smaller wave of 31.25 steps reaches the
    // same level of 8000.
    const double amplitude = c.bits == 16 ? 8000.0 : 8000.0 / 256.0;
    SOUND_BUFFER* b = s.buffer(pcm(c.rate, c.bits, 1), c.rate, [&](uint32_t k, uint32_t) {
      const double v = amplitude * std::sin(2.0 * std::numbers::pi * frequency * k / c.rate);
      // 8-bit samples are unsigned, so the wave swings around 128.
      return static_cast<int>(std::lround(c.bits == 16 ? v : 128.0 + v));
    });
    ASSERT_EQ(SoundSetBufferVolume(b, c.volume), SOUND_OK);
    ASSERT_EQ(SoundPlayBuffer(b, SOUND_PLAY_LOOPING), SOUND_OK);
    const std::vector<int16_t> left = channel(s.capture(18), 0);  // one second
    const double expected = 8000.0 * c.gain;
    // The effective value of a sine is its peak divided by the square root of two. At volume -2000
    // that is 800 / 1.414 = 566, with 10 allowed either way. The fixed 2.0 leaves room for
    // rounding when the signal is small.
    EXPECT_NEAR(rms(left), expected / std::sqrt(2.0), expected * 0.01 + 2.0) << c.rate << " Hz " << c.volume;
    int crossings = 0;
    // Counts changes of sign, with 0 taken as positive. A sine has two per cycle, so a second has
    // 882. A resampler that steps at the wrong speed would change this count while the level
    // stayed right.
    for (size_t i = 1; i < left.size(); ++i) crossings += (left[i - 1] < 0) != (left[i] < 0);
    EXPECT_NEAR(crossings, 2 * frequency, 2) << c.rate << " Hz " << c.volume;
  }
}

TEST(SoundMix, SumsThePlayingBuffersAndClips) {
  Sounds s;
  // Equal sample counts at different rates: a lasts one host frame, b at 22050 Hz lasts two.
  SOUND_BUFFER* a = s.constant(pcm(44100, 16, 1), per_frame, 3000);
  SOUND_BUFFER* b = s.constant(pcm(22050, 16, 1), per_frame, 4000);
  SOUND_BUFFER* c = s.constant(pcm(44100, 16, 1), per_frame, 30000);
  ASSERT_EQ(SoundPlayBuffer(a, 0), SOUND_OK);
  ASSERT_EQ(SoundPlayBuffer(b, 0), SOUND_OK);
  EXPECT_EQ(s.capture(1)[0], 7000);
  EXPECT_EQ(s.system.playing_buffers(), 1u);  // a ended with the frame, b plays on
  ASSERT_EQ(SoundPlayBuffer(c, 0), SOUND_OK);
  ASSERT_EQ(SoundPlayBuffer(a, 0), SOUND_OK);
  // 30000 + 3000 + 4000 = 37000 goes beyond int16_t; it must stop at 32767 and not wrap to a
  // negative value.
  EXPECT_EQ(s.capture(1)[0], 32767);
  ASSERT_EQ(SoundSetBufferVolume(c, -10000), SOUND_OK);  // silent
  // All three buffers ended with the previous frame, so c plays alone here, from its start, at the
  // lowest volume.
  ASSERT_EQ(SoundPlayBuffer(c, 0), SOUND_OK);
  EXPECT_EQ(s.capture(1)[0], 0);
}

TEST(SoundMix, IsSilentWhenNothingPlays) {
  Sounds s;
  // The mix has its full size even before the first frame, so a reader needs no special case.
  EXPECT_EQ(s.system.last_mix().size(), 2 * per_frame);
  SOUND_BUFFER* b = s.constant(pcm(44100, 16, 1), per_frame, 3000);
  ASSERT_EQ(SoundPlayBuffer(b, 0), SOUND_OK);
  s.frames(1);
  // The buffer is exactly one host frame long and ended in the frame before. Its samples must not
  // linger in the mix.
  EXPECT_EQ(rms(s.capture(1)), 0.0);
  // Silent frames count as well.
  EXPECT_EQ(s.system.frames(), 2u);
}

// ---------------------------------------------------------------------------------------------
// Release

TEST(SoundRelease, AReleasedBufferIsAnInvalidCallForEveryOperation) {
  Sounds s;
  SOUND_BUFFER* b = s.constant(pcm(22050, 16, 1), 2000, 1000);
  // Stays alive to show that releasing b touches nothing else.
  SOUND_BUFFER* other = s.constant(pcm(22050, 16, 1), 2000, 1000);
  ASSERT_EQ(SoundPlayBuffer(b, SOUND_PLAY_LOOPING), SOUND_OK);
  SoundReleaseBuffer(b);
  // The system remembers a released buffer, so a stale pointer is still `known`, unlike one it
  // never handed out.
  EXPECT_TRUE(s.info(b).known);
  EXPECT_TRUE(s.info(b).released);
  EXPECT_FALSE(s.info(b).playing);
  EXPECT_EQ(s.system.live_buffers(), 1u);
  void* r1 = nullptr;
  uint32_t n1 = 0;
  EXPECT_EQ(SoundPlayBuffer(b, 0), SOUND_ERROR_INVALID_CALL);
  EXPECT_EQ(SoundStopBuffer(b), SOUND_ERROR_INVALID_CALL);
  EXPECT_EQ(SoundSetBufferVolume(b, -100), SOUND_ERROR_INVALID_CALL);
  EXPECT_EQ(SoundLockBuffer(b, 0, 10, &r1, &n1, nullptr, nullptr), SOUND_ERROR_INVALID_CALL);
  EXPECT_EQ(SoundUnlockBuffer(b, r1, 0, nullptr, 0), SOUND_ERROR_INVALID_CALL);
  SoundReleaseBuffer(b);  // twice: nothing happens
  // The buffer was looping when it was released; its voice must have gone with it.
  EXPECT_EQ(rms(s.capture(1)), 0.0);
  // A new buffer never takes a released one's address: the stale handle stays invalid.
  SOUND_BUFFER* later = s.constant(pcm(22050, 16, 1), 2000, 1000);
  EXPECT_NE(later, b);
  EXPECT_EQ(SoundPlayBuffer(b, 0), SOUND_ERROR_INVALID_CALL);
  EXPECT_EQ(SoundPlayBuffer(other, 0), SOUND_OK);
}

TEST(SoundRelease, ReleasingTheDeviceReleasesItsBuffers) {
  Sounds s;
  SOUND_BUFFER* a = s.constant(pcm(22050, 16, 1), 2000, 1000);
  SOUND_BUFFER* b = s.constant(pcm(22050, 16, 1), 2000, 1000);
  // One buffer is already released before the device goes. It must not be taken off the count a
  // second time, which the zero below checks.
  SoundReleaseBuffer(a);
  ASSERT_EQ(SoundPlayBuffer(b, SOUND_PLAY_LOOPING), SOUND_OK);
  SoundReleaseDevice(s.device);
  EXPECT_EQ(s.system.live_buffers(), 0u);
  EXPECT_EQ(s.system.live_devices(), 0u);
  EXPECT_TRUE(s.info(b).released);
  EXPECT_EQ(SoundPlayBuffer(b, 0), SOUND_ERROR_INVALID_CALL);
  const WAVE_FORMAT f = pcm(22050, 16, 1);
  const SOUND_BUFFER_DESC desc = description(&f, 100);
  SOUND_BUFFER* c = nullptr;
  // The stale device pointer is refused just as a stale buffer is, both for creating and for
  // setting the level.
  EXPECT_EQ(SoundCreateBuffer(s.device, &desc, &c), SOUND_ERROR_INVALID_CALL);
  EXPECT_EQ(SoundSetCooperativeLevel(s.device, SoundActiveWindow(), SOUND_COOPERATIVE_NORMAL),
            SOUND_ERROR_INVALID_CALL);
  SoundReleaseDevice(s.device);  // twice: nothing happens
  EXPECT_EQ(rms(s.capture(1)), 0.0);
}

TEST(SoundRelease, NullAndForeignPointersDoNotCrash) {
  Sounds s;
  int not_a_buffer = 0;
  // Points at an ordinary int. The calls have to recognise a handle by its address, since there is
  // no buffer here to read from.
  auto* foreign = reinterpret_cast<SOUND_BUFFER*>(&not_a_buffer);
  for (SOUND_BUFFER* b : {static_cast<SOUND_BUFFER*>(nullptr), foreign}) {
    void* r1 = nullptr;
    uint32_t n1 = 0;
    EXPECT_EQ(SoundPlayBuffer(b, 0), SOUND_ERROR_INVALID_CALL);
    EXPECT_EQ(SoundStopBuffer(b), SOUND_ERROR_INVALID_CALL);
    EXPECT_EQ(SoundSetBufferVolume(b, 0), SOUND_ERROR_INVALID_CALL);
    EXPECT_EQ(SoundLockBuffer(b, 0, 1, &r1, &n1, nullptr, nullptr), SOUND_ERROR_INVALID_CALL);
    EXPECT_EQ(SoundUnlockBuffer(b, nullptr, 0, nullptr, 0), SOUND_ERROR_INVALID_CALL);
    SoundReleaseBuffer(b);
    EXPECT_FALSE(s.info(b).known);
  }
  SoundReleaseDevice(nullptr);
  SoundReleaseDevice(reinterpret_cast<SOUND_DEVICE*>(&not_a_buffer));
  // Nothing was written through the foreign pointers, and the real device was not released by
  // mistake.
  EXPECT_EQ(not_a_buffer, 0);
  EXPECT_EQ(s.system.live_devices(), 1u);
}

// ---------------------------------------------------------------------------------------------
// Several systems

TEST(SoundSystems, AreIndependent) {
  // Bare systems, since two Sounds objects would each keep a scope open, and this test must decide
  // which system is current at every step.
  SoundSystem a;
  SoundSystem b;
  SOUND_BUFFER* in_a = nullptr;
  SOUND_BUFFER* in_b = nullptr;
  const WAVE_FORMAT f = pcm(44100, 16, 1);
  // Makes the given system current only while its device and buffer are created. An ASSERT failing
  // here ends the lambda and not the test.
  auto make = [&](SoundSystem& system, SOUND_BUFFER** out) {
    SoundSystem::Scope scope(&system);
    SOUND_DEVICE* device = nullptr;
    ASSERT_EQ(SoundCreateDevice(&device), SOUND_OK);
    ASSERT_EQ(SoundSetCooperativeLevel(device, SoundActiveWindow(), SOUND_COOPERATIVE_NORMAL), SOUND_OK);
    const SOUND_BUFFER_DESC desc = description(&f, 10 * per_frame * 2);
    ASSERT_EQ(SoundCreateBuffer(device, &desc, out), SOUND_OK);
  };
  make(a, &in_a);
  make(b, &in_b);
  {
    SoundSystem::Scope scope(&a);
    EXPECT_EQ(SoundActiveWindow(), a.window_token());
    {
      SoundSystem::Scope inner(&b);
      EXPECT_EQ(SoundSystem::current(), &b);
      EXPECT_EQ(SoundActiveWindow(), b.window_token());
      // A's buffer is not B's: an invalid call while B is current.
      EXPECT_EQ(SoundPlayBuffer(in_a, 0), SOUND_ERROR_INVALID_CALL);
    }
    EXPECT_EQ(SoundSystem::current(), &a);  // scopes restore the previous system
    EXPECT_EQ(SoundPlayBuffer(in_a, 0), SOUND_OK);
    // The same rule the other way round: with A current again, B's buffer is unknown.
    EXPECT_EQ(SoundPlayBuffer(in_b, 0), SOUND_ERROR_INVALID_CALL);
  }
  EXPECT_EQ(SoundSystem::current(), nullptr);
  EXPECT_FALSE(a.buffer(in_b).known);
  EXPECT_FALSE(b.buffer(in_a).known);
  // Advancing needs no current system; the scope matters for the C calls only.
  b.advance_frame();
  b.advance_frame();
  EXPECT_EQ(a.buffer(in_a).position, 0u);  // only its own clock moves it
  a.advance_frame();
  // One host frame of 16-bit mono: 2450 * 2 = 4900 bytes.
  EXPECT_EQ(a.buffer(in_a).position, per_frame * 2);
  // Both plays of in_b that could have started it were never accepted, so its system ran two
  // frames in silence.
  EXPECT_FALSE(b.buffer(in_b).playing);
}

// ---------------------------------------------------------------------------------------------
// WAV files

struct WavFile {
  std::vector<uint8_t> bytes;

  // Reads the whole file into memory. A missing file leaves bytes empty, which frames() reports as
  // a failed check.
  explicit WavFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::string tag(size_t at) const { return std::string(bytes.begin() + at, bytes.begin() + at + 4); }
  // The header's numbers are stored low byte first. The top byte is made unsigned before the shift
  // so that it cannot reach the sign bit of an int.
  uint32_t u32(size_t at) const {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
  }
  uint16_t u16(size_t at) const { return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8); }
  // The samples start after the 44-byte header. The file must be at least that long, because the
  // subtraction is unsigned.
  std::vector<int16_t> samples() const {
    std::vector<int16_t> out((bytes.size() - 44) / 2);
    std::memcpy(out.data(), bytes.data() + 44, out.size() * 2);
    return out;
  }
  // Checks the header of a 44100 Hz stereo 16-bit file and returns its count of sample frames.
  uint32_t frames() const {
    EXPECT_GE(bytes.size(), 44u);
    if (bytes.size() < 44) return 0;
    EXPECT_EQ(tag(0), "RIFF");
    // The RIFF size leaves out its own tag and size field, and the data size leaves out the whole
    // header. One host frame is 9800 bytes of data, so the file has 9844 and this field reads
    // 9836. A file never finished would not satisfy both checks.
    EXPECT_EQ(u32(4), bytes.size() - 8);
    EXPECT_EQ(tag(8), "WAVE");
    EXPECT_EQ(tag(12), "fmt ");
    EXPECT_EQ(u32(16), 16u);
    EXPECT_EQ(u16(20), WAVE_FORMAT_PCM);
    EXPECT_EQ(u16(22), 2);
    EXPECT_EQ(u32(24), 44100u);
    EXPECT_EQ(u32(28), 44100u * 4);
    EXPECT_EQ(u16(32), 4);
    EXPECT_EQ(u16(34), 16);
    EXPECT_EQ(tag(36), "data");
    EXPECT_EQ(u32(40), bytes.size() - 44);
    return u32(40) / 4;
  }
};

// The process id keeps test runs at the same time from sharing a file. It follows the extension,
// as in mix.wav_123. The caller removes the file; the directory stays.
std::filesystem::path temporary(const std::string& name) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tarnopel_sound_test";
  std::filesystem::create_directories(dir);
  return dir / (name + "_" + std::to_string(::getpid()));
}

TEST(SoundWav, HoldsTheMixOfEveryRecordedFrame) {
  const std::filesystem::path path = temporary("mix.wav");
  std::vector<int16_t> heard;
  {
    Sounds s;
    // 3000 samples at 22050 Hz last about two and a half host frames, so the four recorded ones
    // hold both sound and the silence after it. The largest value, 7 * 2999 = 20993, does not
    // clip.
    SOUND_BUFFER* b = s.buffer(pcm(22050, 16, 2), 3000, [](uint32_t k, uint32_t ch) {
      const int v = static_cast<int>(k);
      return ch == 0 ? 7 * v : -3 * v;
    });
    s.frames(1);  // before the recording: not in the file
    s.system.record_to_file(path);
    EXPECT_TRUE(s.system.recording());
    ASSERT_EQ(SoundPlayBuffer(b, 0), SOUND_OK);
    heard = s.capture(4);
    s.system.finish_recording();
    EXPECT_FALSE(s.system.recording());
    s.frames(1);  // after it: not in the file either
  }
  const WavFile wav(path);
  EXPECT_EQ(wav.frames(), 4 * per_frame);
  EXPECT_EQ(wav.samples(), heard);
  // Left channel of output frame 10, which is source sample 5: 7 * 5 = 35.
  EXPECT_EQ(wav.samples()[2 * 10], 35);  // 7 per source sample, two output samples each
  std::filesystem::remove(path);
}

TEST(SoundWav, IsFinishedWhenTheSystemGoes) {
  const std::filesystem::path path = temporary("finished.wav");
  {
    Sounds s;
    s.system.record_to_file(path);
    // Nothing finishes the recording here. The file can only be complete if the destruction of the
    // system does it.
    s.frames(2);
  }
  EXPECT_EQ(WavFile(path).frames(), 2 * per_frame);
  std::filesystem::remove(path);
}

TEST(SoundWav, AFullBlockDropsFramesUntilItIsFlushed) {
  const std::filesystem::path path = temporary("dropped.wav");
  Sounds s;
  s.system.record_to_file(path);
  // Advancing only fills the block in memory. It is flush_recording that makes room, so whoever
  // drives the system has to call it between frames.
  for (size_t i = 0; i < host::WavRecorder::block_frames; ++i) {
    EXPECT_FALSE(s.system.recording_block_full());
    s.system.advance_frame();
  }
  EXPECT_TRUE(s.system.recording_block_full());
  // With the block full this frame is still mixed but left out of the recording and counted as
  // dropped.
  s.system.advance_frame();
  EXPECT_EQ(s.system.dropped_frames(), 1u);
  s.system.flush_recording();
  EXPECT_FALSE(s.system.recording_block_full());
  s.system.advance_frame();
  s.system.finish_recording();
  // The full block and the one frame after the flush; the dropped frame is missing from the
  // length.
  EXPECT_EQ(WavFile(path).frames(), (host::WavRecorder::block_frames + 1) * per_frame);
  std::filesystem::remove(path);
}

TEST(SoundWav, OneRecorderTakesSeveralSystemsInTurnButNotAtOnce) {
  const std::filesystem::path path = temporary("shared.wav");
  {
    host::WavRecorder recorder(path);
    {
      SoundSystem first;
      // The recorder is now taken. It becomes free when `first` is destroyed at the end of this
      // block, which lets `third` have it.
      first.record_into(&recorder);
      SoundSystem second;
      EXPECT_THROW(second.record_into(&recorder), host::SoundError);
      first.advance_frame();
    }
    SoundSystem third;
    third.record_into(&recorder);
    third.advance_frame();
    third.advance_frame();
    third.finish_recording();  // flushes; the recorder stays open
    EXPECT_FALSE(recorder.finished());
    recorder.finish();
    EXPECT_TRUE(recorder.finished());
  }
  // One frame from the first system and two from the third, one after the other in the same file.
  // The refused system added nothing.
  EXPECT_EQ(WavFile(path).frames(), 3 * per_frame);
  std::filesystem::remove(path);
}

TEST(SoundWav, AFileThatCannotBeCreatedIsAnError) {
  SoundSystem system;
  EXPECT_THROW(system.record_to_file("/nonexistent-directory/x.wav"), host::SoundError);
  EXPECT_FALSE(system.recording());
  EXPECT_THROW(host::WavRecorder("/nonexistent-directory/x.wav"), host::SoundError);
}

TEST(SoundWav, AWriteErrorIsReportedByFinish) {
  const std::filesystem::path path = temporary("full.wav");
  // Files of this process may not grow past 1000 bytes: the header fits, the first frame not.
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // By default this signal ends the process. Ignored, it lets the write past the limit fail with
  // an error instead.
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Only the soft limit is lowered; the hard one stays, so the process may raise the limit again
  // afterwards.
  small.rlim_cur = 1000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  {
    SoundSystem system;
    system.record_to_file(path);
    system.advance_frame();
    system.flush_recording();  // fails; the error waits for finish
    // A frame after the failed write must be harmless too: the error is kept, and neither this
    // call nor the flush throws.
    system.advance_frame();
    // Caught by hand because the message is checked as well as the type.
    try {
      system.finish_recording();
      ADD_FAILURE() << "no error";
    } catch (const host::SoundError& e) {
      EXPECT_NE(std::string(e.what()).find("cannot write the WAV file"), std::string::npos) << e.what();
    }
    // The recording is over even though finish threw.
    EXPECT_FALSE(system.recording());
  }
  ::setrlimit(RLIMIT_FSIZE, &saved);
  // The limit and the signal handler belong to the whole process, so later tests would inherit
  // them.
  std::signal(SIGXFSZ, previous);
  std::filesystem::remove(path);
}

// ---------------------------------------------------------------------------------------------
// The host

// A gauge's play, as the module would make it: with the host's sound system current.
int32_t play_in(host::Host& h, const host::SoundStatus& sound, uint32_t flags) {
  // The C functions act on the current system, and the host makes its own current only around
  // calls into the module. Without this scope the play would be refused.
  SoundSystem::Scope scope(&h.sounds());
  return SoundPlayBuffer(sound.handle, flags);
}

TEST(SoundHost, TheModulesSoundsAreTheHostsBuffers) {
  // Two hosts at once, so that a handle or a count shared between their modules would show up.
  host::Host a(TARNOPEL_MODULE_FILE);
  host::Host b(TARNOPEL_MODULE_FILE);
  a.start();
  b.start();
  EXPECT_EQ(a.sounds().live_devices(), 1u);
  EXPECT_EQ(a.sounds().live_buffers(), 16u);  // loaded with toggle_pan_start, in a's system
  const host::SoundStatus click_a = a.sound("CLICK");
  const host::SoundStatus click_b = b.sound("click");  // resource names in any case
  ASSERT_TRUE(click_a.loaded());
  ASSERT_TRUE(click_b.loaded());
  EXPECT_EQ(click_a.name, "CLICK");
  EXPECT_EQ(click_a.field->name, "sound_click");
  EXPECT_TRUE(click_a.buffer.known);
  // A handle means something only in the system that created it.
  EXPECT_FALSE(b.sounds().buffer(click_a.handle).known);
  EXPECT_NE(click_a.handle, click_b.handle);
  EXPECT_EQ(click_a.buffer.volume, -2000);  // its volume applied at install
  EXPECT_EQ(click_a.state(), "stopped");
  for (std::string_view name : host::cockpit_sound_names) EXPECT_TRUE(a.sound(name).loaded()) << name;
  EXPECT_THROW(a.sound("KLAXON"), host::HostError);
  EXPECT_EQ(SoundSystem::current(), nullptr);  // current only around the calls into the module
}

TEST(SoundHost, FramesAdvanceTheSoundAndClearForgetsThePlays) {
  host::Host h(TARNOPEL_MODULE_FILE);
  h.set_model(false);
  h.start();
  // CRECELLE: loaded, never played by the module itself.
  const host::SoundStatus rattle = h.sound("CRECELLE");
  ASSERT_TRUE(rattle.loaded());
  ASSERT_EQ(play_in(h, rattle, 0), SOUND_OK);
  EXPECT_EQ(h.sound("CRECELLE").state(), "playing");
  // It lasts as many frames as its samples need at 1/18 s a frame.
  const SoundBufferInfo info = h.sound("CRECELLE").buffer;
  // Rounded up, as a part of a frame still needs a whole one: 53802 samples at 22050 Hz give 43.9,
  // so 44. Taken from the buffer itself, so the test does not depend on the length of the
  // recording.
  const int frames = static_cast<int>(std::ceil(info.length_frames * 18.0 / info.sample_rate));
  h.run_frames(frames - 1);
  EXPECT_TRUE(h.sound("CRECELLE").playing());
  h.run_frames(1);
  EXPECT_TRUE(h.sound("CRECELLE").stopped());
  EXPECT_EQ(h.sound("CRECELLE").buffer.plays, 1u);
  h.clear_log();
  EXPECT_EQ(h.sound("CRECELLE").buffer.plays, 0u);
  // Clearing the log resets the count of plays but not the sound clock.
  EXPECT_EQ(h.sounds().frames(), static_cast<uint64_t>(frames));
}

TEST(SoundHost, AModuleWithoutSoundHandlesHasNone) {
  host_test::Fixture f;
  const host::SoundStatus click = f->sound("CLICK");
  // Without the handle variable there is no field to point to. The lookup still succeeds and says
  // so in its state, unlike an unknown name, which throws.
  EXPECT_EQ(click.field, nullptr);
  EXPECT_FALSE(click.loaded());
  EXPECT_EQ(click.state(), "no handle");
}

TEST(SoundHost, RecordsTheRunAndFinishesTheFileWhenItGoes) {
  const std::filesystem::path path = temporary("host.wav");
  // More frames than a block holds, so the run cannot reach its end without a flush on the way.
  constexpr int frames = static_cast<int>(host::WavRecorder::block_frames) + 44;  // past one block
  {
    host::Host h(TARNOPEL_MODULE_FILE);
    h.start();
    h.run_frames(2);  // not recorded
    h.record_wav(path);
    // Looping, so that the sound lasts for the whole recording.
    ASSERT_EQ(play_in(h, h.sound("CRECELLE"), SOUND_PLAY_LOOPING), SOUND_OK);
    h.run_frames(frames);
    EXPECT_EQ(h.sounds().dropped_frames(), 0u);  // the host wrote the full block out between frames
  }
  const WavFile wav(path);
  EXPECT_EQ(wav.frames(), frames * per_frame);
  EXPECT_GT(rms(wav.samples()), 100.0);  // the rattle is in it
  std::filesystem::remove(path);

  host::Host h(TARNOPEL_MODULE_FILE);
  // The host turns the failure into its own HostError. It is left able to record: the next call,
  // with a good path, works.
  EXPECT_THROW(h.record_wav("/nonexistent-directory/x.wav"), host::HostError);
  h.record_wav(path);
  h.run_frames(1);
  // Finishes the file while the host lives on, so it can be read here without destroying the host
  // first.
  h.finish_wav();
  EXPECT_EQ(WavFile(path).frames(), per_frame);
  std::filesystem::remove(path);
}

// ---------------------------------------------------------------------------------------------
// panelsim

struct Scenario {
  std::ostringstream out;
  panelsim::Tally tally;

  // Runs the text as a scenario named sound.scn, the name that begins its messages, and keeps both
  // the printed output and the tally for the test.
  explicit Scenario(std::string_view text) {
    panelsim::RunOptions options;
    options.module = TARNOPEL_MODULE_FILE;
    tally = panelsim::run_scenario(text, "sound.scn", options, out);
  }
};

TEST(SoundScenario, ChecksTheStateOfTheLoadedSounds) {
  Scenario s(R"(host model off
frames 1
expect sound CLICK loaded
expect sound CLICK stopped
expect sound CLICK volume == -2000
expect sound KLAXONCONT volume ~= -800
expect sound CLICK plays == 0
expect sound CLICK playing
expect sound CLICK missing
set state sound_click 0
expect sound CLICK missing
expect sound CLICK stopped   # stopped means loaded and not playing
expect sound CLICK plays == 0
expect sound CLICK volume == -2000
)");
  EXPECT_EQ(s.tally.passed, 7) << s.out.str();
  EXPECT_EQ(s.tally.failed, 4) << s.out.str();
  EXPECT_EQ(s.tally.errors, 0) << s.out.str();
  EXPECT_NE(s.out.str().find("sound.scn:8: expect sound CLICK playing: got stopped\n"), std::string::npos)
      << s.out.str();
  EXPECT_NE(s.out.str().find("sound.scn:9: expect sound CLICK missing: got stopped\n"), std::string::npos);
  EXPECT_NE(s.out.str().find("sound.scn:12: expect sound CLICK stopped: got missing\n"), std::string::npos);
  EXPECT_NE(s.out.str().find("sound.scn:14: expect sound CLICK volume == -2000: got missing\n"), std::string::npos);
}

TEST(SoundScenario, PrintsEverySound) {
  Scenario s("set state sound_hi 0\nprint sounds\n");
  std::istringstream lines(s.out.str());
  std::vector<std::string> printed;
  for (std::string line; std::getline(lines, line);) printed.push_back(line);
  // One line for each sound and none from `set state`, so the indices below follow the order of
  // the sounds.
  ASSERT_EQ(printed.size(), 16u) << s.out.str();
  // rfind from position 0 asks whether the line starts with this text. The length after the slash
  // is left open.
  EXPECT_EQ(printed[0].rfind("CLICK stopped volume -2000 plays 0 position 0/", 0), 0u) << printed[0];
  EXPECT_EQ(printed[1], "HI missing");
  EXPECT_EQ(printed[15].rfind("AIRCONDSORT stopped volume -1000 plays 0 position 0/", 0), 0u) << printed[15];
}

TEST(SoundScenario, MistakesAreScriptErrors) {
  const std::pair<const char*, const char*> cases[] = {
      {"expect sound KLAXON playing", "unknown sound 'KLAXON'"},
      {"expect sound CLICK paused", "playing or stopped or looping or loaded or missing expected, not 'paused'"},
      {"expect sound CLICK plays == many", "bad value 'many': not a number"},
      {"expect sound CLICK plays = 1", "bad operator '='"},
      {"expect sound CLICK volume -2000", "usage: expect sound SOUND"},
      {"expect sound CLICK volume == loud", "bad volume 'loud': not a number"},
      {"print sounds CLICK", "usage: print sounds"},
  };
  for (const auto& [line, message] : cases) {
    Scenario s(line);
    EXPECT_EQ(s.tally.errors, 1) << line;
    EXPECT_NE(s.out.str().find(std::string("sound.scn:1: error: ") + message), std::string::npos) << line << "\n"
                                                                                                  << s.out.str();
  }
  host_test::Fixture f;  // a module without the sound handles
  std::ostringstream out;
  panelsim::Tally tally;
  const std::filesystem::path file = "fixture.scn";
  panelsim::Session session{*f, file, out, tally, 0, {}};
  // run_command lets the ScriptError out. In the cases above run_scenario turned such errors into
  // a message and a count.
  EXPECT_THROW(panelsim::run_command(session, panelsim::split_words("expect sound CLICK loaded")),
               panelsim::ScriptError);
}

// What a gauge does to a sound, seen by the commands: a session on a host whose sounds play.
TEST(SoundScenario, SeesPlaysLoopsAndStops) {
  host::Host h(TARNOPEL_MODULE_FILE);
  h.set_model(false);
  h.start();
  std::ostringstream out;
  panelsim::Tally tally;
  const std::filesystem::path file = "live.scn";
  panelsim::Session session{h, file, out, tally, 0, {}};
  auto run = [&](std::string_view command) {
    // Failure messages quote the command from the session, so it has to be set before each run.
    session.command = command;
    panelsim::run_command(session, panelsim::split_words(command));
  };
  // CRECELLE (2.44 s), which no gauge plays: what happens to it is what this test does.
  ASSERT_EQ(play_in(h, h.sound("CRECELLE"), 0), SOUND_OK);
  ASSERT_EQ(play_in(h, h.sound("CRECELLE"), 0), SOUND_OK);
  run("expect sound CRECELLE playing");
  run("expect sound CRECELLE plays == 2");
  run("frames 43");  // 53802 sample frames at 1225 a frame: the 44th frame ends it
  run("expect sound CRECELLE playing");
  run("frames 1");
  run("expect sound CRECELLE stopped");
  ASSERT_EQ(play_in(h, h.sound("CRECELLE"), SOUND_PLAY_LOOPING), SOUND_OK);
  run("expect sound CRECELLE looping");
  // A looping sound also counts as playing.
  run("expect sound CRECELLE playing");
  // More than two passes of the sound, which neither end the loop nor add to its plays.
  run("frames 100");
  run("expect sound CRECELLE looping");
  run("expect sound CRECELLE plays == 3");
  // Resets the count only; the loop goes on, as the printed line below shows.
  run("clear");
  run("expect sound CRECELLE plays == 0");
  run("print sounds");
  EXPECT_EQ(tally.passed, 9) << out.str();
  EXPECT_EQ(tally.failed, 0) << out.str();
  EXPECT_NE(out.str().find("\nCRECELLE looping volume -1500 plays 0 position "), std::string::npos) << out.str();
  // Fails on purpose, and therefore comes after the check that nothing has failed. The session's
  // line number is 0, which is what the message shows.
  run("expect sound CRECELLE stopped");
  EXPECT_NE(out.str().find("live.scn:0: expect sound CRECELLE stopped: got looping\n"), std::string::npos) << out.str();
}

TEST(SoundScenario, WavHoldsTheWholeRunFileAfterFile) {
  const std::filesystem::path dir = temporary("run");
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "a.scn") << "frames 3\n";
  // The unknown sound stops this file after two frames, so its last 50 are never run. The files
  // after it still are.
  std::ofstream(dir / "b.scn") << "frames 2\nexpect sound FOO loaded\nframes 50\n";  // the error ends b
  std::ofstream(dir / "c.scn") << "frames 5\n";
  panelsim::RunOptions options;
  options.module = TARNOPEL_MODULE_FILE;
  options.wav = dir / "run.wav";
  std::ostringstream out;
  // The result is 2 because of the script error in b, although the recording itself is complete.
  EXPECT_EQ(panelsim::run_scenarios({dir}, options, out), 2) << out.str();
  // The three files share one recording of 10 frames, 24500 sample frames in all.
  EXPECT_EQ(WavFile(options.wav).frames(), (3 + 2 + 5) * per_frame);

  options.wav = "/nonexistent-directory/run.wav";
  std::ostringstream refused;
  // A recording that cannot be created gives the same result as a script error, with the path of
  // the WAV file in place of a script's name.
  EXPECT_EQ(panelsim::run_scenarios({dir}, options, refused), 2);
  EXPECT_NE(refused.str().find("/nonexistent-directory/run.wav:0: error: cannot create the WAV file"),
            std::string::npos)
      << refused.str();
  std::filesystem::remove_all(dir);
}

}  // namespace
