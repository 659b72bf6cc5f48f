// panelsim run --wav: the sound of a scenario that clicks switches, recorded and read back.
// The recording must hold sound in the frames where a switch clicked and silence elsewhere.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "tools/panelsim/scenario.h"

namespace {

constexpr int rate = 44100;
constexpr double frame_seconds = 1.0 / 18.0;

// The 16-bit stereo samples of a WAV file written by the recorder.
std::vector<int16_t> read_samples(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_GE(bytes.size(), 44u);
  EXPECT_EQ(std::memcmp(bytes.data(), "RIFF", 4), 0);
  EXPECT_EQ(std::memcmp(bytes.data() + 8, "WAVE", 4), 0);
  // Find the data chunk.
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    uint32_t size = 0;
    std::memcpy(&size, bytes.data() + at + 4, 4);
    if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
      std::vector<int16_t> samples(std::min<size_t>(size, bytes.size() - at - 8) / 2);
      std::memcpy(samples.data(), bytes.data() + at + 8, samples.size() * 2);
      return samples;
    }
    at += 8 + size + (size & 1);
  }
  ADD_FAILURE() << "no data chunk in " << path;
  return {};
}

// The loudest sample between two times, in seconds.
int peak(const std::vector<int16_t>& samples, double from, double to) {
  int loudest = 0;
  const size_t first = static_cast<size_t>(from * rate) * 2;
  const size_t last = std::min(samples.size(), static_cast<size_t>(to * rate) * 2);
  for (size_t i = first; i < last; ++i) loudest = std::max(loudest, std::abs(static_cast<int>(samples[i])));
  return loudest;
}

TEST(PanelsimWav, ClicksAreHeardWhereTheSwitchesMoved) {
  const std::filesystem::path wav = std::filesystem::temp_directory_path() / "tarnopel_clicks_test.wav";
  std::filesystem::remove(wav);
  panelsim::RunOptions options;
  options.module = TARNOPEL_MODULE_FILE;
  options.wav = wav;
  // The example holds the master gong, which the cockpit's standing warnings would ring at load,
  // so that only the clicks sound.
  const std::filesystem::path scenario = std::filesystem::path(TARNOPEL_SOURCE_DIR) / "examples/clicks.scn";
  std::ostringstream out;
  const int status = panelsim::run_scenarios({scenario}, options, out);
  ASSERT_EQ(status, 0) << out.str();

  const std::vector<int16_t> samples = read_samples(wav);
  // 18 frames, then four master-selector clicks (the last one silent) and two phase-switch
  // clicks, each followed by 18 frames.
  ASSERT_EQ(samples.size(), static_cast<size_t>(7 * 18) * (rate / 18) * 2) << "7 s of stereo frames";
  EXPECT_EQ(peak(samples, 0.0, 1.0), 0) << "nothing sounds before the first click";
  const double clicks_at[] = {1.0, 2.0, 3.0, 5.0, 6.0};
  for (double t : clicks_at) {
    EXPECT_GT(peak(samples, t, t + 2 * frame_seconds), 1000) << "a click at " << t << " s";
    EXPECT_EQ(peak(samples, t + 4 * frame_seconds, t + 1.0), 0) << "silence after the click at " << t << " s";
  }
  EXPECT_EQ(peak(samples, 4.0, 5.0), 0) << "the switch already in place made no sound";
  std::filesystem::remove(wav);
}

}  // namespace
