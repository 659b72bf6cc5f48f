// panelsim's snapshots: `snapshot main|IDENT|GAUGE FILE` in a scenario and `panelsim render`,
// run on the render fixture and read back; and their errors, reported as script errors with the
// file and the line.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "host/renderer.h"
#include "tests/fixture/render_fixture.h"
#include "tools/panelsim/scenario.h"
#include "tests/temp_folder.h"

namespace {

namespace fs = std::filesystem;
namespace rf = render_fixture;

using test_support::Folder;

// The layout gives the tests their cases: rx_tile stands in both windows, rx_movers in 10080
// alone, and rx_missing in neither. Window 10080 starts closed, so a scenario has to open it
// before it can be pictured.
constexpr std::string_view panel =
    "window main \"Main panel\"\n"
    "gauge rx_dial 0 0\n"
    "gauge rx_tile 70 20\n"
    "window 10080 \"Electrical panel\"\n"
    "gauge rx_movers 0 0\n"
    "gauge rx_tile 0 100\n";

// The tests expect status 0 from a run without errors and 2 from one with a script error; out
// holds the printed report, error lines and tally included.
struct Outcome {
  int status;
  std::string out;
};

// Runs the scenario, written to DIR/NAME.scn beside the panel configuration, with --out DIR/out.
Outcome run(const Folder& folder, std::string_view name, std::string_view text) {
  // The unnamed stream is closed at the end of the statement, so the text is on disk before
  // run_scenarios reads it. A second call in the same folder overwrites the file.
  std::ofstream(folder.path / "panel.cfg") << panel;
  const fs::path file = folder.path / (std::string(name) + ".scn");
  std::ofstream(file) << text;
  panelsim::RunOptions options;
  options.module = RENDER_FIXTURE_MODULE_FILE;
  // Relative snapshot names are resolved against this folder: "main.png" becomes DIR/out/main.png.
  options.out = folder.path / "out";
  std::ostringstream out;
  const int status = panelsim::run_scenarios({file}, options, out);
  return {status, out.str()};
}

// Compares the three colour channels and leaves alpha out.
bool magenta(host::Rgba p) {
  return p.r == rf::tile_magenta.r && p.g == rf::tile_magenta.g && p.b == rf::tile_magenta.b;
}

// The token is set and window 10080 opened before the single frame, so the snapshots after it show
// the needle at 180 and both windows drawn.
TEST(PanelsimSnapshot, WritesWindowsAndGaugesAtTheirPlacedRectangles) {
  const Folder folder("snapshot_test");
  const Outcome r = run(folder, "seeing",
                        "panel panel.cfg\n"
                        "host model off\n"
                        "set token 0x7001 180\n"
                        "open 10080\n"
                        "frames 1\n"
                        "snapshot main main.png\n"
                        "snapshot 10080 deep/er/electrical.png\n"
                        "snapshot rx_tile tile.png\n"
                        "snapshot rx_dial dial.png\n"
                        "expect value rx_dial 1 == 180\n");
  ASSERT_EQ(r.status, 0) << r.out;

  const fs::path out = folder.path / "out";
  const host::Image main = host::Image::read_png(out / "main.png");
  EXPECT_EQ(main.width(), 86);  // the tile at 70 + 16
  EXPECT_EQ(main.height(), rf::face_size);
  // Opposite corners of the tile. It is 16 by 12 pixels at (70, 20), so its last pixel is (70 +
  // 15, 20 + 11) = (85, 31); (69, 20) and (70, 32) lie one pixel outside it.
  EXPECT_TRUE(magenta(main.pixel(70, 20)));
  EXPECT_TRUE(magenta(main.pixel(85, 31)));
  EXPECT_EQ(main.pixel(69, 20), (host::Rgba{0, 0, 0, 255})) << "the window is black where no gauge is";
  EXPECT_EQ(main.pixel(70, 32), (host::Rgba{0, 0, 0, 255}));
  EXPECT_EQ(main.pixel(32, 52).r, rf::marker_red.r) << "the needle's tip at 180 degrees";

  const host::Image electrical = host::Image::read_png(out / "deep/er/electrical.png");
  EXPECT_EQ(electrical.width(), rf::movers_width);
  // The tile placed at y = 100 is the lowest thing in the window and sets its height.
  EXPECT_EQ(electrical.height(), 100 + rf::tile_height);
  EXPECT_TRUE(magenta(electrical.pixel(0, 100)));

  // A gauge alone, at the size of its root bitmap: the first placement on an open window.
  const host::Image tile = host::Image::read_png(out / "tile.png");
  EXPECT_EQ(tile.width(), rf::tile_width);
  EXPECT_EQ(tile.height(), rf::tile_height);
  const host::Image dial = host::Image::read_png(out / "dial.png");
  EXPECT_EQ(dial.width(), rf::face_size);
  // The dial stands at (0, 0) in the main window, so the needle's tip has the same coordinates in
  // both pictures.
  EXPECT_EQ(dial.pixel(32, 52).r, rf::marker_red.r);
}

TEST(PanelsimSnapshot, ErrorsNameTheFileAndLineAndEndTheFile) {
  const Folder folder("snapshot_errors");
  // Obstacles for two of the cases: a folder where the picture should go, and a plain file where a
  // folder is needed.
  fs::create_directories(folder.path / "out" / "a_folder");
  std::ofstream(folder.path / "out" / "a_file") << "not a folder";
  const struct {
    std::string_view command;
    // A part of the expected error text; the search below lets other text stand around it.
    std::string_view message;
  } cases[] = {
      {"snapshot 10080 closed.png", "window 10080 is closed"},
      {"snapshot 4242 unknown.png", "unknown window 4242"},
      {"snapshot rx_nothing nothing.png", "unknown gauge 'rx_nothing'"},
      {"snapshot rx_movers movers.png", "rx_movers is on no open window"},
      {"snapshot rx_missing missing.png", "rx_missing is not placed"},
      {"snapshot main a_folder", "cannot write"},
      {"snapshot main a_file/main.png", "cannot make the folder"},
      {"snapshot main", "usage: snapshot WHAT FILE"},
      {"snapshot main /dev/full", "cannot write /dev/full: No space left on device"},  // a write that fails
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    // Not every system has /dev/full, a device on which each write fails for lack of space. Being
    // an absolute path, it replaces the output folder when joined to it.
    if (c.command.ends_with("/dev/full") && !fs::exists("/dev/full")) continue;
    const Outcome r = run(folder, "errors",
                          "panel panel.cfg\n"
                          "frames 1\n" +
                              std::string(c.command) +
                              "\n"
                              "expect window main open\n");
    EXPECT_EQ(r.status, 2);
    const std::string where = (folder.path / "errors.scn").string() + ":3: error: ";
    EXPECT_NE(r.out.find(where), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("0 passed, 0 failed"), std::string::npos) << "the file ends at the error: " << r.out;
  }
}

TEST(PanelsimSnapshot, AMissingBitmapIsAnErrorOfTheSnapshot) {
  const Folder folder("snapshot_missing");
  const Outcome r = run(folder, "missing", "panel all\nframes 1\nsnapshot rx_missing missing.png\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.out.find("missing.scn:3: error: rx_missing: bitmap 192 is not among the module's resources (BMP192)"),
            std::string::npos)
      << r.out;
  // A failed snapshot leaves no file behind.
  EXPECT_FALSE(fs::exists(folder.path / "out" / "missing.png"));
}

// No scenario here has a snapshot command: the render option makes the pictures, named after the
// scenario file and the window, as in first_10080.png.
TEST(PanelsimRender, DrawsEveryOpenWindowAfterEachFile) {
  const Folder folder("render_test");
  std::ofstream(folder.path / "panel.cfg") << panel;
  std::ofstream(folder.path / "first.scn") << "panel panel.cfg\nopen 10080\nframes 2\n";
  // Opened and closed again within the file, so that only the state at its end can decide whether
  // the window is drawn.
  std::ofstream(folder.path / "second.scn") << "panel panel.cfg\nframes 1\nopen 10080\nclose 10080\n";
  fs::create_directories(folder.path / "again");
  std::ofstream(folder.path / "again" / "first.scn") << "panel all\nframes 1\n";
  panelsim::RunOptions options;
  options.module = RENDER_FIXTURE_MODULE_FILE;
  options.out = folder.path / "pictures";
  options.render = true;
  std::ostringstream out;
  // The order matters: the second first.scn comes last, when the name is already taken. Its error
  // gives the whole run status 2, yet the pictures of the two files before it are still written.
  const int status = panelsim::run_scenarios(
      {folder.path / "first.scn", folder.path / "second.scn", folder.path / "again" / "first.scn"}, options, out);

  const fs::path pictures = folder.path / "pictures";
  EXPECT_EQ(host::Image::read_png(pictures / "first_main.png").width(), 86);
  EXPECT_EQ(host::Image::read_png(pictures / "first_10080.png").width(), rf::movers_width);
  EXPECT_TRUE(fs::exists(pictures / "second_main.png"));
  EXPECT_FALSE(fs::exists(pictures / "second_10080.png")) << "closed at the end of the file";
  // Another first.scn would overwrite the first one's pictures: an error, and it does not run.
  EXPECT_EQ(status, 2);
  EXPECT_NE(out.str().find((folder.path / "again" / "first.scn").string() + ":0: error: another file of the same name"),
            std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find("wrote " + (pictures / "first_10080.png").string()), std::string::npos) << out.str();
}

}  // namespace
