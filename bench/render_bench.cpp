// The cost of drawing the cockpit: the whole main panel with every gauge placed ("panel all"),
// and every window of examples/panel.cfg, after the frames the host ran.
//
//   FirstDraw   a new renderer: every bitmap decoded and every gauge drawn
//   AfterFrame  a frame has run (not timed): the gauges whose elements moved are drawn again,
//               then the window is put together
//   Unchanged   nothing ran since the last drawing: every image is taken as it was
//   EveryGauge  every gauge drawn again, its bitmaps decoded already (day and night in turn: the
//               light on the panel changes what every gauge shows)
//
// The bitmaps are the module's resources. A module built without them (before its bitmaps are
// in assets/bitmaps) is drawn with stand-ins: each gauge's root the size examples/panel.cfg gives
// it, images at (0,0) as large as the root, needles, strips and small parts of plausible sizes.
// The label says which.

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstddef>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "host/host.h"
#include "host/panel_config.h"
#include "host/renderer.h"

namespace {

// "gauge NAME X Y   # WxH": the size of each gauge the configuration places.
std::map<std::string, std::pair<int, int>, std::less<>> configured_sizes() {
  std::map<std::string, std::pair<int, int>, std::less<>> sizes;
  std::ifstream in(std::string(TARNOPEL_SOURCE_DIR) + "/examples/panel.cfg");
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string keyword, name, x, y, hash, size;
    if (!(words >> keyword >> name >> x >> y >> hash >> size) || keyword != "gauge" || hash != "#") continue;
    const size_t cross = size.find('x');
    if (cross == std::string::npos) continue;
    sizes[name] = {std::stoi(size.substr(0, cross)), std::stoi(size.substr(cross + 1))};
  }
  return sizes;
}

std::vector<std::byte> png_of_size(int width, int height) {
  const host::Image image(std::shared_ptr<cairo_surface_t>(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy));
  cairo_t* cr = cairo_create(image.surface());
  cairo_set_source_rgba(cr, 0.45, 0.45, 0.5, 1.0);
  cairo_paint(cr);
  cairo_set_source_rgba(cr, 0, 0, 0, 1.0);  // a black frame: keyed away under transparency
  cairo_rectangle(cr, 1, 1, width - 2, height - 2);
  cairo_stroke(cr);
  cairo_destroy(cr);
  return image.png();
}

// The module's bitmaps, or stand-ins for a module that carries none.
class Bitmaps {
 public:
  explicit Bitmaps(const host::Host& h) : host_(h) {
    const GAUGEHDR& first = h.gauge(0);
    stand_ins_ = host::module_bitmap(h, first.elements_list[0]->resource_id).empty();
    if (!stand_ins_) return;
    const auto sizes = configured_sizes();
    for (int g = 0; g < h.gauge_count(); ++g) {
      const GAUGEHDR& gauge = h.gauge(g);
      const ELEMENT_HEADER* root = gauge.elements_list[0];
      const auto found = sizes.find(h.gauge_short_name(g));
      const int w = std::max(1, gauge.size_mm.x);
      const std::pair<int, int> size = found != sizes.end() ? found->second : std::pair{w, w};
      add(root->resource_id, size.first, size.second);
      add_children(root, size);
    }
  }

  bool stand_ins() const { return stand_ins_; }

  host::BitmapSource source() const {
    return [this](uint32_t id) -> std::span<const std::byte> {
      if (!stand_ins_) return host::module_bitmap(host_, id);
      const auto found = pngs_.find(id);
      return found == pngs_.end() ? std::span<const std::byte>{} : std::span<const std::byte>(found->second);
    };
  }

 private:
  void add(uint32_t id, int width, int height) {
    if (!pngs_.contains(id)) pngs_[id] = png_of_size(std::max(1, width), std::max(1, height));
  }

  void add_children(const ELEMENT_HEADER* e, std::pair<int, int> root) {
    for (size_t k = 0; e->next_element != nullptr && e->next_element[k] != nullptr; ++k) {
      const ELEMENT_HEADER* child = e->next_element[k];
      const bool at_origin = child->position.x == 0 && child->position.y == 0;
      switch (child->element_type) {
        case ELEMENT_TYPE_STRING: break;
        case ELEMENT_TYPE_NEEDLE: add(child->resource_id, 8, std::max(8, root.first / 3)); break;
        case ELEMENT_TYPE_MOVING_IMAGE: add(child->resource_id, 16, 11 * 16); break;
        case ELEMENT_TYPE_ICON: {
          // every picture of the icon
          const auto* icon = reinterpret_cast<const ELEMENT_ICON*>(child);
          for (uint32_t p = 0; p < std::max(1u, icon->picture_count); ++p) {
            add(child->resource_id + p, at_origin ? root.first : 24, at_origin ? root.second : 24);
          }
          break;
        }
        default: add(child->resource_id, at_origin ? root.first : 24, at_origin ? root.second : 24); break;
      }
      add_children(child, root);
    }
  }

  const host::Host& host_;
  bool stand_ins_ = false;
  std::map<uint32_t, std::vector<std::byte>> pngs_;
};

enum class Case { first_draw, after_frame, unchanged, every_gauge };

// Draws the main window, or every open window, of a host that has run a few frames.
int draw(host::Renderer& renderer, const host::Host& h, bool every_window) {
  int windows = 0;
  for (const host::WindowState& w : h.windows()) {
    if (!w.open || (!every_window && w.ident != host::MAIN_WINDOW)) continue;
    benchmark::DoNotOptimize(renderer.draw_window(w.ident).surface());
    ++windows;
  }
  return windows;
}

void draw_panels(benchmark::State& state, host::Host& h, bool every_window, Case which) {
  h.run_frames(3);
  const Bitmaps bitmaps(h);
  auto renderer = std::make_unique<host::Renderer>(h, bitmaps.source());
  state.counters["windows"] = draw(*renderer, h, every_window);
  const uint64_t drawn_before = renderer->gauges_drawn();
  for (auto _ : state) {
    if (which == Case::first_draw) {
      state.PauseTiming();
      renderer = std::make_unique<host::Renderer>(h, bitmaps.source());
      state.ResumeTiming();
    } else if (which == Case::after_frame) {
      state.PauseTiming();
      h.run_frames(1);
      state.ResumeTiming();
    } else if (which == Case::every_gauge) {
      h.tokens().set(0x3, h.tokens().get(0x3) == 12.0 ? 23.0 : 12.0);  // the hours of the host's clock
    }
    draw(*renderer, h, every_window);
  }
  state.SetLabel(bitmaps.stand_ins() ? "stand-in bitmaps" : "module bitmaps");
  state.counters["gauges"] = static_cast<double>(h.placements().size());
  if (which == Case::after_frame || which == Case::every_gauge) {
    state.counters["redrawn/iter"] =
        static_cast<double>(renderer->gauges_drawn() - drawn_before) / static_cast<double>(state.iterations());
  }
}

void every_case(benchmark::internal::Benchmark* b) {
  b->ArgName("case")->Unit(benchmark::kMillisecond);
  for (const Case c : {Case::first_draw, Case::after_frame, Case::unchanged, Case::every_gauge}) {
    b->Arg(static_cast<int>(c));
  }
}

void BM_MainPanel(benchmark::State& state) {
  host::Host h(TARNOPEL_MODULE_FILE);
  draw_panels(state, h, false, static_cast<Case>(state.range(0)));
}
BENCHMARK(BM_MainPanel)->Apply(every_case);

// Every window of the cockpit's configuration open at once.
void BM_PanelConfigWindows(benchmark::State& state) {
  host::Host h(TARNOPEL_MODULE_FILE);
  h.set_panel(host::PanelConfig::load(std::string(TARNOPEL_SOURCE_DIR) + "/examples/panel.cfg"));
  h.start();
  for (const host::WindowState& w : h.windows()) h.open_window(w.ident);
  draw_panels(state, h, true, static_cast<Case>(state.range(0)));
}
BENCHMARK(BM_PanelConfigWindows)->Apply(every_case);

}  // namespace

BENCHMARK_MAIN();
