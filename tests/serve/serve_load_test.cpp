// The browser cockpit under load: 20 pages at once, most watching (the event stream and every
// picture it names), some that stop reading and some that come and go, against the cockpit of
// examples/panel.cfg after an easy start with every window open (the engines spooling up move
// the most gauges). The cockpit must keep its 18 frames a second with 1 page and with 20, and
// every stream must end once its page has gone.
//
// TARNOPEL_SERVE_LOAD_SECONDS sets how long each run is measured (default 4).

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ostream>

#include "tests/serve/page_client.h"
#include "tests/serve/served_cockpit.h"

namespace {

double load_seconds() {
  const char* text = std::getenv("TARNOPEL_SERVE_LOAD_SECONDS");
  const double seconds = text != nullptr ? std::atof(text) : 0.0;
  return seconds > 0.0 ? seconds : 4.0;
}

struct PageMix {
  const char* what;
  int watching, stalled, vanishing;
};

void PrintTo(const PageMix& mix, std::ostream* os) { *os << mix.what; }

class ServeLoad : public ::testing::TestWithParam<PageMix> {};

TEST_P(ServeLoad, KeepsEighteenFramesASecond) {
  const PageMix& mix = GetParam();
  serve_test::ServedCockpit c(panelsim::StartKind::easy);
  // Every window open, once the start-up configuration has closed the ones it opened.
  while (c.field("startup_sequence_step") != 11) c.run_frames(1);
  c.on_cockpit([](panelsim::CockpitEngine& e) {
    for (const panelsim::LayoutWindow& w : e.layout().windows) e.set_window_open(w.ident, true);
    return true;
  });
  const serve_test::LoadFigures f =
      serve_test::run_pages(*c.cockpit, c.port, mix.watching, mix.stalled, mix.vanishing, load_seconds());
  std::printf(
      "%s: %.2f frames/s over %.1f s (%llu late ticks); a watching page: %.0f bytes/s (events %.0f), %.1f pictures/s, "
      "events %.1f ms after their tick (most %.1f); the cockpit thread: tick %.3f ms (most %.3f), drawing %.3f ms "
      "(most %.3f), %.1f pictures a tick; PNGs on the server's threads: %llu, %.3f ms each\n",
      mix.what, f.frame_rate, f.seconds, static_cast<unsigned long long>(f.late_ticks), f.bytes_per_page,
      f.event_bytes_per_page, f.pictures_per_page, f.delay_mean_ms, f.delay_max_ms, f.tick_ms_mean, f.tick_ms_max,
      f.draw_ms_mean, f.draw_ms_max, f.pictures_per_tick, static_cast<unsigned long long>(f.pngs), f.png_ms_mean);
  EXPECT_GE(f.frame_rate, 17.5);
  EXPECT_GT(f.pictures_per_page, 1.0) << "the watching pages got the pictures that changed";
  EXPECT_EQ(f.failed_pictures, 0.0);
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (c.server->streams() != 0 && std::chrono::steady_clock::now() < limit) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_EQ(c.server->streams(), 0u) << "every page gone, every stream ended";
}

INSTANTIATE_TEST_SUITE_P(Pages, ServeLoad,
                         ::testing::Values(PageMix{"1 page", 1, 0, 0}, PageMix{"20 pages", 14, 3, 3}),
                         [](const ::testing::TestParamInfo<PageMix>& info) {
                           return std::to_string(info.param.watching + info.param.stalled + info.param.vanishing) +
                                  "_pages";
                         });

}  // namespace
