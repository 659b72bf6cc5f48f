#include "tools/panelsim/plot.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <numbers>
#include <ostream>
#include <utility>

#include "host/token_table.h"
#include "tools/panelsim/commands.h"
#include "tools/panelsim/words.h"

namespace panelsim {

namespace {

// ---------------------------------------------------------------------------------------------
// Text

// cairo takes UTF-8 only: a byte that does not belong to a well-formed sequence is shown as '?'.
std::string utf8(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    const size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    bool ok = length > 0 && i + length <= text.size() && !(c < 0x20 || c == 0x7F);
    for (size_t k = 1; ok && k < length; ++k) ok = (static_cast<unsigned char>(text[i + k]) >> 6) == 0x2;
    if (ok && length == 2) ok = c >= 0xC2;
    if (ok) {
      out.append(text.substr(i, length));
      i += length;
    } else {
      out += '?';
      ++i;
    }
  }
  return out;
}

constexpr const char* font_family = "Liberation Sans";  // fontconfig falls back on DejaVu Sans

void set_font(cairo_t* cr, double size, bool bold = false) {
  cairo_select_font_face(cr, font_family, CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
}

double text_width(cairo_t* cr, const std::string& text) {
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  return extents.x_advance;
}

// The text with its baseline at y; `align` 0 puts its left end at x, 0.5 its middle, 1 its right.
void show_text(cairo_t* cr, double x, double y, const std::string& text, double align = 0.0) {
  cairo_move_to(cr, x - align * text_width(cr, text), y);
  cairo_show_text(cr, text.c_str());
}

// ---------------------------------------------------------------------------------------------
// Axes

// A step between ticks of 1, 2, 2.5 or 5 times a power of ten, about span / count.
double nice_step(double span, double count) {
  const double raw = span / std::max(count, 1.0);
  if (!(raw > 0.0) || !std::isfinite(raw)) return 1.0;
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  const double f = raw / magnitude;
  const double nice = f <= 1.0 ? 1.0 : f <= 2.0 ? 2.0 : f <= 2.5 ? 2.5 : f <= 5.0 ? 5.0 : 10.0;
  return nice * magnitude;
}

// Values this far out are drawn at the edge of an axis that ends here: beyond it the span of an
// axis is no longer a number.
constexpr double largest_value = 1.0e300;

// The value axis of finite values from `low` to `high`: from the tick at or below the lowest to
// the tick at or above the highest. A constant is given room either side; no value at all, 0 to 1.
ChartLayout::Axis value_axis(double low, double high, double ticks) {
  if (!(low <= high)) return {0.0, 1.0, nice_step(1.0, ticks)};
  low = std::max(low, -largest_value);
  high = std::min(high, largest_value);
  if (high - low <= 1e-9 * std::max(std::fabs(low), std::fabs(high))) {
    const double room = low == 0.0 ? 1.0 : std::fabs(low) * 0.05;
    low -= room;
    high += room;
  }
  const double step = nice_step(high - low, ticks);
  ChartLayout::Axis axis{std::floor(low / step) * step, std::ceil(high / step) * step, step};
  if (!(axis.high > axis.low)) axis = {low, high, high - low};
  return axis;
}

// A tick's label: as many decimals as the step needs.
std::string tick_label(double value, double step) {
  if (std::fabs(value) < step * 1e-6) value = 0.0;  // no "-0" from rounding
  char text[64];
  const double magnitude = std::max(std::fabs(value), step);
  if (magnitude >= 1e7 || step < 1e-5) {
    std::snprintf(text, sizeof text, "%.6g", value);
  } else {
    int decimals = std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1e-9)));
    const double scaled = step * std::pow(10.0, decimals);
    if (std::fabs(scaled - std::round(scaled)) > 1e-6) ++decimals;  // 2.5, 0.25, ...
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
  }
  return text;
}

// The ticks of an axis from low to high (those within it).
std::vector<double> ticks(const ChartLayout::Axis& axis) {
  std::vector<double> out;
  if (!(axis.step > 0.0)) return out;
  const double first = std::ceil(axis.low / axis.step - 1e-9);
  for (double k = first;; k += 1.0) {
    const double value = k * axis.step;
    if (value > axis.high + axis.step * 1e-9 || out.size() > 1000) break;
    out.push_back(value);
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// Columns

// The token a column names by its id, when it is one the host publishes.
const host::TokenInfo* column_token(std::string_view name) {
  if (name.empty() || name.front() < '0' || name.front() > '9') return nullptr;
  const std::optional<int64_t> id = parse_integer(name, 0, UINT32_MAX);
  return id ? host::find_token(static_cast<uint32_t>(*id)) : nullptr;
}

// What a column stands for, in a legend: a token as its id and name.
std::string column_label(std::string_view name) {
  const host::TokenInfo* token = column_token(name);
  return token != nullptr ? std::string(name) + " " + token->name : std::string(name);
}

// The name a column goes by when panels are chosen for it, with every run of digits made '*'.
std::string digits_as_star(std::string_view name) {
  std::string key;
  for (size_t i = 0; i < name.size(); ++i) {
    const bool digit = name[i] >= '0' && name[i] <= '9';
    if (!digit) {
      key += name[i];
    } else if (i == 0 || !(name[i - 1] >= '0' && name[i - 1] <= '9')) {
      key += '*';
    }
  }
  return key;
}

// ---------------------------------------------------------------------------------------------
// Drawing

constexpr std::array<host::Rgba, 10> palette = {{
    {31, 119, 180, 255},   // blue
    {214, 39, 40, 255},    // red
    {44, 160, 44, 255},    // green
    {255, 127, 14, 255},   // orange
    {148, 103, 189, 255},  // purple
    {140, 86, 75, 255},    // brown
    {227, 119, 194, 255},  // pink
    {23, 190, 207, 255},   // cyan
    {127, 127, 127, 255},  // grey
    {188, 189, 34, 255},   // olive
}};

void set_colour(cairo_t* cr, host::Rgba c) { cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0); }
void set_grey(cairo_t* cr, double level) { cairo_set_source_rgb(cr, level, level, level); }

// A coordinate cairo can take (its own are fixed-point): far outside the image is as good as
// just outside it.
double held_pixel(double p) { return std::clamp(p, -1.0e5, 1.0e5); }

// The middle of a pixel, for crisp one-pixel lines.
double crisp(double p) { return std::floor(p) + 0.5; }

// Layout figures, in pixels.
constexpr double chart_title_size = 16.0;
constexpr double panel_title_size = 13.0;
constexpr double label_size = 11.0;
constexpr double axis_label_size = 12.0;
constexpr double margin = 12.0;
constexpr double header_height = 22.0;  // a panel's title and legend, above its plot area
constexpr double panel_gap = 14.0;      // between one panel's plot area and the next one's header
constexpr double bottom_height = 48.0;  // the time ticks' labels and the time axis's label
constexpr double default_plot_height = 168.0;
constexpr double smallest_plot_height = 40.0;
constexpr double smallest_plot_width = 100.0;
constexpr double line_width = 1.6;
constexpr double under_width = 1.4;  // how much wider a line is than the one drawn over it
constexpr double dot_radius = 2.2;

// An image to draw on, and cairo's context on it.
class Surface {
 public:
  Surface(int width, int height)
      : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy) {
    const cairo_status_t status = cairo_surface_status(surface_.get());
    if (status != CAIRO_STATUS_SUCCESS) {
      throw PlotError("panelsim", "cannot make an image of " + std::to_string(width) + "x" + std::to_string(height) +
                                      " pixels: " + cairo_status_to_string(status));
    }
    cr_ = cairo_create(surface_.get());
  }
  ~Surface() { cairo_destroy(cr_); }
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  cairo_t* cr() const { return cr_; }
  host::Image image() const {
    cairo_surface_flush(surface_.get());
    return host::Image(surface_);
  }

 private:
  std::shared_ptr<cairo_surface_t> surface_;
  cairo_t* cr_ = nullptr;
};

double chart_top(const ChartOptions& options) {
  return options.title.empty() ? margin : margin + chart_title_size + 10.0;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Panels

PanelSpec parse_panel_spec(std::string_view text) {
  const std::vector<std::string_view> parts = split_trimmed(text, ':');
  const auto bad = [&](const std::string& why) {
    return PlotError(
        "panelsim", "bad --panel '" + std::string(text) + "': " + why + " (TITLE:COLUMN[,COLUMN...][:UNIT] is needed)");
  };
  if (parts.size() < 2 || parts.size() > 3) throw bad("two or three parts between colons");
  PanelSpec spec;
  spec.title = parts[0];
  for (const std::string_view column : split_trimmed(parts[1], ',')) {
    if (column.empty()) throw bad("an empty column name");
    spec.columns.emplace_back(column);
  }
  if (parts.size() == 3) spec.unit = parts[2];
  return spec;
}

std::vector<PanelSpec> default_panels(const Recording& recording) {
  std::vector<PanelSpec> panels;
  std::vector<std::string> keys;
  for (const std::string& column : recording.columns) {
    if (column == time_column || column == frame_column) continue;
    const host::TokenInfo* token = column_token(column);
    const std::string name = token != nullptr ? token->name : column;
    const std::string unit = token != nullptr ? token->unit : "";
    const std::string key = digits_as_star(name) + '\n' + unit;
    const auto found = std::find(keys.begin(), keys.end(), key);
    if (found != keys.end()) {
      PanelSpec& panel = panels[static_cast<size_t>(found - keys.begin())];
      panel.columns.push_back(column);
      panel.title = digits_as_star(name);
      continue;
    }
    keys.push_back(key);
    panels.push_back(PanelSpec{name, {column}, unit});
  }
  return panels;
}

// ---------------------------------------------------------------------------------------------
// Layout

double ChartLayout::x_pixel(double time_s) const {
  const double t = minutes ? time_s / 60.0 : time_s;
  if (panels.empty()) return 0.0;
  const Panel& p = panels.front();
  return p.left + inset + (t - time.low) / (time.high - time.low) * (p.width - 2.0 * inset);
}

ChartLayout lay_out_chart(const Recording& recording, const std::vector<PanelSpec>& specs,
                          const ChartOptions& options) {
  if (specs.empty()) throw PlotError("panelsim", "no panel to draw: the recording has no value column");
  ChartLayout layout;
  const size_t n = specs.size();
  const double top = chart_top(options);
  const double fixed =
      top + static_cast<double>(n) * header_height + static_cast<double>(n - 1) * panel_gap + bottom_height;
  const double needed = fixed + static_cast<double>(n) * smallest_plot_height;
  layout.width = options.width;
  layout.height = options.height > 0
                      ? options.height
                      : static_cast<int>(std::ceil(fixed + static_cast<double>(n) * default_plot_height));
  if (layout.height < needed) {
    throw PlotError("panelsim", "a picture " + std::to_string(layout.height) + " pixels high is too small for " +
                                    std::to_string(n) + " panels: " + std::to_string(static_cast<int>(needed)) +
                                    " at least");
  }
  const double plot_height = (layout.height - fixed) / static_cast<double>(n);

  // Time: seconds, or minutes for more than ten of them; the axis runs from the first row to the
  // last (a single row: half a unit either side).
  const std::vector<double>& times = recording.values[*recording.column(time_column)];
  const auto [first, last] = std::minmax_element(times.begin(), times.end());
  layout.minutes = *last - *first > 600.0;
  const double unit = layout.minutes ? 60.0 : 1.0;
  layout.time.low = *first / unit;
  layout.time.high = *last / unit;
  if (!(layout.time.high > layout.time.low)) {
    layout.time.low -= 0.5;
    layout.time.high += 0.5;
  }

  // The panels, top to bottom, and their value axes.
  for (size_t i = 0; i < n; ++i) {
    ChartLayout::Panel panel;
    panel.spec = specs[i];
    std::string units;  // of the token columns, when the panel has none of its own
    bool same_units = true;
    for (const std::string& name : panel.spec.columns) {
      const std::optional<size_t> column = recording.column(name);
      if (!column) {
        std::string list;
        for (const std::string& c : recording.columns) list += (list.empty() ? "" : ", ") + c;
        throw PlotError("panelsim", "the panel '" + panel.spec.title + "' draws '" + name +
                                        "', which is not a column of the recording (" + list + ")");
      }
      panel.columns.push_back(*column);
      panel.labels.push_back(column_label(name));
      const host::TokenInfo* token = column_token(name);
      const std::string token_unit = token != nullptr ? token->unit : "";
      if (panel.columns.size() == 1) units = token_unit;
      same_units = same_units && token_unit == units;
    }
    if (panel.spec.unit.empty() && same_units) panel.spec.unit = units;
    panel.top = top + header_height + static_cast<double>(i) * (header_height + plot_height + panel_gap);
    panel.height = plot_height;

    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();
    for (const size_t column : panel.columns) {
      for (const double v : recording.values[column]) {
        if (!std::isfinite(v)) continue;
        low = std::min(low, v);
        high = std::max(high, v);
      }
    }
    panel.y = value_axis(low, high, std::max(2.0, plot_height / 28.0));
    layout.panels.push_back(std::move(panel));
  }

  // Across: the widest tick label of any panel, and the unit beside it, on the left.
  Surface scratch(1, 1);
  set_font(scratch.cr(), label_size);
  double widest = 0.0;
  for (const ChartLayout::Panel& panel : layout.panels) {
    for (const double tick : ticks(panel.y))
      widest = std::max(widest, text_width(scratch.cr(), tick_label(tick, panel.y.step)));
  }
  const double left = margin + axis_label_size + 8.0 + widest + 6.0;
  const double width = options.width - left - 2.0 * margin;
  if (width < smallest_plot_width) {
    throw PlotError("panelsim", "a picture " + std::to_string(options.width) + " pixels wide is too narrow: " +
                                    std::to_string(static_cast<int>(left + 2.0 * margin + smallest_plot_width)) +
                                    " at least");
  }
  layout.time.step = nice_step(layout.time.high - layout.time.low, std::max(2.0, width / 90.0));
  for (ChartLayout::Panel& panel : layout.panels) {
    panel.left = left;
    panel.width = width;
  }
  return layout;
}

// ---------------------------------------------------------------------------------------------
// Drawing

host::Rgba line_colour(size_t index) { return palette[index % palette.size()]; }

namespace {

// One line: the recording's rows joined where both ends are finite and belong to one scenario
// file (`starts` marks the first row of each); a value alone between gaps is a dot.
void draw_line(cairo_t* cr, const ChartLayout& layout, const ChartLayout::Panel& panel,
               const std::vector<double>& times, const std::vector<double>& values, const std::vector<bool>& starts,
               double width) {
  const size_t rows = values.size();
  const auto joined = [&](size_t r) { return r < rows && std::isfinite(values[r]) && !starts[r]; };
  const auto point = [&](size_t r) {
    return std::pair{held_pixel(layout.x_pixel(times[r])), held_pixel(panel.y_pixel(values[r]))};
  };
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (size_t r = 0; r < rows;) {
    if (!std::isfinite(values[r])) {
      ++r;
      continue;
    }
    const auto [x, y] = point(r);
    if (!joined(r + 1)) {
      cairo_new_sub_path(cr);
      cairo_arc(cr, x, y, dot_radius + (width - line_width) / 2.0, 0.0, 2.0 * std::numbers::pi);
      cairo_fill(cr);
      ++r;
      continue;
    }
    cairo_move_to(cr, x, y);
    for (++r; joined(r); ++r) {
      const auto [to_x, to_y] = point(r);
      cairo_line_to(cr, to_x, to_y);
    }
    cairo_stroke(cr);
  }
}

}  // namespace

host::Image draw_chart(const Recording& recording, const ChartLayout& layout, const ChartOptions& options) {
  Surface surface(layout.width, layout.height);
  cairo_t* cr = surface.cr();
  cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
  cairo_paint(cr);

  const std::vector<double>& times = recording.values[*recording.column(time_column)];
  std::vector<bool> starts(recording.rows(), false);
  for (const Recording::FileStart& file : recording.files) {
    if (file.row < starts.size()) starts[file.row] = true;
  }
  const std::vector<double> time_ticks = ticks(layout.time);
  const double unit = layout.minutes ? 60.0 : 1.0;
  const double left = layout.panels.front().left;
  const double right = left + layout.panels.front().width;

  if (!options.title.empty()) {
    set_grey(cr, 0.1);
    set_font(cr, chart_title_size, true);
    show_text(cr, left, margin + chart_title_size, utf8(options.title));
  }

  for (size_t p = 0; p < layout.panels.size(); ++p) {
    const ChartLayout::Panel& panel = layout.panels[p];
    const double top = panel.top;
    const double bottom = panel.top + panel.height;
    const std::vector<double> value_ticks = ticks(panel.y);

    // The grid, then the marks of the files' starts.
    cairo_set_line_width(cr, 1.0);
    set_grey(cr, 0.89);
    for (const double v : value_ticks) {
      const double y = crisp(panel.y_pixel(v));
      cairo_move_to(cr, left, y);
      cairo_line_to(cr, right, y);
    }
    for (const double t : time_ticks) {
      const double x = crisp(layout.x_pixel(t * unit));
      cairo_move_to(cr, x, top);
      cairo_line_to(cr, x, bottom);
    }
    cairo_stroke(cr);
    for (const Recording::FileStart& file : recording.files) {
      if (file.row >= recording.rows() || recording.files.size() < 2) continue;
      const double x = crisp(layout.x_pixel(times[file.row]));
      set_grey(cr, 0.45);
      if (file.row > 0) {
        const double dashes[] = {4.0, 3.0};
        cairo_set_dash(cr, dashes, 2, 0.0);
        cairo_move_to(cr, x, top);
        cairo_line_to(cr, x, bottom);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0.0);
      }
      if (p == 0) {
        set_font(cr, label_size);
        show_text(cr, x + 4.0, top + label_size + 2.0, utf8(std::filesystem::path(file.name).stem().string()));
      }
    }

    // The lines, within the plot area.
    cairo_save(cr);
    cairo_rectangle(cr, left, top, right - left, panel.height);
    cairo_clip(cr);
    for (size_t k = 0; k < panel.columns.size(); ++k) {
      // Each line is drawn a little wider than the next, so that one lying under another (two
      // engines at one speed) still shows along its edges.
      set_colour(cr, line_colour(k));
      const double width = line_width + under_width * static_cast<double>(panel.columns.size() - 1 - k);
      draw_line(cr, layout, panel, times, recording.values[panel.columns[k]], starts, width);
    }
    cairo_restore(cr);

    // The frame, its ticks and their labels.
    set_grey(cr, 0.35);
    cairo_set_line_width(cr, 1.0);
    cairo_rectangle(cr, crisp(left), crisp(top), std::floor(right) - std::floor(left),
                    std::floor(bottom) - std::floor(top));
    for (const double v : value_ticks) {
      const double y = crisp(panel.y_pixel(v));
      cairo_move_to(cr, left - 4.0, y);
      cairo_line_to(cr, left, y);
    }
    for (const double t : time_ticks) {
      const double x = crisp(layout.x_pixel(t * unit));
      cairo_move_to(cr, x, bottom);
      cairo_line_to(cr, x, bottom + 4.0);
    }
    cairo_stroke(cr);
    set_grey(cr, 0.15);
    set_font(cr, label_size);
    for (const double v : value_ticks) {
      show_text(cr, left - 7.0, panel.y_pixel(v) + label_size * 0.36, tick_label(v, panel.y.step), 1.0);
    }
    if (p + 1 == layout.panels.size()) {
      for (const double t : time_ticks) {
        show_text(cr, layout.x_pixel(t * unit), bottom + 6.0 + label_size, tick_label(t, layout.time.step), 0.5);
      }
      set_font(cr, axis_label_size);
      show_text(cr, (left + right) / 2.0, bottom + 6.0 + label_size + 8.0 + axis_label_size,
                layout.minutes ? "time (min)" : "time (s)", 0.5);
    }

    // The unit, turned to read upward beside the value axis.
    if (!panel.spec.unit.empty()) {
      set_font(cr, axis_label_size);
      cairo_save(cr);
      cairo_translate(cr, margin + axis_label_size - 2.0, top + panel.height / 2.0);
      cairo_rotate(cr, -std::numbers::pi / 2.0);
      show_text(cr, 0.0, 0.0, utf8(panel.spec.unit), 0.5);
      cairo_restore(cr);
    }

    // The title on the left of the header, the legend on its right.
    const double baseline = top - 7.0;
    set_grey(cr, 0.1);
    set_font(cr, panel_title_size, true);
    const std::string title = utf8(panel.spec.title);
    show_text(cr, left, baseline, title);
    const double title_end = left + text_width(cr, title) + 24.0;
    set_font(cr, label_size);
    constexpr double swatch = 18.0;
    double legend_width = 0.0;
    std::vector<std::string> labels;
    for (const std::string& label : panel.labels) {
      labels.push_back(utf8(label));
      legend_width += (legend_width > 0.0 ? 14.0 : 0.0) + swatch + 5.0 + text_width(cr, labels.back());
    }
    double x = std::max(title_end, right - legend_width);
    for (size_t k = 0; k < labels.size(); ++k) {
      set_colour(cr, line_colour(k));
      cairo_set_line_width(cr, 2.5);
      cairo_move_to(cr, x, baseline - 4.0);
      cairo_line_to(cr, x + swatch, baseline - 4.0);
      cairo_stroke(cr);
      set_grey(cr, 0.15);
      show_text(cr, x + swatch + 5.0, baseline, labels[k]);
      x += swatch + 5.0 + text_width(cr, labels[k]) + 14.0;
    }
  }
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
    throw PlotError("panelsim", std::string("cannot draw the chart: ") + cairo_status_to_string(cairo_status(cr)));
  }
  return surface.image();
}

int plot_recording(const PlotOptions& options, std::ostream& out, std::ostream& err) {
  try {
    const Recording recording = read_recording(options.csv);
    std::vector<PanelSpec> panels;
    for (const std::string& spec : options.panels) panels.push_back(parse_panel_spec(spec));
    if (panels.empty()) panels = default_panels(recording);
    ChartOptions chart;
    chart.width = options.width;
    chart.height = options.height;
    chart.title = options.title ? *options.title : options.csv.stem().string();
    const ChartLayout layout = lay_out_chart(recording, panels, chart);
    write_snapshot(draw_chart(recording, layout, chart), options.out);
    out << "wrote " << options.out.string() << '\n';
    return 0;
  } catch (const PlotError& e) {
    err << e.where() << ": error: " << e.message() << '\n';
  } catch (const std::exception& e) {
    err << options.out.string() << ": error: " << e.what() << '\n';
  }
  return 2;
}

}  // namespace panelsim
