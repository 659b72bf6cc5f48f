// panelsim run --record: the values a scenario sets, read back from the CSV file at the frames
// where they were set; rows every N frames; the run goes on from one file to the next; names
// that are neither a state variable nor a token the host publishes stop the run before it starts.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "host/host.h"
#include "tools/panelsim/recorder.h"
#include "tools/panelsim/scenario.h"
#include "tests/temp_folder.h"

namespace {

namespace fs = std::filesystem;

using test_support::Folder;

// The host's aircraft with no cockpit placed and its model off: tokens and state variables
// change only where the scenario sets them, and the clock's ticks (token 0x1) count the file's
// frames.
constexpr std::string_view no_cockpit = "window main \"Main panel\"\n";

// Five frames; the airspeed set after the second, a state variable of one of two twin gauges
// with it, the altitude after the fourth.
constexpr std::string_view first_file =
    "panel empty.cfg\n"
    "host model off\n"
    "frames 2\n"
    "set token 0x3d 150\n"
    "set state radio_navcom1_vx.navcom_power_switch 1\n"
    "frames 2\n"
    "set token 0x4a 3000.5\n"
    "frames 1\n";
// Three frames in a host of its own: everything at 0 again.
constexpr std::string_view second_file =
    "panel empty.cfg\n"
    "host model off\n"
    "frames 3\n";

const std::vector<std::string> values = {"0x3d", "0x1", "0x4a", "radio_navcom1_vx.navcom_power_switch"};

struct Outcome {
  int status;
  std::string out;
};

// Runs the scenario texts as file1.scn, file2.scn, ... recording `names`; their panel
// configuration empty.cfg is `no_cockpit` and then `gauges`.
Outcome run_recorded(const Folder& folder, const std::vector<std::string>& names, int every,
                     const std::vector<std::string_view>& texts, std::string_view gauges = "") {
  std::ofstream(folder.path / "empty.cfg") << no_cockpit << gauges;
  std::vector<fs::path> files;
  for (size_t i = 0; i < texts.size(); ++i) {
    files.push_back(folder.path / ("file" + std::to_string(i + 1) + ".scn"));
    std::ofstream(files.back()) << texts[i];
  }
  panelsim::RunOptions options;
  options.module = TARNOPEL_MODULE_FILE;
  options.record = folder.path / "flight.csv";
  options.record_values = names;
  options.record_every = every;
  std::ostringstream out;
  const int status = panelsim::run_scenarios(files, options, out);
  return {status, out.str()};
}

std::vector<std::string> lines_of(const fs::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(PanelsimRecord, EveryFrameOfEveryFileWithTheValuesWhereTheScenarioSetThem) {
  const Folder folder("record_test");
  const Outcome r = run_recorded(folder, values, 1, {first_file, second_file});
  ASSERT_EQ(r.status, 0) << r.out;
  const std::string first = (folder.path / "file1.scn").string();
  const std::string second = (folder.path / "file2.scn").string();
  const std::vector<std::string> expected = {
      "frame,time_s,0x3d,0x1,0x4a,radio_navcom1_vx.navcom_power_switch",
      "# file 1: " + first,
      "1,0.0556,0,1,0,0",
      "2,0.1111,0,2,0,0",
      "3,0.1667,150,3,0,1",
      "4,0.2222,150,4,0,1",
      "5,0.2778,150,5,3000.5,1",
      "# file 2: " + second,
      "6,0.3333,0,1,0,0",
      "7,0.3889,0,2,0,0",
      "8,0.4444,0,3,0,0",
  };
  EXPECT_EQ(lines_of(folder.path / "flight.csv"), expected);
}

// Rows at every Nth frame of the run, counted over both files; each file's mark comes before its
// first row, and the ticks say which frame of its file a row is.
TEST(PanelsimRecord, EveryNthFrameOfTheRun) {
  struct Case {
    int every;
    std::vector<std::string> lines;  // after the header
  };
  const Case cases[] = {
      {2, {"# file 1", "2,0.1111,0,2", "4,0.2222,150,4", "# file 2", "6,0.3333,0,1", "8,0.4444,0,3"}},
      {3, {"# file 1", "3,0.1667,150,3", "# file 2", "6,0.3333,0,1"}},
      {5, {"# file 1", "5,0.2778,150,5", "# file 2"}},
      {9, {"# file 1", "# file 2"}},
  };
  for (const Case& c : cases) {
    const Folder folder("record_every_test");
    const Outcome r = run_recorded(folder, {"0x3d", "0x1"}, c.every, {first_file, second_file});
    ASSERT_EQ(r.status, 0) << r.out;
    std::vector<std::string> lines = lines_of(folder.path / "flight.csv");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "frame,time_s,0x3d,0x1");
    lines.erase(lines.begin());
    for (std::string& line : lines) {
      if (line.starts_with("# file")) line = line.substr(0, 8);  // without the path
    }
    EXPECT_EQ(lines, c.lines) << "every " << c.every;
  }
}

// A run longer than the recorder's block: the frames run in turns, the block written out between
// them, and no row is lost or repeated.
TEST(PanelsimRecord, ARunLongerThanTheBlockLosesNoRow) {
  const Folder folder("record_long_test");
  const int frames = static_cast<int>(panelsim::FlightRecorder::block_rows) * 2 + 300;
  const std::string text = "panel empty.cfg\nhost model off\nframes " + std::to_string(frames) + "\n";
  const Outcome r = run_recorded(folder, {"0x1"}, 1, {text});
  ASSERT_EQ(r.status, 0) << r.out;
  const std::vector<std::string> lines = lines_of(folder.path / "flight.csv");
  ASSERT_EQ(lines.size(), static_cast<size_t>(frames) + 2);
  for (int frame = 1; frame <= frames; ++frame) {
    const std::string& line = lines[static_cast<size_t>(frame) + 1];
    ASSERT_TRUE(line.starts_with(std::to_string(frame) + ",")) << line;
    ASSERT_TRUE(line.ends_with("," + std::to_string(frame))) << line;
  }
}

// Held frames cannot run in turns: the block grows to take them in one go.
TEST(PanelsimRecord, AHoldLongerThanTheBlockLosesNoRow) {
  const Folder folder("record_hold_test");
  const int held = 1524;
  ASSERT_GT(held, static_cast<int>(panelsim::FlightRecorder::block_rows));
  const std::string text = "panel empty.cfg\nhost model off\nframes 10\nset token 0x3d 90\nhold testgauge2k 1 1 " +
                           std::to_string(held) + "\n";
  const Outcome r = run_recorded(folder, {"0x1", "0x3d"}, 1, {text}, "gauge testgauge2k 0 0\n");
  ASSERT_EQ(r.status, 0) << r.out;
  const std::vector<std::string> lines = lines_of(folder.path / "flight.csv");
  ASSERT_EQ(lines.size(), static_cast<size_t>(10 + held) + 2);
  EXPECT_EQ(lines[11], "10,0.5556,10,0");
  EXPECT_EQ(lines[12], "11,0.6111,11,90");
  EXPECT_EQ(lines.back(), "1534,85.2222,1534,90");
}

// Values that are not numbers are written as the plot reads them back: nan (whatever the sign
// bit of the NaN), inf and -inf.
TEST(PanelsimRecord, NotANumberAndInfinities) {
  const Folder folder("record_nan_test");
  host::Host h(TARNOPEL_MODULE_FILE);
  h.set_model(false);
  h.start();
  h.tokens().set(0x3d, -std::numeric_limits<double>::quiet_NaN());
  h.tokens().set(0x4a, std::numeric_limits<double>::infinity());
  h.tokens().set(0x41, -std::numeric_limits<double>::infinity());
  h.tokens().set(0x4e, -0.0);
  const fs::path csv = folder.path / "flight.csv";
  panelsim::FlightRecorder recorder(csv, {"0x3d", "0x4a", "0x41", "0x4e"}, 1, h);
  recorder.attach(h, "values.scn");
  ASSERT_EQ(recorder.make_room(1), 1);
  h.run_frames(1);
  recorder.finish();
  const std::vector<std::string> expected = {"frame,time_s,0x3d,0x4a,0x41,0x4e", "# file 1: values.scn",
                                             "1,0.0556,nan,inf,-inf,0"};
  EXPECT_EQ(lines_of(csv), expected);
}

TEST(PanelsimRecord, NamesThatAreNoValueStopTheRunBeforeItStarts) {
  struct Case {
    std::string name;
    std::string message;
  };
  const Case cases[] = {
      {"no_such_variable", "unknown value 'no_such_variable': no state variable of that name"},
      {"radio_navcom9_vx.navcom_power_switch", "unknown value 'radio_navcom9_vx.navcom_power_switch'"},
      {"0x7fff", "unknown value '0x7fff': the host publishes no token 0x7FFF"},
      {"12abc", "bad value '12abc'"},
      {"navcom_power_switch",
       "unknown value 'navcom_power_switch': field 'navcom_power_switch' is carried by several gauges: "
       "radio_navcom1_vx.navcom_power_switch, "
       "radio_navcom2_vx.navcom_power_switch"},
      {"", "an empty value name"},
  };
  // A scenario whose only expect would fail: if it ran, the tally would say so.
  constexpr std::string_view failing = "panel empty.cfg\nframes 1\nexpect token 0x1 == 99\n";
  for (const Case& c : cases) {
    const Folder folder("record_names_test");
    // The unknown name comes after good ones: every name is checked.
    const Outcome r = run_recorded(folder, {"0x3d", "battery_charge", c.name}, 1, {failing});
    EXPECT_EQ(r.status, 2) << c.name;
    EXPECT_NE(r.out.find("flight.csv:0: error: " + c.message), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("0 passed, 0 failed"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("expect"), std::string::npos) << "the scenario ran: " << r.out;
    EXPECT_FALSE(fs::exists(folder.path / "flight.csv")) << c.name;
  }
}

}  // namespace
