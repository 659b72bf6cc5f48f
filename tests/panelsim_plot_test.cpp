// panelsim plot: charts of known CSV files, read back pixel by pixel. A line must lie where its
// values put it on its panel's axis, break where a cell is not a number and between scenario
// files, and a file that cannot be drawn must be refused with its line named.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "host/renderer.h"
#include "tools/panelsim/plot.h"
#include "tests/temp_folder.h"

namespace {

namespace fs = std::filesystem;

using test_support::Folder;

struct Plotted {
  int status;
  std::string out;
  std::string err;
  std::optional<host::Image> image;
  std::optional<panelsim::ChartLayout> layout;  // as the command laid the chart out
};

// Writes `csv` as DIR/flight.csv and plots it into DIR/chart.png.
Plotted plot(const Folder& folder, std::string_view csv, const std::vector<std::string>& panels, int width = 800,
             int height = 500) {
  const fs::path file = folder.path / "flight.csv";
  std::ofstream(file, std::ios::binary) << csv;
  panelsim::PlotOptions options;
  options.csv = file;
  options.out = folder.path / "chart.png";
  options.panels = panels;
  options.width = width;
  options.height = height;
  std::ostringstream out;
  std::ostringstream err;
  Plotted result{panelsim::plot_recording(options, out, err), out.str(), err.str(), std::nullopt, std::nullopt};
  if (result.status == 0) {
    result.image = host::Image::read_png(options.out);
    std::vector<panelsim::PanelSpec> specs;
    for (const std::string& p : panels) specs.push_back(panelsim::parse_panel_spec(p));
    const panelsim::Recording recording = panelsim::read_recording(file);
    if (specs.empty()) specs = panelsim::default_panels(recording);
    panelsim::ChartOptions chart;
    chart.width = width;
    chart.height = height;
    chart.title = "flight";
    result.layout = panelsim::lay_out_chart(recording, specs, chart);
  }
  return result;
}

bool near_colour(host::Rgba p, host::Rgba c) {
  return std::abs(p.r - c.r) + std::abs(p.g - c.g) + std::abs(p.b - c.b) < 120;
}

// The rows of a panel's plot area where the pixel column x shows the colour.
std::vector<int> rows_of(const host::Image& image, const panelsim::ChartLayout::Panel& panel, double x,
                         host::Rgba colour) {
  std::vector<int> rows;
  const int column = static_cast<int>(std::floor(x));
  for (int y = static_cast<int>(panel.top) + 1; y < static_cast<int>(panel.top + panel.height); ++y) {
    if (near_colour(image.pixel(column, y), colour)) rows.push_back(y);
  }
  return rows;
}

// The middle of the rows, or -1 when there are none.
double middle(const std::vector<int>& rows) {
  if (rows.empty()) return -1.0;
  return (rows.front() + rows.back()) / 2.0 + 0.5;
}

std::string csv_of(const std::string& header, int rows, const auto& row) {
  std::string text = header + "\n";
  for (int r = 0; r < rows; ++r) text += row(r) + "\n";
  return text;
}

TEST(PanelsimPlot, LinesLieWhereTheirValuesAreOnTheirPanelsAxes) {
  const Folder folder("plot_lines_test");
  // A ramp from 0 to 100 over 40 s with a constant 25 on the same panel, and a constant 5 alone
  // on the next.
  const std::string csv = csv_of("frame,time_s,ramp,flat,alone", 41, [](int r) {
    return std::to_string(r + 1) + "," + std::to_string(r) + "," + std::to_string(r * 2.5) + ",25,5";
  });
  const Plotted p = plot(folder, csv, {"Ramp and flat:ramp,flat:ft", "Alone:alone"});
  ASSERT_EQ(p.status, 0) << p.err;
  EXPECT_EQ(p.out, "wrote " + (folder.path / "chart.png").string() + "\n");
  ASSERT_TRUE(p.image && p.layout);
  EXPECT_EQ(p.image->width(), 800);
  EXPECT_EQ(p.image->height(), 500);
  ASSERT_EQ(p.layout->panels.size(), 2u);
  const auto& shared = p.layout->panels[0];
  const auto& alone = p.layout->panels[1];
  EXPECT_GT(alone.top, shared.top + shared.height) << "the second panel lies below the first";
  EXPECT_LE(shared.y.low, 0.0);
  EXPECT_GE(shared.y.high, 100.0);

  // The constant 25, the panel's second line, across the whole time axis at the height of 25.
  const double flat_row = shared.y_pixel(25.0);
  for (const double t : {1.0, 20.0, 39.0}) {
    const double at = middle(rows_of(*p.image, shared, p.layout->x_pixel(t), panelsim::line_colour(1)));
    EXPECT_NEAR(at, flat_row, 1.5) << "the constant 25 at " << t << " s";
  }
  // The ramp, the first line, is 50 at 20 s and 75 at 30 s: as far above the constant's 25 as
  // they are apart, where the axis puts them.
  const double ramp_at_20 = middle(rows_of(*p.image, shared, p.layout->x_pixel(20.0), panelsim::line_colour(0)));
  const double ramp_at_30 = middle(rows_of(*p.image, shared, p.layout->x_pixel(30.0), panelsim::line_colour(0)));
  EXPECT_NEAR(ramp_at_20, shared.y_pixel(50.0), 2.0);
  EXPECT_NEAR(ramp_at_30, shared.y_pixel(75.0), 2.0);
  EXPECT_GT(ramp_at_20 - ramp_at_30, 20.0);
  EXPECT_NEAR(flat_row - ramp_at_20, ramp_at_20 - ramp_at_30, 2.5);

  // A constant alone gets room above and below it: its line is inside the panel, not on its frame.
  const double alone_row = middle(rows_of(*p.image, alone, p.layout->x_pixel(20.0), panelsim::line_colour(0)));
  EXPECT_NEAR(alone_row, alone.y_pixel(5.0), 1.5);
  EXPECT_GT(alone_row, alone.top + alone.height * 0.25);
  EXPECT_LT(alone_row, alone.top + alone.height * 0.75);
}

// Cells that are blank, not a number or infinite leave gaps; a value between two gaps is a dot;
// a line does not join the last row of one scenario file to the first of the next.
TEST(PanelsimPlot, GapsWhereCellsAreNotNumbersAndBetweenFiles) {
  const Folder folder("plot_gaps_test");
  std::string csv = "frame,time_s,gappy,files\n# file 1: first.scn\n";
  const char* holes[] = {"", "nan", "inf", "-inf", "-nan"};
  for (int r = 0; r < 40; ++r) {
    std::string gappy = "10";
    if ((r >= 10 && r < 15) || (r >= 16 && r < 20)) gappy = holes[r % 5];
    if (r == 20) csv += "# file 2: second.scn\n";
    csv += std::to_string(r + 1) + "," + std::to_string(r) + "," + gappy + "," + (r < 20 ? "0" : "100") + "\n";
  }
  const Plotted p = plot(folder, csv, {"Gappy:gappy", "Files:files"});
  ASSERT_EQ(p.status, 0) << p.err;
  const auto& gappy = p.layout->panels[0];
  const auto& files = p.layout->panels[1];
  const host::Rgba blue = panelsim::line_colour(0);
  const auto at = [&](const panelsim::ChartLayout::Panel& panel, double t) {
    return rows_of(*p.image, panel, p.layout->x_pixel(t), blue);
  };
  for (const double t : {5.0, 25.0}) EXPECT_NEAR(middle(at(gappy, t)), gappy.y_pixel(10.0), 1.5) << t << " s";
  // Nothing between the last value before a gap and the dot, nor between the dot and the first
  // value after it: not even the steep line from an infinite value to the next.
  const auto empty_between = [&](double from, double to) {
    for (double x = p.layout->x_pixel(from) + 4.0; x < p.layout->x_pixel(to) - 4.0; x += 1.0) {
      if (!rows_of(*p.image, gappy, x, blue).empty()) return false;
    }
    return true;
  };
  EXPECT_TRUE(empty_between(9.0, 15.0));
  EXPECT_TRUE(empty_between(15.0, 20.0));
  EXPECT_NEAR(middle(at(gappy, 15.0)), gappy.y_pixel(10.0), 1.5) << "the value alone at 15 s is a dot";

  EXPECT_NEAR(middle(at(files, 19.0)), files.y_pixel(0.0), 1.5);
  EXPECT_NEAR(middle(at(files, 20.0)), files.y_pixel(100.0), 1.5);
  EXPECT_TRUE(at(files, 19.5).empty()) << "the files' rows are not joined";
}

TEST(PanelsimPlot, ASingleRowIsADot) {
  const Folder folder("plot_single_test");
  const Plotted p = plot(folder, "frame,time_s,0x3d\n7,0.3889,140\n", {});
  ASSERT_EQ(p.status, 0) << p.err;
  ASSERT_EQ(p.layout->panels.size(), 1u);
  const auto& panel = p.layout->panels[0];
  EXPECT_EQ(panel.spec.title, "indicated_airspeed") << "a token column goes by its token's name";
  EXPECT_EQ(panel.spec.unit, "knots");
  const double row = middle(rows_of(*p.image, panel, p.layout->x_pixel(0.3889), panelsim::line_colour(0)));
  EXPECT_NEAR(row, panel.y_pixel(140.0), 1.5);
}

// Without panels: one per column, columns whose names differ only in digits together, tokens by
// their names and units.
TEST(PanelsimPlot, DefaultPanels) {
  panelsim::Recording recording;
  recording.columns = {"frame", "time_s", "0x271", "0x284", "0x4a", "eng1_egt", "eng2_egt", "cabin_altitude_ft"};
  const std::vector<panelsim::PanelSpec> panels = panelsim::default_panels(recording);
  ASSERT_EQ(panels.size(), 4u);
  EXPECT_EQ(panels[0].title, "engine*_turbine_rpm_pct");
  EXPECT_EQ(panels[0].columns, (std::vector<std::string>{"0x271", "0x284"}));
  EXPECT_EQ(panels[0].unit, "percent");
  EXPECT_EQ(panels[1].title, "altitude");
  EXPECT_EQ(panels[1].unit, "feet");
  EXPECT_EQ(panels[2].columns, (std::vector<std::string>{"eng1_egt", "eng2_egt"}));
  EXPECT_EQ(panels[3].columns, (std::vector<std::string>{"cabin_altitude_ft"}));
  EXPECT_EQ(panels[3].unit, "");
}

TEST(PanelsimPlot, WhatCannotBeDrawnIsRefused) {
  struct Case {
    std::string csv;
    std::vector<std::string> panels;
    std::string error;  // after the file's path, or whole
    int height = 500;
  };
  const std::string good = "frame,time_s,a\n1,0,1\n2,0.5,2\n";
  const Case cases[] = {
      {"", {}, ": error: an empty file"},
      {"# nothing but a comment\n\n", {}, ": error: an empty file"},
      {"frame,time_s,a\n", {}, ": error: no rows under the header"},
      {"frame,time_s,a\n1,0,1\n2,0.5\n", {}, ":3: error: 2 cells, but the header (line 1) names 3 columns"},
      {"frame,time_s,a\n# file 1: x.scn\n1,0,1\n2,0.5,1,4\n", {}, ":4: error: 4 cells"},
      {"frame,time_s,a\n1,0,x1\n", {}, ":2: error: column a: 'x1' is not a number"},
      {"frame,a\n1,2\n", {}, ":1: error: no time_s column"},
      {"frame,time_s,a\n1,nan,1\n", {}, ":2: error: time_s is 'nan'"},
      {"frame,,a\n1,0,1\n", {}, ":1: error: column 2 has no name"},
      {"frame,time_s,a\n1,0,1e999\n", {}, ":2: error: column a: '1e999' is not a number"},
      {good, {"Title only"}, "panelsim: error: bad --panel 'Title only'"},
      {good, {"T:a,:u"}, "panelsim: error: bad --panel 'T:a,:u': an empty column name"},
      {good, {"T:a:u:v"}, "panelsim: error: bad --panel 'T:a:u:v'"},
      {good, {"T:b"}, "panelsim: error: the panel 'T' draws 'b', which is not a column of the recording"},
      {good, {"A:a", "B:a", "C:a", "D:a"}, "panelsim: error: a picture 200 pixels high is too small", 200},
  };
  for (const Case& c : cases) {
    const Folder folder("plot_refused_test");
    const Plotted p = plot(folder, c.csv, c.panels, 800, c.height);
    EXPECT_EQ(p.status, 2) << c.error;
    const std::string expected =
        c.error.starts_with("panelsim") ? c.error : (folder.path / "flight.csv").string() + c.error;
    EXPECT_TRUE(p.err.starts_with(expected)) << "expected " << expected << "\ngot " << p.err;
    EXPECT_FALSE(fs::exists(folder.path / "chart.png")) << c.error;
  }
}

}  // namespace
