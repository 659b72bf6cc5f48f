// panelsim plot: a flight recorder's CSV file (recorder.h) drawn against time as a chart of
// stacked panels, with cairo, the renderer's 2-D library.
//
// Each panel has a title, a legend of its lines in distinct colours, its own value axis (ticks
// at round values, grid lines, the unit beside it) and the time axis it shares with the others,
// in seconds, or in minutes for a recording longer than ten minutes. A cell that is blank, not
// a number or infinite leaves a gap in its line; a value with no neighbour to join is drawn as a
// dot. Where a later scenario file's rows start (`# file N: PATH`), a dashed line marks the time.
#pragma once

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/renderer.h"
#include "tools/panelsim/recording.h"

namespace panelsim {

// One panel: its title, the columns it draws, the unit of its value axis.
struct PanelSpec {
  std::string title;
  std::vector<std::string> columns;
  std::string unit;
};

// "TITLE:COLUMN[,COLUMN...][:UNIT]". Throws PlotError.
PanelSpec parse_panel_spec(std::string_view text);

// The panels drawn when none is asked for: one per column but frame and time_s, in the order of
// the file, except that columns whose names differ only in their digits (eng1_rpm, eng2_rpm)
// share one. A token column (0x4a) goes by the token's name and unit, so the two engines'
// 0x271 and 0x284 share the panel "engine*_turbine_rpm_pct" in percent.
std::vector<PanelSpec> default_panels(const Recording& recording);

struct ChartOptions {
  int width = 1200;
  int height = 0;     // 0: as the panels need, 190 pixels each
  std::string title;  // above the panels; empty: none
};

// Where the chart puts everything, in pixels of the image.
struct ChartLayout {
  struct Axis {
    double low = 0.0;   // the value at the bottom (left) edge ...
    double high = 1.0;  // ... and at the top (right) edge
    double step = 1.0;  // between two ticks
  };
  struct Panel {
    PanelSpec spec;                                           // the unit filled in from the tokens where none was given
    std::vector<size_t> columns;                              // in the recording
    std::vector<std::string> labels;                          // the legend's, one per column
    double left = 0.0, top = 0.0, width = 0.0, height = 0.0;  // the plot area, inside its frame
    Axis y;
    // Where a value lies: its row of pixels, y.high `inset` below the top of the plot area and
    // y.low `inset` above its bottom, so that a line along an end of the axis is not hidden
    // under the frame.
    double y_pixel(double value) const {
      return top + inset + (y.high - value) / (y.high - y.low) * (height - 2.0 * inset);
    }
  };
  static constexpr double inset = 6.0;  // pixels between the plot area's edges and the axes' ends
  int width = 0;
  int height = 0;
  bool minutes = false;  // the time axis is in minutes, else in seconds
  Axis time;             // in its unit: low and high are the first and last row's times
  std::vector<Panel> panels;

  // Where a time (in seconds) lies across every panel: the first row's `inset` right of the
  // plot area's left edge, the last row's `inset` left of its right edge.
  double x_pixel(double time_s) const;
};

// Throws PlotError for a column a panel names that the recording lacks, no panel, or an image
// too small for its panels.
ChartLayout lay_out_chart(const Recording& recording, const std::vector<PanelSpec>& panels,
                          const ChartOptions& options);
host::Image draw_chart(const Recording& recording, const ChartLayout& layout, const ChartOptions& options);

// The colour of a panel's line `index` (0 the first), as drawn.
host::Rgba line_colour(size_t index);

struct PlotOptions {
  std::filesystem::path csv;
  std::filesystem::path out;        // the PNG file; its folder is made
  std::vector<std::string> panels;  // --panel specs; none: default_panels
  int width = 1200;
  int height = 0;
  std::optional<std::string> title;  // none: the CSV file's name without its extension
};

// `panelsim plot`: prints `wrote FILE.png` on `out` and returns 0, or prints
// `FILE:LINE: error: MESSAGE` on `err` and returns 2.
int plot_recording(const PlotOptions& options, std::ostream& out, std::ostream& err);

}  // namespace panelsim
