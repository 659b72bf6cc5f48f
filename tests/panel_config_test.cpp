// The cockpit's panel configuration, examples/panel.cfg: every gauge of the module placed,
// every window the module opens declared, and no two gauges on one window on top of each other
// (but for a see-through night overlay laid over its panel, drawn after what it covers).
//
// A gauge's size on its window is written at the end of its line, "# WIDTHxHEIGHT": the size the
// gauge takes there, its width from the gauge table and its face's height at the same scale.

#include "host/panel_config.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/host.h"
#include "host/renderer.h"

namespace {

const std::string cockpit_file = std::string(TARNOPEL_SOURCE_DIR) + "/examples/panel.cfg";

struct Rect {
  int32_t x, y, width, height;
};

bool overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::vector<std::string> lines_of(std::string_view text) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One placement with the size its line declares.
struct Sized {
  const host::PanelPlacement* placement;
  int width;
  int height;
};

// The "# WIDTHxHEIGHT" comment that ends a line, if it has one.
bool size_comment(const std::string& line, int& width, int& height) {
  const size_t hash = line.rfind('#');
  if (hash == std::string::npos) return false;
  char rest = 0;
  return std::sscanf(line.c_str() + hash, "# %dx%d %c", &width, &height, &rest) == 2 && width > 0 && height > 0;
}

// The sizes of the placements, from the "# WIDTHxHEIGHT" comment of each one's line. A line
// without one is reported through `errors`.
std::vector<Sized> sized_placements(const host::PanelConfig& config, std::string_view text,
                                    std::vector<std::string>& errors) {
  const std::vector<std::string> lines = lines_of(text);
  std::vector<Sized> out;
  for (const host::PanelPlacement& p : config.placements) {
    const size_t colon = p.origin.rfind(':');
    const size_t line = static_cast<size_t>(std::stoul(p.origin.substr(colon + 1)));
    int width = 0;
    int height = 0;
    if (line == 0 || line > lines.size() || !size_comment(lines[line - 1], width, height)) {
      errors.push_back(p.origin + ": " + p.gauge + " has no \"# WIDTHxHEIGHT\"");
      continue;
    }
    out.push_back(Sized{&p, width, height});
  }
  return out;
}

// Every pair of placements on one window whose rectangles overlap, as "A / B". A gauge that
// `see_through` names may lie over the gauges placed before it on its window, never under one.
std::vector<std::string> overlaps(const std::vector<Sized>& sized, const std::set<std::string>& see_through = {}) {
  std::vector<std::string> found;
  for (size_t i = 0; i < sized.size(); ++i) {
    for (size_t j = i + 1; j < sized.size(); ++j) {
      const Sized& a = sized[i];
      const Sized& b = sized[j];
      if (a.placement->window != b.placement->window) continue;
      if (see_through.contains(b.placement->gauge)) continue;  // laid over a: drawn after it
      const Rect ra{a.placement->position.x, a.placement->position.y, a.width, a.height};
      const Rect rb{b.placement->position.x, b.placement->position.y, b.width, b.height};
      if (overlap(ra, rb)) found.push_back(a.placement->origin + " / " + b.placement->origin);
    }
  }
  return found;
}

// Whether the gauge is a see-through overlay that may be laid over its panel: its whole chain
// one static image, no box to take a click from the gauges under it, and a picture that draws
// nothing there (every pixel transparent to the renderer: alpha 0, or pure black under the
// transparency flag).
bool see_through_overlay(const host::Host& h, int gauge) {
  const GAUGEHDR& g = h.gauge(gauge);
  if (g.elements_list == nullptr || g.elements_list[0] == nullptr) return false;
  const ELEMENT_HEADER& root = *g.elements_list[0];
  if (root.element_type != ELEMENT_TYPE_STATIC_IMAGE) return false;
  if (root.next_element != nullptr && root.next_element[0] != nullptr) return false;
  for (const MOUSERECT* r = g.mouse_rect; r != nullptr && r->rect_type != MOUSE_RECT_EOL; ++r) {
    if (r->rect_type == MOUSE_RECT_END_PARENT) break;
    if (r->rect_type == MOUSE_RECT_CHILD) return false;
  }
  const std::span<const std::byte> data = host::module_bitmap(h, root.resource_id);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (data.empty() || png_image_begin_read_from_memory(&image, data.data(), data.size()) == 0) return false;
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) == 0) return false;
  const bool black_is_clear = (root.image_flags & IMAGE_USE_TRANSPARENCY) != 0;
  for (size_t p = 0; p < rgba.size(); p += 4) {
    const bool clear = rgba[p + 3] == 0 || (black_is_clear && rgba[p] == 0 && rgba[p + 1] == 0 && rgba[p + 2] == 0);
    if (!clear) return false;
  }
  return true;
}

class CockpitPanel : public ::testing::Test {
 protected:
  void SetUp() override {
    text_ = read_file(cockpit_file);
    ASSERT_FALSE(text_.empty()) << "cannot read " << cockpit_file;
    config_ = host::PanelConfig::load(cockpit_file);
    host_ = std::make_unique<host::Host>(TARNOPEL_MODULE_FILE);
    host_->set_panel(config_);  // throws on a gauge the module does not have
  }

  std::string text_;
  host::PanelConfig config_;
  std::unique_ptr<host::Host> host_;
};

TEST_F(CockpitPanel, PlacesEveryGaugeOfTheModule) {
  std::map<int, int> placed;
  for (const host::PanelPlacement& p : config_.placements) {
    const std::optional<int> index = host_->find_gauge(p.gauge);
    ASSERT_TRUE(index.has_value()) << p.origin << ": " << p.gauge;
    ++placed[*index];
  }
  ASSERT_EQ(host_->gauge_count(), 216);
  for (int i = 0; i < host_->gauge_count(); ++i) {
    EXPECT_GE(placed[i], 1) << host_->gauge_short_name(i) << " is not placed";
  }
}

// The sounds are loaded once per creation of toggle_pan_start, and toggle_pan_fail steps the
// start-up configuration once per callback: each must be created once and run once a frame.
TEST_F(CockpitPanel, GaugesThatMustRunOnceArePlacedOnceOnTheMainPanel) {
  for (const char* name : {"toggle_pan_start", "toggle_pan_fail"}) {
    int count = 0;
    for (const host::PanelPlacement& p : config_.placements) {
      if (p.gauge != name) continue;
      ++count;
      EXPECT_EQ(p.window, host::MAIN_WINDOW) << p.origin;
    }
    EXPECT_EQ(count, 1) << name;
  }
}

TEST_F(CockpitPanel, DeclaresEveryWindowOfTheCockpitWithATitle) {
  std::map<uint32_t, const host::PanelWindow*> declared;
  for (const host::PanelWindow& w : config_.windows) declared[w.ident] = &w;
  for (const host::PanelWindow& w : host::cockpit_windows()) {
    ASSERT_TRUE(declared.contains(w.ident)) << "window " << w.ident;
    EXPECT_FALSE(declared[w.ident]->title.empty()) << "window " << w.ident;
    // Only the main panel is open at start; the module and the crew open the others.
    EXPECT_EQ(declared[w.ident]->open_at_start, w.ident == host::MAIN_WINDOW) << "window " << w.ident;
  }
  EXPECT_EQ(config_.windows.size(), host::cockpit_windows().size()) << "a window the module does not know";

  // Every window holds at least one gauge.
  for (const host::PanelWindow& w : config_.windows) {
    bool holds = false;
    for (const host::PanelPlacement& p : config_.placements) holds = holds || p.window == w.ident;
    EXPECT_TRUE(holds) << "window " << w.ident << " is empty";
  }
}

TEST_F(CockpitPanel, SizesAreWhatTheGaugesTakeOnTheirWindows) {
  std::vector<std::string> errors;
  const std::vector<Sized> sized = sized_placements(config_, text_, errors);
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_EQ(sized.size(), config_.placements.size());
  host::Renderer renderer(*host_);
  for (const Sized& s : sized) {
    const int index = *host_->find_gauge(s.placement->gauge);
    EXPECT_EQ(s.width, host_->gauge(index).size_mm.x) << s.placement->origin << ": " << s.placement->gauge;
    EXPECT_EQ(s.height, renderer.placed_size(index).y) << s.placement->origin << ": " << s.placement->gauge;
    EXPECT_GE(s.placement->position.x, 0) << s.placement->origin;
    EXPECT_GE(s.placement->position.y, 0) << s.placement->origin;
  }
}

// The night overlays are laid over their panels: each lies over nothing but what is placed
// before it on its window, so that it is drawn last, and is see-through.
TEST_F(CockpitPanel, NoTwoGaugesOnOneWindowOverlap) {
  std::vector<std::string> errors;
  const std::vector<Sized> sized = sized_placements(config_, text_, errors);
  ASSERT_TRUE(errors.empty()) << errors.front();
  std::set<std::string> see_through;
  for (const char* name : {"panelnight_vx", "pedestnight_vx", "pressunight_vx"}) {
    EXPECT_TRUE(see_through_overlay(*host_, *host_->find_gauge(name))) << name;
    see_through.insert(name);
  }
  const std::vector<std::string> found = overlaps(sized, see_through);
  EXPECT_TRUE(found.empty()) << found.size() << " overlaps, first " << found.front();
}

TEST_F(CockpitPanel, TheHostCreatesEveryPlacement) {
  host_->start();
  EXPECT_EQ(host_->placements().size(), config_.placements.size());
  for (const host::WindowState& w : host_->windows()) {
    EXPECT_EQ(w.open, w.ident == host::MAIN_WINDOW) << "window " << w.ident;
  }
}

// The check itself: overlapping placements on one window are found, the same rectangles on two
// windows or side by side are not, and a line without its size is reported.
TEST(PanelConfigCheck, FindsOverlapsAndMissingSizes) {
  const std::string text = R"(window main "Main"
gauge ias_vx 0 0          # 206x206
gauge vsi_vx 205 0        # 181x181
gauge mach_vx 206 181     # 185x185
window 10080 "Electrical"
gauge ias_vx 0 0          # 206x206
gauge elec_mas_sw_vx 0 206
)";
  const host::PanelConfig config = host::PanelConfig::parse(text, "check.cfg");
  std::vector<std::string> errors;
  const std::vector<Sized> sized = sized_placements(config, text, errors);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "check.cfg:7: elec_mas_sw_vx has no \"# WIDTHxHEIGHT\"");
  ASSERT_EQ(sized.size(), 4u);
  EXPECT_EQ(sized[1].width, 181);
  EXPECT_EQ(sized[1].height, 181);
  // ias and vsi share the column x 205; vsi ends at y 181, where mach begins; mach begins at
  // x 206, where ias ends.
  EXPECT_EQ(overlaps(sized), std::vector<std::string>{"check.cfg:2 / check.cfg:3"});
  // A see-through gauge may lie over those placed before it, not under one placed after it.
  EXPECT_EQ(overlaps(sized, {"vsi_vx"}), std::vector<std::string>{});
  EXPECT_EQ(overlaps(sized, {"ias_vx"}), std::vector<std::string>{"check.cfg:2 / check.cfg:3"});
}

// The test of a see-through overlay tells the night overlays from a lamp gauge, an opaque face
// and a gauge with boxes.
TEST(PanelConfigCheck, TellsSeeThroughOverlays) {
  host::Host h(TARNOPEL_MODULE_FILE);
  for (const char* name : {"panelnight_vx", "pedestnight_vx", "pressunight_vx"})
    EXPECT_TRUE(see_through_overlay(h, *h.find_gauge(name))) << name;
  for (const char* name : {"decal_trimpa_vx", "hydrau_lum1_vx", "panel_display", "toggle_pan_clock", "ias_vx"})
    EXPECT_FALSE(see_through_overlay(h, *h.find_gauge(name))) << name;
}

}  // namespace
