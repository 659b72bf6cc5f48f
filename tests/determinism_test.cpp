// The host is deterministic: every example, run twice, leaves the module's state and the host's
// tokens exactly alike (panelsim run --digest).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tools/panelsim/scenario.h"

namespace {

panelsim::RunOptions digest_options() {
  panelsim::RunOptions options;
  options.module = TARNOPEL_MODULE_FILE;
  options.digest = true;
  return options;
}

// The digest line a run of the scenario printed.
std::string digest_of(const std::filesystem::path& file) {
  std::ostringstream out;
  panelsim::run_scenario_file(file, digest_options(), out);
  std::istringstream lines(out.str());
  std::string line, digest;
  while (std::getline(lines, line)) {
    if (line.find(": digest ") != std::string::npos) digest = line;
  }
  return digest;
}

TEST(Determinism, EveryExampleTwiceGivesOneDigest) {
  std::vector<std::filesystem::path> examples;
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(TARNOPEL_SOURCE_DIR) / "examples")) {
    if (e.path().extension() == ".scn") examples.push_back(e.path());
  }
  std::sort(examples.begin(), examples.end());
  ASSERT_FALSE(examples.empty());
  for (const auto& file : examples) {
    SCOPED_TRACE(file.filename().string());
    const std::string first = digest_of(file);
    ASSERT_FALSE(first.empty()) << "no digest line";
    EXPECT_EQ(first, digest_of(file));
  }
}

// The digest sees the state: one switch moved, one token set, and it differs.
TEST(Determinism, TheDigestChangesWithTheStateAndTheTokens) {
  const std::filesystem::path file = "digest.scn";
  auto digest = [&](const char* text) {
    std::ostringstream out;
    panelsim::run_scenario(text, file, digest_options(), out);
    return out.str();
  };
  const std::string base = digest("host model off\nframes 2\n");
  EXPECT_EQ(base, digest("host model off\nframes 2\n"));
  EXPECT_NE(base, digest("host model off\nframes 2\nset state elec_master_selector 0\n"));
  EXPECT_NE(base, digest("host model off\nframes 2\nset token 0x3d 120\n"));
}

}  // namespace
