// The cockpit's panel configuration, examples/panel.cfg, keeps the aircraft running whatever
// windows are open. A gauge on a closed window gets no frames, so the gauges that run the systems
// are on the main panel; here each pilot's flight of tests/pilot_flights.h (a cold start by the
// switches and a climb on the autopilot, the easy start and a climb, the easy start and an
// engine fire with failures from the failures page) is flown twice, once with every window open
// before every frame and once with every window but the main panel closed before every frame
// (opened only for a click on one of its gauges, between frames), and what the rest of the
// simulator sees of the aircraft after every frame is compared: the shared aircraft state, the
// host's tokens, the module's key events, the named variables and the sounds.
//
// The one thing allowed to differ is the gear indicator's: shown, it brings up the doors
// indicator while the gear is near either end of its travel, and steps the gear/doors cycle to
// the doors; with its window closed it does not. That is tested on its own below.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <exception>
#include <set>
#include <string>
#include <vector>

#include "host/panel_config.h"
#include "tests/pilot_flights.h"
#include "tests/pilot_session.h"

namespace {

using tarnopel_test::FlightComparison;
using tarnopel_test::FlightRecord;
using tarnopel_test::Session;
using tarnopel_test::Windows;
namespace flights = tarnopel_test::flights;

const std::string cockpit_file = std::string(TARNOPEL_SOURCE_DIR) + "/examples/panel.cfg";

constexpr uint32_t doors_indicator = 10150;

bool opens_doors_indicator(const host::KeyEvent& e) { return e.id == KEY_PANEL_OPEN && e.value == doors_indicator; }

// The gear indicator's own doing: the doors indicator opened, and the cycle that remembers it.
const std::set<std::string> gear_indicator_fields = {"geardoors_panel_cycle"};

class PanelSystems : public ::testing::TestWithParam<flights::Flight> {};

// Flies the flight with every window open, then with only the main panel, comparing each frame.
// The first difference, or how the second flight failed to fly; empty when all went alike.
std::string difference_with_only_the_main_panel(const host::PanelConfig& panel, void (*fly)(Session&)) {
  Session all_open(panel, Windows::all_open);
  const FlightRecord record = tarnopel_test::record_flight(all_open, fly);
  Session main_only(panel, Windows::only_the_main);
  FlightComparison comparison(record, gear_indicator_fields, opens_doors_indicator);
  main_only.on_frame([&](Session& s) { comparison.compare(s); });
  std::string failed;
  try {
    fly(main_only);
  } catch (const std::exception& e) {
    failed = e.what();
  }
  if (comparison.first_difference()) return *comparison.first_difference() + (failed.empty() ? "" : "; then " + failed);
  if (!failed.empty()) return failed;
  if (comparison.frames() != record.frames.size()) return "the flights ran different numbers of frames";
  return "";
}

TEST_P(PanelSystems, TheAircraftIsTheSameWithOnlyTheMainPanelOpen) {
  const host::PanelConfig panel = host::PanelConfig::load(cockpit_file);
  EXPECT_EQ(difference_with_only_the_main_panel(panel, GetParam().fly), "");
}

INSTANTIATE_TEST_SUITE_P(Flights, PanelSystems, ::testing::ValuesIn(flights::all),
                         [](const ::testing::TestParamInfo<flights::Flight>& info) {
                           std::string name;
                           for (char c : info.param.name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

// The comparison sees a working gauge put on a window: the cockpit temperature controller on the
// Upper2 panel, the zone temperatures stand still while the panel is closed.
TEST(PanelSystemsCheck, FindsAWorkingGaugeOnAWindow) {
  host::PanelConfig panel = host::PanelConfig::load(cockpit_file);
  for (host::PanelPlacement& p : panel.placements)
    if (p.gauge == "aircondtemp_ctrl_vx") p.window = 10110;
  const std::string found = difference_with_only_the_main_panel(panel, flights::all[1].fly);
  EXPECT_NE(found.find("zone_temp_c"), std::string::npos) << found;
}

// The start-up configuration opens every window for the first frames, the doors indicator
// among them, whichever windows the pilot keeps open afterwards.
size_t doors_openings_after(const std::vector<host::KeyEvent>& keys, uint64_t frame) {
  size_t n = 0;
  for (const host::KeyEvent& e : keys) n += opens_doors_indicator(e) && e.frame > frame ? 1 : 0;
  return n;
}

TEST(PanelSystemsGearIndicator, BringsUpTheDoorsIndicatorOnlyWhileItIsShown) {
  const host::PanelConfig panel = host::PanelConfig::load(cockpit_file);
  uint64_t started = 0;
  auto easy_start_and_climb = [&](Session& s) {
    flights::easy_start(s);
    started = s.host().frame();
    flights::before_take_off(s);
    flights::take_off_and_climb(s);
  };
  Session all_open(panel, Windows::all_open);
  ASSERT_NO_THROW(easy_start_and_climb(all_open));
  const uint64_t started_open = started;
  Session main_only(panel, Windows::only_the_main);
  ASSERT_NO_THROW(easy_start_and_climb(main_only));

  // The gear came up through the climb: shown, the indicator brought up the doors as it passed
  // the ends of its travel, and left the cycle at the doors.
  EXPECT_GT(doors_openings_after(all_open.host().key_events(), started_open), 0u);
  EXPECT_EQ(all_open.state("geardoors_panel_cycle"), 2);
  EXPECT_EQ(doors_openings_after(main_only.host().key_events(), started), 0u);
  EXPECT_EQ(main_only.state("geardoors_panel_cycle"), 0);
}

// What the issue asked for, as the user sees it: the easy start chosen on the load panel and
// the windows left closed, the engines are started and the network is on board.
TEST(PanelSystemsEasyStart, RunsToTheEndWithOnlyTheMainPanelOpen) {
  Session s(host::PanelConfig::load(cockpit_file), Windows::only_the_main);
  ASSERT_NO_THROW(flights::easy_start(s));
  for (const host::WindowState& w : s.host().windows()) EXPECT_EQ(w.open, w.always_open) << w.ident;
  EXPECT_EQ(s.state("failures_vx.fail_sel_easy_start"), 0);
  EXPECT_EQ(s.state("ground_power_connected"), 0);
  EXPECT_EQ(s.state("hyd_press_green"), 2500);
  EXPECT_EQ(s.state("hyd_press_blue"), 2500);
}

}  // namespace
