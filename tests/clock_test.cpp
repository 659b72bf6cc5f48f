// The pilots' clock, montre_vx, through a freshly loaded module with the aircraft model off: the
// hour hand, the chronograph, the bezel and the setting knob; and the host's clock of the day
// that the knob sets.

#include <gtest/gtest.h>

#include <cmath>

#include "host/host_clock.h"
#include "host/token_store.h"
#include "tests/cockpit.h"

namespace {

constexpr uint32_t hours = 0x3;
constexpr uint32_t minutes = 0x4;
constexpr uint32_t seconds = 0x25c;

// Box centres of the clock.
constexpr PIXPOINT bezel_down{30, 100}, bezel_up{220, 100};
constexpr PIXPOINT reset{40, 230}, start_stop{125, 260}, knob{215, 230};
constexpr PIXPOINT hours_down{85, 245}, hours_up{165, 245}, minutes_down{85, 280}, minutes_up{165, 280};

struct Clock : tarnopel_test::Cockpit {
  Clock() : tarnopel_test::Cockpit({"montre_vx"}) {}
  // Runs frames with the host's seconds count at `s` each frame, then `s + 1/18` ...
  void frame_at(double s) {
    host().tokens().set(seconds, s - 1.0 / 18.0);  // the frame's clock adds its 1/18 s
    frames(1);
  }
  double get(std::string_view name) const {
    return tarnopel_test::Cockpit::get(std::string("montre_vx.") + std::string(name));
  }
  double angle(int depth) const { return element("montre_vx", depth).needle_angle; }
};

TEST(Clock, HourHand) {
  struct Case {
    double h, m, value;
  } cases[] = {{13, 30, 1.5}, {0, 15, 0.25}, {12, 0, 0.0}, {11, 59, 11 + 59.0 / 60}, {23, 30, 11.5}};
  for (const Case& k : cases) {
    Clock c;
    c.token(hours, k.h);
    c.token(minutes, k.m);
    c.frames(1);
    EXPECT_DOUBLE_EQ(c.get("clock_hour_value"), k.value) << k.h << ":" << k.m;
  }
}

// The hands go round past the last figure: half past eleven is half way between XI and XII, and
// 57 minutes lies between the 55 and the 0 marks.
TEST(Clock, HandsTurnOnPastTheLastFigure) {
  Clock c;
  c.token(hours, 11);
  c.token(minutes, 57);
  c.frames(1);
  const double hour_angle = c.angle(7), minute_angle = c.angle(8);
  EXPECT_GT(hour_angle, 330.0 + 10.0);
  EXPECT_LT(hour_angle, 360.0);
  EXPECT_GT(minute_angle, 336.0);
  EXPECT_LT(minute_angle, 360.0);
}

TEST(Clock, ChronographRunsStopsAndResets) {
  Clock c;
  c.frame_at(100.0);
  EXPECT_TRUE(c.click("montre_vx", start_stop));
  c.frame_at(100.5);  // running: the reference is taken
  EXPECT_EQ(c.get("chrono_reference_s"), 100);
  c.frame_at(112.2);
  EXPECT_EQ(c.get("chrono_seconds"), 12);
  // Stopped, the seconds hand holds while the host's seconds go on.
  c.click("montre_vx", start_stop);
  c.frame_at(130.0);
  c.frame_at(150.0);
  EXPECT_EQ(c.get("chrono_seconds"), 12);
  // Started again, it goes on from 12.
  c.click("montre_vx", start_stop);
  c.frame_at(151.0);
  EXPECT_EQ(c.get("chrono_seconds"), 13);
  // A full minute: the counter steps and the seconds start again.
  c.frame_at(198.0);
  EXPECT_EQ(c.get("chrono_seconds"), 60);
  c.frame_at(198.1);
  EXPECT_EQ(c.get("chrono_minutes"), 1);
  EXPECT_EQ(c.get("chrono_seconds"), 0);
  // Reset while running restarts from 0.
  c.click("montre_vx", reset);
  c.frame_at(199.0);
  EXPECT_EQ(c.get("chrono_seconds"), 0);
  EXPECT_EQ(c.get("chrono_minutes"), 0);
  EXPECT_EQ(c.get("chrono_reset_request"), 0);
  c.frame_at(199.5);
  EXPECT_EQ(c.get("chrono_reference_s"), 199);
  c.frame_at(209.9);
  EXPECT_EQ(c.get("chrono_seconds"), 10);
}

TEST(Clock, ChronographMinutesAfterFifteenGoToZero) {
  Clock c;
  c.set("montre_vx.chrono_running", 1);
  c.set("montre_vx.chrono_reference_s", 40);
  c.set("montre_vx.chrono_minutes", 15);
  c.frame_at(100.0);
  EXPECT_EQ(c.get("chrono_seconds"), 60);
  c.frame_at(100.1);
  EXPECT_EQ(c.get("chrono_minutes"), 0);
  c.set("montre_vx.chrono_minutes", 14);
  c.set("montre_vx.chrono_seconds", 60);
  c.frame_at(100.2);
  EXPECT_EQ(c.get("chrono_minutes"), 15);
}

TEST(Clock, BezelWrapsBothWays) {
  Clock c;
  c.click("montre_vx", bezel_down);
  EXPECT_EQ(c.get("clock_bezel_angle"), 354);
  c.click("montre_vx", bezel_up);
  EXPECT_EQ(c.get("clock_bezel_angle"), 0);
  // Held, it steps once a frame.
  c.host().hold(c.index("montre_vx"), bezel_up, 5);
  EXPECT_EQ(c.get("clock_bezel_angle"), 30);
  c.frames(1);
  EXPECT_EQ(c.element("montre_vx", 5).value[2], 30);
}

TEST(Clock, SettingKeysOnlyWithTheKnobPulled) {
  Clock c;
  for (PIXPOINT p : {hours_down, hours_up, minutes_down, minutes_up}) c.click("montre_vx", p);
  EXPECT_TRUE(c.host().key_events().empty());
  c.click("montre_vx", knob);
  c.frames(1);
  EXPECT_FALSE(c.shown("montre_vx", 3));
  EXPECT_TRUE(c.shown("montre_vx", 4));
  c.click("montre_vx", hours_down);
  c.click("montre_vx", hours_up);
  c.click("montre_vx", minutes_down);
  c.click("montre_vx", minutes_up);
  EXPECT_EQ(c.keys(0x10079), 1);
  EXPECT_EQ(c.keys(0x1007a), 1);
  EXPECT_EQ(c.keys(0x1007b), 1);
  EXPECT_EQ(c.keys(0x1007c), 1);
  c.host().hold(c.index("montre_vx"), minutes_up, 4);
  EXPECT_EQ(c.keys(0x1007c), 5);
}

// --- The host's clock -----------------------------------------------------------------------

struct HostClock {
  host::HostClock clock;
  host::TokenStore tokens;
  HostClock() { clock.park(tokens); }
};

TEST(HostClock, RunsFromEightWithTheFrames) {
  HostClock c;
  EXPECT_EQ(c.tokens.get(hours), 8);
  EXPECT_EQ(c.tokens.get(minutes), 0);
  for (int i = 0; i < 18 * 60; ++i) c.clock.step(c.tokens);
  EXPECT_EQ(c.tokens.get(minutes), 1);
  EXPECT_NEAR(c.tokens.get(host::HostClock::seconds_of_day_token), 8 * 3600 + 60, 1e-6);
}

TEST(HostClock, AScenarioSetsTheTimeAndItRunsOnFromThere) {
  HostClock c;
  c.tokens.set(hours, 23);
  c.tokens.set(minutes, 59);
  c.clock.step(c.tokens);
  EXPECT_EQ(c.tokens.get(hours), 23);
  EXPECT_EQ(c.tokens.get(minutes), 59);
  for (int i = 0; i < 18 * 60; ++i) c.clock.step(c.tokens);
  EXPECT_EQ(c.tokens.get(hours), 0);  // past midnight
  EXPECT_EQ(c.tokens.get(minutes), 0);
}

TEST(HostClock, SettingEventsStepHoursAndMinutesAroundTheDay) {
  HostClock c;
  c.tokens.set(hours, 0);
  c.tokens.set(minutes, 0);
  EXPECT_TRUE(c.clock.apply(0x10079, c.tokens));
  EXPECT_EQ(c.tokens.get(hours), 23);
  EXPECT_TRUE(c.clock.apply(0x1007c, c.tokens));
  EXPECT_EQ(c.tokens.get(minutes), 1);
  EXPECT_TRUE(c.clock.apply(0x1007b, c.tokens));
  EXPECT_TRUE(c.clock.apply(0x1007b, c.tokens));
  EXPECT_EQ(c.tokens.get(hours), 22);
  EXPECT_EQ(c.tokens.get(minutes), 59);
  EXPECT_TRUE(c.clock.apply(0x1007a, c.tokens));
  EXPECT_EQ(c.tokens.get(hours), 23);
  EXPECT_FALSE(c.clock.apply(0x10080, c.tokens));
}

}  // namespace
