// The flight director through a freshly loaded module, with the host's aircraft model off: the
// mode selector fd_frs_vx (drum, lever, HEADING push-button, pitch wheels, its images by day and
// by night) and the computer that runs in fdadi_vx's callback (drift correction, approach and
// flare vertical speeds, glide-slope target and capture, pitch commands, heading and navigation
// laws with their capture bands, power, modes, bar followers and limits, the values at load).
// Each test sets the host tokens and the shared fields the computer reads itself; the approach
// as a sequence is in tests/scenarios/fd_*.scn.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>

#include "tests/cockpit.h"

namespace {

constexpr uint32_t ticks = 0x1;
constexpr uint32_t airspeed = 0x3d;
constexpr uint32_t vertical_speed = 0x41;  // 1/256 m/s
constexpr uint32_t radio_height = 0x266;   // metres
constexpr uint32_t gs_deviation = 0x29;
constexpr uint32_t gs_valid = 0x2c;
constexpr uint32_t course_deviation = 0x28;
constexpr uint32_t nav_signal = 0x31;
constexpr uint32_t course = 0x2d;
constexpr uint32_t heading = 0x54;
constexpr uint32_t bank = 0x50;
constexpr uint32_t pitch = 0x4e;
constexpr uint32_t velocity_along = 0x227;
constexpr uint32_t velocity_across = 0x228;

constexpr const char* selector = "fd_frs_vx";
constexpr const char* director = "fdadi_vx";

// The selector's boxes, by what they do.
constexpr PIXPOINT drum_up{60, 10}, drum_down{60, 40};
constexpr PIXPOINT lever_left{35, 20}, lever_right{95, 20};
constexpr PIXPOINT heading_button{65, 75};
constexpr PIXPOINT left_wheel_top{10, 10}, right_wheel_top{120, 46}, left_wheel_bottom{3, 47},
    right_wheel_bottom{131, 93};

struct Cockpit : tarnopel_test::Cockpit {
  explicit Cockpit(std::initializer_list<std::string_view> gauges = {director, selector})
      : tarnopel_test::Cockpit(gauges) {}

  // The director's supplies: AC phase A and the TADG supply.
  void power(bool on) {
    set("ac_phase_a_powered", on);
    set("tadg_supply_on", on);
  }
  void click(PIXPOINT at) { tarnopel_test::Cockpit::click(selector, at); }
  void selector_state(int position, int lever, int heading_engaged) {
    set("fd_mode_selector", position);
    set("fd_lever_position", lever);
    set("fd_heading_engaged", heading_engaged);
  }
  // An ILS tuned (full scale 99), no drift: the navigation laws steer on the course itself.
  void localizer(double course_deg, double deviation) {
    set("nav1_code_localizer", 1);
    token(course, course_deg);
    token(course_deviation, deviation);
  }
};

// =============================================================================================
// Mode selector

TEST(ModeSelector, DrumStepsOnePositionAClick) {
  struct Case {
    int position, lever, heading;
    PIXPOINT box;
    int position_after, lever_after, heading_after;
  };
  const Case cases[] = {
      // up
      {1, 0, 1, drum_up, 1, 0, 1},
      {2, 1, 1, drum_up, 1, 1, 0},
      {3, 2, 1, drum_up, 2, 0, 1},
      {4, 0, 1, drum_up, 6, 0, 1},
      {5, 0, 1, drum_up, 2, 2, 1},
      {6, 0, 1, drum_up, 2, 1, 1},
      {7, 1, 1, drum_up, 7, 1, 1},
      // down
      {1, 2, 1, drum_down, 2, 0, 1},
      {2, 1, 1, drum_down, 6, 1, 1},
      {2, 2, 1, drum_down, 5, 2, 1},
      {2, 0, 1, drum_down, 3, 0, 1},
      {3, 0, 1, drum_down, 4, 0, 0},
      {4, 1, 1, drum_down, 4, 1, 1},
      {5, 2, 1, drum_down, 4, 2, 1},
      {6, 1, 1, drum_down, 4, 1, 1},
      {0, 0, 1, drum_down, 0, 0, 1},
      // the lower part of the drum-down area covers the top of the HEADING push-button
      {3, 0, 0, PIXPOINT{60, 58}, 4, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "position " << c.position << " lever " << c.lever << " heading " << c.heading
                                    << (c.box.y == drum_up.y ? ", up" : ", down"));
    Cockpit k;
    k.selector_state(c.position, c.lever, c.heading);
    k.click(c.box);
    EXPECT_EQ(k.get("fd_mode_selector"), c.position_after);
    EXPECT_EQ(k.get("fd_lever_position"), c.lever_after);
    EXPECT_EQ(k.get("fd_heading_engaged"), c.heading_after);
  }
}

TEST(ModeSelector, LeverMovesTheSenseAndDropsHeading) {
  struct Case {
    int position, lever;
    PIXPOINT box;
    int position_after, lever_after, heading_after;
  };
  const Case cases[] = {
      {3, 0, lever_left, 5, 0, 0},  {3, 0, lever_right, 6, 0, 0},
      {5, 2, lever_left, 5, 2, 1},  // at its stop: no change at all
      {5, 2, lever_right, 3, 2, 0}, {6, 1, lever_left, 3, 1, 0},
      {6, 1, lever_right, 6, 1, 1},                                // at its stop
      {2, 1, lever_left, 2, 0, 0},  {2, 1, lever_right, 2, 1, 0},  // stays right, HEADING dropped
      {2, 2, lever_left, 2, 2, 0},  {2, 2, lever_right, 2, 0, 0},
      {2, 0, lever_left, 2, 2, 0},  {2, 0, lever_right, 2, 1, 0},
      {2, 3, lever_left, 2, 3, 1},  {1, 0, lever_left, 1, 0, 1},
      {1, 0, lever_right, 1, 0, 1}, {4, 1, lever_left, 4, 1, 1},
      {4, 1, lever_right, 4, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "position " << c.position << " lever " << c.lever
                                    << (c.box.x == lever_left.x ? ", left" : ", right"));
    Cockpit k;
    k.selector_state(c.position, c.lever, 1);
    k.click(c.box);
    EXPECT_EQ(k.get("fd_mode_selector"), c.position_after);
    EXPECT_EQ(k.get("fd_lever_position"), c.lever_after);
    EXPECT_EQ(k.get("fd_heading_engaged"), c.heading_after);
  }
}

TEST(ModeSelector, LeverRightFromLeftReturnsToCentreThenGoesRight) {
  Cockpit k;
  k.selector_state(5, 2, 0);
  k.click(lever_right);
  EXPECT_EQ(k.get("fd_mode_selector"), 3);
  k.click(lever_right);
  EXPECT_EQ(k.get("fd_mode_selector"), 6);
}

TEST(ModeSelector, HeadingPushButtonWorksInAltHoldAndIlsVorCentreOnly) {
  for (int position = 1; position <= 6; ++position) {
    SCOPED_TRACE(testing::Message() << "position " << position);
    Cockpit k;
    k.selector_state(position, 0, 0);
    k.click(heading_button);
    const bool works = position == 2 || position == 3;
    EXPECT_EQ(k.get("fd_heading_engaged"), works ? 1 : 0);
    k.click(PIXPOINT{81, 82});  // the far corner of the push-button
    EXPECT_EQ(k.get("fd_heading_engaged"), 0);
    EXPECT_EQ(k.get("fd_mode_selector"), position);
  }
}

TEST(ModeSelector, WheelsStepTheWholeDegreesAndStopAtTwentyThree) {
  struct Case {
    double before;
    PIXPOINT box;
    double after;
  };
  const Case cases[] = {
      {0, left_wheel_top, -1},      {0, right_wheel_top, -1},     {-22, left_wheel_top, -23},
      {-23, right_wheel_top, -23},  {-22.5, left_wheel_top, -23}, {-30, left_wheel_top, -23},
      {0, left_wheel_bottom, 1},    {0, right_wheel_bottom, 1},   {22, left_wheel_bottom, 23},
      {23, right_wheel_bottom, 23}, {30, left_wheel_bottom, 23},  {-30, right_wheel_bottom, -29},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.before << " at " << c.box.x << "," << c.box.y);
    Cockpit k;
    k.set("fd_pitch_wheel", c.before);
    k.click(c.box);
    EXPECT_EQ(k.get("fd_pitch_wheel"), c.after);
    EXPECT_EQ(k.get("fd_wheel_image_phase"), 1) << "the wheels turn even at their stops";
    k.click(c.box);
    EXPECT_EQ(k.get("fd_wheel_image_phase"), 0);
  }
  Cockpit k;
  EXPECT_FALSE(k.tarnopel_test::Cockpit::click(selector, 29, 10)) << "between the left wheel and the lever";
  EXPECT_FALSE(k.tarnopel_test::Cockpit::click(selector, 3, 94)) << "below the wheel";
}

// The selector in use, held and clicked; it neither sounds nor sends the host anything. The
// sounds are loaded by toggle_pan_start, which also keeps the host's controls in step with the
// hydraulics every frame: its own key events are left out of the count.
void work_the_selector(Cockpit& k) {
  k.host().hold(k.index(selector), left_wheel_top, 30);
  EXPECT_EQ(k.get("fd_pitch_wheel"), -23);
  EXPECT_EQ(k.get("fd_wheel_image_phase"), 0) << "30 steps";
  k.host().hold(k.index(selector), right_wheel_bottom, 5);
  EXPECT_EQ(k.get("fd_pitch_wheel"), -18);
  k.host().hold(k.index(selector), drum_up, 5);
  EXPECT_EQ(k.get("fd_mode_selector"), 2) << "the drum takes one step a click, not a repeat";
  for (PIXPOINT at : {drum_down, lever_left, lever_right, heading_button}) k.click(at);
  EXPECT_EQ(k.get("fd_mode_selector"), 3);
  EXPECT_EQ(k.get("fd_heading_engaged"), 1);
}

TEST(ModeSelector, WheelHeldRepeatsAndNothingSoundsOrGoesToTheHost) {
  {
    Cockpit k{director, selector, "toggle_pan_start"};
    k.frames();
    ASSERT_TRUE(k.host().sound("CLICK").loaded()) << "a click would be heard";
    k.clear();
    work_the_selector(k);
    EXPECT_EQ(k.host().sound("CLICK").buffer.plays, 0u);
  }
  Cockpit k;
  work_the_selector(k);
  EXPECT_TRUE(k.host().key_events().empty());
}

TEST(ModeSelector, DrumImageByDayAndByNight) {
  struct Case {
    int position, lever;
    int day, night;
  };
  const Case cases[] = {
      {1, 0, 6, 19}, {2, 1, 12, 25}, {2, 2, 11, 24}, {2, 0, 5, 18}, {2, 3, 5, 18},
      {3, 0, 1, 14}, {4, 1, 4, 17},  {5, 2, 3, 16},  {6, 1, 2, 15}, {0, 0, 2, 15},
  };
  const int drums[] = {1, 2, 3, 4, 5, 6, 11, 12, 14, 15, 16, 17, 18, 19, 24, 25};
  for (const Case& c : cases) {
    for (int night : {0, 1, 2}) {
      SCOPED_TRACE(testing::Message() << "position " << c.position << " lever " << c.lever << " night " << night);
      Cockpit k{selector};
      k.selector_state(c.position, c.lever, 0);
      k.set("panel_night_lighting_on", night);
      k.frames();
      const int image = night == 1 ? c.night : c.day;
      for (int d : drums) EXPECT_EQ(k.shown(selector, d), d == image) << "drum image " << d;
      EXPECT_EQ(k.shown(selector, 13), night == 1) << "night panel";
      EXPECT_TRUE(k.shown(selector, 0)) << "the day panel stays under the night one";
    }
  }
}

TEST(ModeSelector, WheelImagesByPhaseByDayAndByNight) {
  struct Case {
    int phase, night;
    int left, right;
  };
  const Case cases[] = {{0, 0, 7, 9}, {1, 0, 8, 10}, {0, 1, 20, 22}, {1, 1, 21, 23}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "phase " << c.phase << " night " << c.night);
    Cockpit k{selector};
    k.set("panel_night_lighting_on", c.night);
    if (c.phase == 1) k.click(left_wheel_top);
    k.frames();
    for (int d : {7, 8, 9, 10, 20, 21, 22, 23}) EXPECT_EQ(k.shown(selector, d), d == c.left || d == c.right) << d;
  }
}

TEST(ModeSelector, ImagesAtLoad) {
  Cockpit k{selector};
  k.frames();
  for (int d = 0; d <= 25; ++d) EXPECT_EQ(k.shown(selector, d), d == 0 || d == 1 || d == 7 || d == 9) << d;
  EXPECT_EQ(k.host().gauge(k.index(selector)).mouse_rect[1].rect_type, static_cast<uint32_t>(MOUSE_RECT_CHILD))
      << "no tooltip";
}

}  // namespace
