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

// Host token numbers, passed to token() to set what the gauges read from the simulator. The tick
// count moves on by one a frame, so a test that sets it to 100 has its next frame run at 101.
constexpr uint32_t ticks = 0x1;
constexpr uint32_t airspeed = 0x3d;
// A raw value times 3.281 * 60 / 256 gives feet per minute, so -975.36 raw is about -750. The sign
// is negative in a descent.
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
// The lever boxes share y and differ in x, while the drum boxes share x and differ in y. The trace
// messages below tell the direction of a click from that one coordinate, so moving a box must keep
// the two values apart.
constexpr PIXPOINT lever_left{35, 20}, lever_right{95, 20};
constexpr PIXPOINT heading_button{65, 75};
constexpr PIXPOINT left_wheel_top{10, 10}, right_wheel_top{120, 46}, left_wheel_bottom{3, 47},
    right_wheel_bottom{131, 93};

// Adds the settings shared by these tests to the common test cockpit. Timers, follower states and
// bar positions carry over from one frame to the next, so a table test that changes them builds a
// fresh cockpit for each row.
struct Cockpit : tarnopel_test::Cockpit {
  // The selector writes the shared fields and the director reads them, but the director also
  // writes the lever field. A test that must keep the lever exactly as set loads the selector
  // alone.
  explicit Cockpit(std::initializer_list<std::string_view> gauges = {director, selector})
      : tarnopel_test::Cockpit(gauges) {}

  // The director's supplies: AC phase A and the TADG supply.
  void power(bool on) {
    set("ac_phase_a_powered", on);
    set("tadg_supply_on", on);
  }
  // This hides the base class overloads of click, so a test that needs bare coordinates or the
  // returned hit result has to call the base by its qualified name.
  void click(PIXPOINT at) { tarnopel_test::Cockpit::click(selector, at); }
  // Positions are 1 GO AROUND, 2 ALT HOLD, 3 ILS-VOR centre, 4 APPROACH, 5 ILS-VOR left and 6
  // ILS-VOR right; the lever is 0 centre, 1 right, 2 left. The fields are written directly, past
  // the mouse areas, so a test can also set values outside these codes, such as position 7 or
  // lever 3.
  void selector_state(int position, int lever, int heading_engaged) {
    set("fd_mode_selector", position);
    set("fd_lever_position", lever);
    set("fd_heading_engaged", heading_engaged);
  }
  // An ILS tuned (full scale 99), no drift: the navigation laws steer on the course itself.
  void localizer(double course_deg, double deviation) {
    set("nav1_code_localizer", 1);
    // A deviation of 50 lies between the first band (33) and full scale (99), which gives a 20
    // degree intercept: course 100 becomes a target heading of 120. The signal strength is not set
    // here, so a test of the steering flag sets nav_signal itself.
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
  // The drum runs 1, 2, then 3, 5 or 6, then 4. Going down from ALT HOLD the lever picks the
  // ILS-VOR position: 1 gives 6, 2 gives 5, 0 gives 3. Going up from 5 or 6 the side is stored
  // back in the lever, so 5 becomes position 2 with lever 2. HEADING drops on the steps from 2 to
  // 1 and from 3 to 4, and the ends 1 and 4 hold.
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
    // For the overlap row at y 58 the position tells which area took the click: the drum moves 3
    // to 4, whereas the push-button would have left the position at 3 and engaged HEADING.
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
  // In ILS-VOR the side is held in the position itself, so the lever click moves 3 to 5 or 6 and
  // back and leaves the lever field alone. In ALT HOLD the position stays at 2 and the lever field
  // moves instead. HEADING starts engaged in each row, so a 1 afterwards shows that the click was
  // ignored. Lever 3 is no known setting and is ignored too.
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

// Left and right are two clicks apart, because 5 and 6 both border on 3. The same box is clicked
// twice on one cockpit to show that the second click starts from the centre left by the first.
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
    // Position 3 is the ILS-VOR centre. With the lever to one side (5 or 6) the push-button is
    // dead, just as it is in GO AROUND and APPROACH.
    const bool works = position == 2 || position == 3;
    EXPECT_EQ(k.get("fd_heading_engaged"), works ? 1 : 0);
    // This second click does two jobs: at positions 2 and 3 it shows that the button toggles back
    // off, and that its area reaches this corner. At the other positions the flag was 0 and must
    // stay so.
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
  // The upper halves step down and the lower halves step up, for both wheels. A step checks just
  // the stop it moves towards: -30 stepped down is pulled in to -23, but -30 stepped up becomes
  // -29 and does not jump to -23.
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
    // The phase flips between 0 and 1 at each step, so two clicks bring back the first wheel image
    // even when the wheel angle has not moved.
    k.click(c.box);
    EXPECT_EQ(k.get("fd_wheel_image_phase"), 0);
  }
  // The gaps around the boxes must not count as hits, so the base click is called here for its
  // result. The local click would throw that result away.
  Cockpit k;
  EXPECT_FALSE(k.tarnopel_test::Cockpit::click(selector, 29, 10)) << "between the left wheel and the lever";
  EXPECT_FALSE(k.tarnopel_test::Cockpit::click(selector, 3, 94)) << "below the wheel";
}

// The selector in use, held and clicked; it neither sounds nor sends the host anything. The
// sounds are loaded by toggle_pan_start, which also keeps the host's controls in step with the
// hydraulics every frame: its own key events are left out of the count.
void work_the_selector(Cockpit& k) {
  // From 0 the wheel reaches -23 after 23 steps and the other 7 steps leave it there. The phase
  // still flips 30 times, an even number, and ends at 0.
  k.host().hold(k.index(selector), left_wheel_top, 30);
  EXPECT_EQ(k.get("fd_pitch_wheel"), -23);
  EXPECT_EQ(k.get("fd_wheel_image_phase"), 0) << "30 steps";
  // The right wheel continues from where the left one stopped, since both act on one angle: -23
  // plus 5 is -18.
  k.host().hold(k.index(selector), right_wheel_bottom, 5);
  EXPECT_EQ(k.get("fd_pitch_wheel"), -18);
  k.host().hold(k.index(selector), drum_up, 5);
  EXPECT_EQ(k.get("fd_mode_selector"), 2) << "the drum takes one step a click, not a repeat";
  // From ALT HOLD with the lever centred, the drum goes down to 3, the lever left to 5 and the
  // lever right back to 3. The lever clicks drop HEADING, so the push-button has to come last for
  // the flag to end at 1.
  for (PIXPOINT at : {drum_down, lever_left, lever_right, heading_button}) k.click(at);
  EXPECT_EQ(k.get("fd_mode_selector"), 3);
  EXPECT_EQ(k.get("fd_heading_engaged"), 1);
}

TEST(ModeSelector, WheelHeldRepeatsAndNothingSoundsOrGoesToTheHost) {
  {
    // Silence is checked with the sounds loaded, and the absence of key events on a second cockpit
    // without toggle_pan_start. One cockpit could not show both, as that gauge sends key events of
    // its own.
    Cockpit k{director, selector, "toggle_pan_start"};
    k.frames();
    // Without this check a play count of 0 would also pass when the sound had not been loaded at
    // all.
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
  // Each night image is the day image plus 13, for example 6 and 19. Position 0 falls back to the
  // image of position 6, and an unknown lever value in ALT HOLD falls back to the centred one.
  const Case cases[] = {
      {1, 0, 6, 19}, {2, 1, 12, 25}, {2, 2, 11, 24}, {2, 0, 5, 18}, {2, 3, 5, 18},
      {3, 0, 1, 14}, {4, 1, 4, 17},  {5, 2, 3, 16},  {6, 1, 2, 15}, {0, 0, 2, 15},
  };
  // The numbers left out belong to other parts: 7 to 10 and 20 to 23 are the wheels, 13 is the
  // night panel and 0 the day panel.
  const int drums[] = {1, 2, 3, 4, 5, 6, 11, 12, 14, 15, 16, 17, 18, 19, 24, 25};
  for (const Case& c : cases) {
    // The night images need the lighting flag to be exactly 1. The value 2 is here to show that
    // another non-zero value still gives the day images.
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
  // Both wheels change image together, whichever one is clicked, and the night images are again
  // the day ones plus 13.
  const Case cases[] = {{0, 0, 7, 9}, {1, 0, 8, 10}, {0, 1, 20, 22}, {1, 1, 21, 23}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "phase " << c.phase << " night " << c.night);
    Cockpit k{selector};
    k.set("panel_night_lighting_on", c.night);
    // The phase is reached by a real click rather than by setting the field, so the row covers the
    // path from mouse to image. One step from load turns 0 into 1.
    if (c.phase == 1) k.click(left_wheel_top);
    k.frames();
    for (int d : {7, 8, 9, 10, 20, 21, 22, 23}) EXPECT_EQ(k.shown(selector, d), d == c.left || d == c.right) << d;
  }
}

TEST(ModeSelector, ImagesAtLoad) {
  Cockpit k{selector};
  k.frames();
  // The whole set of images is checked, so that one left visible by mistake is caught. Shown are
  // the day panel (0), the ILS-VOR centre drum (1) and the two wheels in phase 0 (7 and 9).
  for (int d = 0; d <= 25; ++d) EXPECT_EQ(k.shown(selector, d), d == 0 || d == 1 || d == 7 || d == 9) << d;
  EXPECT_EQ(k.host().gauge(k.index(selector)).mouse_rect[1].rect_type, static_cast<uint32_t>(MOUSE_RECT_CHILD))
      << "no tooltip";
}

// =============================================================================================
// Flight director computer: at load

TEST(FlightDirector, ValuesAtLoad) {
  struct Case {
    const char* name;
    double value;
  };
  const Case cases[] = {
      {"fd_approach_vs", -850},
      {"fd_flare_vs_sample_240", -850},
      {"fd_flare_vs_sample_220", -850},
      {"fd_flare_vs_sample_202", -850},
      {"fd_flare_vs_average", -850},
      {"fd_target_vs", -850},
      {"fd_roll_bar_x", 6},
      {"fd_pitch_bar_y", 6},
      // The commands and errors start at 0: a command of 0 is the bar at its centre, where the
      // bars stand at load, and no error is known before the first frame.
      {"fd_heading_error", 0},
      {"fd_heading_roll_command", 0},
      {"fd_nav_heading_error", 0},
      {"fd_nav_roll_command", 0},
      {"fd_pitch_command", 0},
      {"fd_vs_pitch_command", 0},
      {"fd_glideslope_pitch_command", 0},
      {"fd_drift_corrected_course", 0},
      {"fd_glideslope_state", 0},
      {"fd_gs_timer_a", 0},
      {"fd_nav_target_heading", 0},
      {"fd_nav_steering", 0},
      {"fd_nav_full_scale", 0},
      {"fd_roll_state_heading", 0},
      {"fd_pitch_state", 0},
      {"fd_mode_selector", 3},
      {"fd_lever_position", 0},
      {"fd_heading_engaged", 0},
      {"fd_pitch_wheel", 0},
      {"fd_wheel_image_phase", 0},
  };
  // No frame is run before the reads, because the first frame would already replace most of the
  // computed values.
  Cockpit k;
  for (const Case& c : cases) EXPECT_EQ(k.get(c.name), c.value) << c.name;
  // A bar position is (command + 120) / 20, so 20 units of command move the bar by 1 and a command
  // of 0 stands at 6. A law with a command of 0 at load therefore has nothing to move.
  for (const char* command : {"fd_heading_roll_command", "fd_nav_roll_command", "fd_pitch_command"})
    EXPECT_EQ((k.get(command) + 120) / 20, 6) << command << " stands the bar where it is at load";
}

// =============================================================================================
// Flight director computer: the values computed every frame

TEST(FlightDirector, DriftCorrectedCourse) {
  struct Case {
    double along, across, course;
    double corrected;
  };
  // The drift angle is that of the across and along velocities and is taken off the course: 10 and
  // 10 give 45 degrees, so 100 becomes 55. The result is brought back into the circle at both
  // ends: 30 gives -15 and then 345, and 316 with drift of -45 gives 361 and then 1. An across
  // velocity smaller than 1 is ignored, so 0.99 leaves 100 untouched although it would be over 5
  // degrees.
  const Case cases[] = {
      {10, 0, 100, 100},   {10, 0.99, 100, 100}, {10, -0.99, 100, 100}, {0, 0, 100, 100},
      {0, 1, 100, 10},     {10, 10, 100, 55},    {10, 10, 30, 345},     {10, 10, 44, 359},
      {-10, 10, 200, 65},  {-10, 10, 100, 325},  {0, -1, 100, 190},     {0, -1, 300, 30},
      {10, -10, 100, 145}, {10, -10, 316, 1},    {10, -10, 314, 359},   {1e9, 1, 100, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "velocity " << c.along << "," << c.across << " course " << c.course);
    Cockpit k;
    k.token(velocity_along, c.along);
    k.token(velocity_across, c.across);
    k.token(course, c.course);
    k.frames();
    // The tolerance is wider than in the other tests because the angle conversion is not exact: 45
    // degrees of drift on course 100 comes out as about 55.0000007.
    EXPECT_NEAR(k.get("fd_drift_corrected_course"), c.corrected, 1e-5);
  }
}

TEST(FlightDirector, ApproachVerticalSpeedAndFlareSamples) {
  struct Case {
    double height;
    double s240, s220, s202;
  };
  // A sample follows the vertical speed while the aircraft is above its height and freezes at that
  // height or below. At 240 metres the first sample thus keeps its load value of -850 while the
  // other two already read -500.
  const Case cases[] = {
      {241, -500, -500, -500}, {240, -850, -500, -500}, {221, -850, -500, -500},
      {220, -850, -850, -500}, {203, -850, -850, -500}, {202, -850, -850, -850},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "radio height " << c.height);
    Cockpit k;
    k.token(airspeed, 150);
    k.token(radio_height, c.height);
    k.token(vertical_speed, -500);
    k.frames();
    // The value is in raw units: -750 feet per minute times 1.30048 is -975.36.
    EXPECT_NEAR(k.get("fd_approach_vs"), -975.36, 1e-9) << "-750 feet per minute";
    EXPECT_EQ(k.get("fd_flare_vs_sample_240"), c.s240);
    EXPECT_EQ(k.get("fd_flare_vs_sample_220"), c.s220);
    EXPECT_EQ(k.get("fd_flare_vs_sample_202"), c.s202);
    // The average uses the samples of the same frame. At 240 metres it is (-850 - 500 - 500) / 3,
    // about -616.7.
    EXPECT_NEAR(k.get("fd_flare_vs_average"), (c.s240 + c.s220 + c.s202) / 3, 1e-9);
  }
}

TEST(FlightDirector, TargetVerticalSpeedByHeightAndCapture) {
  struct Case {
    double height;
    int state;
    double target;
  };
  const double approach = -975.36;
  const double flare = -700;  // the samples below, held from above 202 metres
  // Above 200 metres the target depends on the glide-slope state: 0 when not armed, the approach
  // descent when armed. From 200 down to just above 21 it is the flare average, and from 21 down
  // the approach descent again, in both ranges whatever the state. The heights stay at or below
  // 202, so the samples set below are frozen and their mean is -700.
  const Case cases[] = {
      {201, 0, 0},      {201, 1, approach}, {200.5, 1, approach}, {200, 0, flare},  {200, 1, flare},
      {21.5, 2, flare}, {21, 0, approach},  {21, 2, approach},    {0, 1, approach},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "radio height " << c.height << " state " << c.state);
    Cockpit k;
    k.token(airspeed, 150);
    k.token(radio_height, c.height);
    k.set("fd_flare_vs_sample_240", -600);
    k.set("fd_flare_vs_sample_220", -700);
    k.set("fd_flare_vs_sample_202", -800);
    // The frame works out the target first and updates the glide-slope state afterwards, so the
    // value set here decides the target of this frame even if the frame then disarms it.
    k.set("fd_glideslope_state", c.state);
    k.set("fd_gs_timer_a", 1e9);  // captured: not yet recomputed
    k.set("fd_gs_timer_b", 1e9);
    k.set("fd_target_vs", -1234);
    k.frames();
    EXPECT_NEAR(k.get("fd_target_vs"), c.state == 2 && c.height > 200 ? -1234 : c.target, 1e-9);
  }
}

// On the captured glide slope the target is recomputed every 20 ticks, by two timers in turn.
TEST(FlightDirector, CapturedGlideSlopeTargetRecomputedEveryTwentyTicks) {
  Cockpit k;
  k.token(airspeed, 150);
  k.token(radio_height, 300);
  // Course and heading agree so that the course counts as ahead. Otherwise the frame would disarm
  // the glide slope and set both timers back to 0.
  k.token(course, 100);
  k.token(heading, 100);
  k.token(gs_valid, 1);
  k.token(gs_deviation, 5);
  k.set("fd_glideslope_state", 2);
  k.token(ticks, 100);  // the next frame sees 101
  k.frames();
  EXPECT_EQ(k.get("fd_gs_timer_a"), 121) << "the first frame only starts timer A";
  EXPECT_EQ(k.get("fd_target_vs"), -850);
  k.frames(19);  // tick 120
  EXPECT_EQ(k.get("fd_target_vs"), -850);
  k.frames();  // 121
  // A deviation of 5 takes 50 off the approach descent, 10 raw units for each unit of deviation.
  // When timer A runs out at 121 it starts timer B for 141, and the done flags show whose turn has
  // just ended.
  EXPECT_NEAR(k.get("fd_target_vs"), -975.36 - 50, 1e-9);
  EXPECT_EQ(k.get("fd_gs_timer_b"), 141);
  EXPECT_EQ(k.get("fd_gs_timer_a_done"), 1);
  EXPECT_EQ(k.get("fd_gs_timer_b_done"), 0);
  // The new deviation arrives just after a recomputation, so 19 frames must pass with the old
  // target before tick 141 picks it up.
  k.token(gs_deviation, 10);
  k.frames(19);  // 140
  EXPECT_NEAR(k.get("fd_target_vs"), -975.36 - 50, 1e-9) << "held between recomputations";
  k.frames();  // 141
  EXPECT_NEAR(k.get("fd_target_vs"), -975.36 - 100, 1e-9);
  EXPECT_EQ(k.get("fd_gs_timer_a"), 161);
  EXPECT_EQ(k.get("fd_gs_timer_a_done"), 0);
  EXPECT_EQ(k.get("fd_gs_timer_b_done"), 1);
  k.token(gs_deviation, -5);
  k.frames(20);  // 161
  EXPECT_NEAR(k.get("fd_target_vs"), -975.36 + 50, 1e-9);
  EXPECT_EQ(k.get("fd_gs_timer_b"), 181);
  EXPECT_EQ(k.get("fd_glideslope_state"), 2);

  k.token(gs_valid, 0);  // the glide slope lost: disarmed, timers stopped
  k.frames();
  EXPECT_EQ(k.get("fd_glideslope_state"), 0);
  EXPECT_EQ(k.get("fd_gs_timer_a"), 0);
  EXPECT_EQ(k.get("fd_gs_timer_b"), 0);
  EXPECT_EQ(k.get("fd_target_vs"), -975.36 + 50) << "state 0 sets the target in the next frame";
  k.frames();
  EXPECT_EQ(k.get("fd_target_vs"), 0);

  // Captured again late in the flight: the first recomputation 20 ticks after the capture, not
  // a recomputation every frame while timers restarted at 0 catch up with the clock.
  k.token(ticks, 100000);
  k.token(gs_valid, 1);
  k.token(gs_deviation, 1);
  // Tick 100001 arms, and tick 100002 captures because the deviation is not negative. That second
  // frame still computed its target from the armed state, hence the plain approach descent without
  // a correction.
  k.frames(2);  // armed, then captured on the beam
  ASSERT_EQ(k.get("fd_glideslope_state"), 2);
  EXPECT_NEAR(k.get("fd_target_vs"), -975.36, 1e-9);
  k.frames();  // 100003: timer A started
  EXPECT_EQ(k.get("fd_gs_timer_a"), 100023);
  k.frames(19);
  EXPECT_NEAR(k.get("fd_target_vs"), -975.36, 1e-9);
  // Tick 100023 is the first one due, and the deviation of 1 now takes 10 off the target.
  k.frames();
  EXPECT_NEAR(k.get("fd_target_vs"), -975.36 - 10, 1e-9);
}

TEST(FlightDirector, GlideSlopeCorrectionByDeviation) {
  struct Case {
    double deviation, target;
  };
  // Inside 15 units either way the correction is 10 per unit, so -14.5 gives -975.36 + 145 =
  // -830.36. At 15 and beyond the target no longer depends on the approach speed: 0 on the
  // negative side and -1500 on the positive side.
  const Case cases[] = {{-20, 0},    {-15, 0},   {-14.5, -975.36 + 145}, {0, -975.36}, {14.5, -975.36 - 145},
                        {15, -1500}, {40, -1500}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "deviation " << c.deviation);
    Cockpit k;
    k.token(airspeed, 150);
    k.token(radio_height, 300);
    k.token(gs_deviation, c.deviation);
    k.set("fd_glideslope_state", 2);
    // A timer of 1 is non-zero and already due, so the first frame recomputes the target. With 0
    // that frame would just start the timer.
    k.set("fd_gs_timer_a", 1);
    k.frames();
    EXPECT_NEAR(k.get("fd_target_vs"), c.target, 1e-9);
  }
}

TEST(FlightDirector, PitchCommandsByMode) {
  struct Case {
    int position;
    double vs, pitch_deg, wheel;
    double command;
  };
  const double fpm_256 = 3.281 * 60;  // 256 raw units
  // ALT HOLD uses the vertical speed in feet per minute divided by 50 and ignores pitch and wheel.
  // GO AROUND is -4 * (pitch + 10): level gives -40, and -15 gives 20. The other positions, 0
  // included, use -4 * (pitch + wheel): in position 5, -4 * (-2 + 23) is -84. The unused inputs
  // are non-zero in several rows so that a mix-up would show.
  const Case cases[] = {
      {2, 256, -5, 7, fpm_256 / 50},
      {2, -512, 0, 0, -2 * fpm_256 / 50},
      {1, 100, -10, 7, 0},
      {1, 0, 0, 0, -40},
      {1, 0, -15, 0, 20},
      {3, 100, -5, 5, 0},
      {3, 0, 0, 5, -20},
      {4, 0, 2, -3, 4},
      {5, 0, -2, 23, -84},
      {6, 0, 0, -23, 92},
      {0, 0, 1, 1, -8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "position " << c.position);
    Cockpit k;
    k.set("fd_mode_selector", c.position);
    k.token(vertical_speed, c.vs);
    k.token(pitch, c.pitch_deg);
    k.set("fd_pitch_wheel", c.wheel);
    k.frames();
    EXPECT_NEAR(k.get("fd_pitch_command"), c.command, 1e-9);
  }
}

// The glide-slope law works on the vertical-speed error in feet per minute: on the target
// descent the command is 0 and the bar centred, while the autopilot flies that same descent.
TEST(FlightDirector, GlideSlopePitchLawCentredOnTheTargetDescent) {
  struct Case {
    double vs;
    double command;
  };
  const double fpm = 3.281 * 60 / 256;
  // The command is the vertical speed minus the target, in feet per minute, divided by 50. Level
  // flight is about 750 above the target and gives 15, and -1300 raw is about 250 below it and
  // gives -5.
  const Case cases[] = {
      {-975.36, 0},
      {0, 975.36 * fpm / 50},                // level: the bar high, about 15 units
      {-1300, -(1300 - 975.36) * fpm / 50},  // too steep: the bar low
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "vertical speed " << c.vs);
    Cockpit k;
    k.token(airspeed, 150);
    k.token(radio_height, 0);  // the target is the approach descent
    k.token(vertical_speed, c.vs);
    k.frames();
    ASSERT_NEAR(k.get("fd_target_vs"), -975.36, 1e-9);
    EXPECT_NEAR(k.get("fd_target_vs") / 1.30048, -750, 1e-9) << "what the autopilot flies";
    EXPECT_NEAR(k.get("fd_vs_pitch_command"), c.command, 1e-9);
  }
}

TEST(FlightDirector, HeadingErrorTheShorterWayWithItsDeadBand) {
  struct Case {
    int bug;
    double heading_deg;
    double error;
  };
  // The error is the bug minus the heading, and up to half a degree either way counts as 0. A raw
  // difference of exactly 180 becomes -180 and one of -180 becomes 180, so the two half-turn rows
  // come out with the sign opposite to plain subtraction.
  const Case cases[] = {
      {100, 100, 0},      {100, 99.5, 0}, {100, 100.5, 0},    {100, 99.4, 0.6},
      {100, 100.6, -0.6}, {10, 350, 20},  {350, 10, -20},     {359, 0, -1},
      {0, 359, 1},        {0, 0.4, 0},    {190, 10, -180},    {20, 200, 180},
      {180, 0, -180},     {0, 180, 180},  {270, 90.5, 179.5}, {100, 279.5, 180.5 - 360},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "bug " << c.bug << " heading " << c.heading_deg);
    Cockpit k;
    k.set("heading_bug_deg", c.bug);
    k.token(heading, c.heading_deg);
    k.frames();
    EXPECT_NEAR(k.get("fd_heading_error"), c.error, 1e-9);
  }
}

// The heading and the navigation laws: the error gives a bank step by bands; beyond the law's
// threshold (3 degrees for heading, 5 for navigation) the roll command is the step plus the bank
// flown, within it the error itself.
struct BankCase {
  double error;
  int step;
  // True when the size of the error is beyond the threshold of the law, false when the command is
  // the error itself.
  bool step_plus_bank;
};

// It is non-zero so that the two forms of the command can be told apart: an error of 16 gives 25 +
// 7 = 32, not 16 or 25.
constexpr double flown_bank = 7;

TEST(FlightDirector, HeadingBankStepsAndRollCommand) {
  // An error above 15 asks for 25 degrees of bank, above 10 for 15, above 5 for 10, above 3 for 5
  // and above 2 for 1. The limits themselves belong to the lower band, which is why 15 gives 15
  // and 3 gives 1. Negative errors mirror this, so -16 gives -25 and a command of -18.
  const BankCase cases[] = {
      {16, 25, true},   {15, 15, true},    {12, 15, true},   {10.5, 15, true}, {10, 10, true}, {5.5, 10, true},
      {5, 5, true},     {3.5, 5, true},    {3, 1, false},    {2.5, 1, false},  {2, 0, false},  {0.4, 0, false},
      {-16, -25, true}, {-15, -15, true},  {-12, -15, true}, {-10, -10, true}, {-5, -5, true}, {-3.5, -5, true},
      {-3, -1, false},  {-2.5, -1, false}, {-2, 0, false},
  };
  for (const BankCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "error " << c.error);
    Cockpit k;
    k.set("heading_bug_deg", 180);
    // The heading is derived from the wanted error, so that bug minus heading gives it back: an
    // error of 16 needs a heading of 164.
    k.token(heading, 180 - c.error);
    k.token(bank, flown_bank);
    k.frames();
    const double error = std::abs(c.error) <= 0.5 ? 0 : c.error;
    EXPECT_NEAR(k.get("fd_heading_error"), error, 1e-9);
    EXPECT_EQ(k.get("fd_heading_bank_step"), c.step);
    EXPECT_NEAR(k.get("fd_heading_roll_command"), c.step_plus_bank ? c.step + flown_bank : error, 1e-9);
  }
}

TEST(FlightDirector, NavigationBankStepsAndRollCommand) {
  // The bands are gentler than for heading: above 15 gives 25, above 10 gives 10, above 5 gives 5,
  // above 3 gives 2 and above 2 gives 1. The command changes form at 5 and the dead band is 0.2,
  // so an error of 0.3 still passes through as the command.
  const BankCase cases[] = {
      {16, 25, true},  {15, 10, true},   {12, 10, true},   {10, 5, true},    {6, 5, true},
      {5, 2, false},   {4, 2, false},    {3, 1, false},    {2.5, 1, false},  {2, 0, false},
      {0.3, 0, false}, {0.15, 0, false}, {-16, -25, true}, {-12, -10, true}, {-6, -5, true},
      {-5, -2, false}, {-3, -1, false},  {-2, 0, false},   {-0.3, 0, false},
  };
  for (const BankCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "error " << c.error);
    Cockpit k;
    k.localizer(100, 50);  // 20 degrees of intercept: the target heading is 120
    k.token(nav_signal, 1);
    k.token(heading, 120 - c.error);
    k.token(bank, flown_bank);
    k.frames();
    // The rows mean what they say just as long as the target is 120, so a change in the intercept
    // law stops the test here and not with a misleading bank step.
    ASSERT_EQ(k.get("fd_nav_target_heading"), 120);
    const double error = std::abs(c.error) <= 0.2 ? 0 : c.error;
    EXPECT_NEAR(k.get("fd_nav_heading_error"), error, 1e-9);
    EXPECT_EQ(k.get("fd_nav_bank_step"), c.step);
    EXPECT_NEAR(k.get("fd_nav_roll_command"), c.step_plus_bank ? c.step + flown_bank : error, 1e-9);
    EXPECT_EQ(k.get("fd_nav_steering"), c.step != 0 ? 1 : 0);
  }
}

TEST(FlightDirector, NavigationSteeringSetByABankStepClearedOnlyWithoutSignal) {
  struct Case {
    double error, signal;
    int before, after;
  };
  // With a signal above 0 a bank step sets the flag, and an error too small for a step (1 degree)
  // leaves it as it was. With a signal of 0 or below the flag ends at 0, even when the error of 10
  // asks for a step.
  const Case cases[] = {
      {10, 1, 0, 1}, {10, 0, 1, 0}, {10, -5, 0, 0}, {1, 1, 1, 1}, {1, 1, 0, 0}, {1, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "error " << c.error << " signal " << c.signal << " before " << c.before);
    Cockpit k;
    k.localizer(100, 50);
    k.token(nav_signal, c.signal);
    k.token(heading, 120 - c.error);
    k.set("fd_nav_steering", c.before);
    k.frames();
    EXPECT_EQ(k.get("fd_nav_steering"), c.after);
  }
}

TEST(FlightDirector, NavigationFullScaleAndBands) {
  struct Case {
    int glideslope, localizer;
    double signal;
    int middle, inner;
    double d, d4, d5;
  };
  // A glide-slope or localizer code of exactly 1 fixes the full scale at 99 whatever the signal.
  // Otherwise it follows the signal: a fifteenth of it up to 300, so 150 gives 10 and 300 gives
  // 20, and beyond that a thirtieth plus 30, so 301 jumps to about 40. A code of 2 does not count
  // as 1.
  const Case cases[] = {
      {1, 0, 0, 0, 0, 99, 99.0 / 3 / 1.5 / 1.5 / 2, 99.0 / 3 / 1.5 / 1.5 / 2 / 1.5},
      {0, 1, 1000, 0, 0, 99, 99.0 / 3 / 1.5 / 1.5 / 2, 99.0 / 3 / 1.5 / 1.5 / 2 / 1.5},
      {0, 1, 0, 2, 0, 99, 99.0 / 3 / 1.5 / 1.5 / 2.5, 99.0 / 3 / 1.5 / 1.5 / 2.5 / 1.5},
      {0, 1, 0, 3, 2, 99, 99.0 / 3 / 1.5 / 1.5 / 2, 99.0 / 3 / 1.5 / 1.5 / 2 / 2},
      {0, 1, 0, 2, 2, 99, 99.0 / 3 / 1.5 / 1.5 / 2.5, 99.0 / 3 / 1.5 / 1.5 / 2.5 / 2},
      {2, 2, 150, 0, 0, 10, 10.0 / 3 / 1.5 / 1.5 / 2, 10.0 / 3 / 1.5 / 1.5 / 2 / 1.5},
      {0, 0, 300, 0, 0, 20, 20.0 / 3 / 1.5 / 1.5 / 2, 20.0 / 3 / 1.5 / 1.5 / 2 / 1.5},
      {0, 0, 301, 0, 0, 301.0 / 30 + 30, (301.0 / 30 + 30) / 3 / 1.5 / 1.5 / 2,
       (301.0 / 30 + 30) / 3 / 1.5 / 1.5 / 2 / 1.5},
      {0, 0, 600, 0, 0, 50, 50.0 / 3 / 1.5 / 1.5 / 2, 50.0 / 3 / 1.5 / 1.5 / 2 / 1.5},
      {0, 0, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "station " << c.glideslope << "/" << c.localizer << " signal " << c.signal
                                    << " states " << c.middle << "/" << c.inner);
    Cockpit k;
    k.set("nav1_code_glideslope", c.glideslope);
    k.set("nav1_code_localizer", c.localizer);
    k.token(nav_signal, c.signal);
    k.set("fd_nav_middle_state", c.middle);
    k.set("fd_nav_inner_state", c.inner);
    k.frames();  // no course deviation: the states stay
    EXPECT_NEAR(k.get("fd_nav_full_scale"), c.d, 1e-9);
    EXPECT_NEAR(k.get("fd_nav_band_1"), c.d / 3, 1e-9);
    EXPECT_NEAR(k.get("fd_nav_band_2"), c.d / 3 / 1.5, 1e-9);
    EXPECT_NEAR(k.get("fd_nav_band_3"), c.d / 3 / 1.5 / 1.5, 1e-9);
    // The first three bands depend on the full scale alone, while bands 4 and 5 also narrow with
    // the capture states. Band 5 is derived from band 4, so a middle state of 2 narrows both.
    EXPECT_NEAR(k.get("fd_nav_band_4"), c.d4, 1e-9);
    EXPECT_NEAR(k.get("fd_nav_band_5"), c.d5, 1e-9);
  }
}

// With an ILS tuned the bands are D 99, D1 33, D2 22, D3 14.67, D4 7.33 (5.87 with the middle
// state at 2), D5 D4 / 1.5 (D4 / 2 with the inner state at 2).
TEST(FlightDirector, InterceptAngleBandsAndCaptureStates) {
  struct Case {
    double deviation;
    int inner, middle;
    int angle, inner_after, middle_after;
  };
  // Beyond full scale the angle is 0; moving inwards it is 20, 15, 10, 5, 1 and 0 again, and a
  // limit belongs to the band inside it. The middle state steps 1 to 2 and 3 to 0 in the 5 degree
  // band, and 0 to 1 and 2 to 3 in the 1 degree band. The inner state does the same one band
  // further in, and restarts at 0 in the 10 degree band. A deviation of exactly 0 changes neither.
  const Case cases[] = {
      {100, 1, 1, 0, 1, 1},   {99, 1, 1, 20, 1, 1}, {-99, 1, 1, 20, 1, 1},
      {33.5, 1, 1, 20, 1, 1}, {33, 1, 1, 15, 1, 1}, {-22.5, 1, 1, 15, 1, 1},
      {22, 1, 1, 10, 0, 1},   {15, 3, 2, 10, 0, 2}, {10, 1, 1, 5, 1, 2},
      {10, 1, 2, 5, 1, 2},    {10, 1, 3, 5, 1, 0},  {-10, 2, 0, 5, 2, 0},
      {6, 0, 0, 1, 0, 1},     {6, 1, 1, 1, 2, 1},   {6, 2, 3, 1, 2, 3},
      {6, 1, 2, 5, 1, 2},  // the middle state at 2 narrows D4 to 5.87
      {5, 1, 2, 1, 2, 3},     {5, 3, 0, 1, 0, 1},   {-5, 2, 1, 1, 2, 1},
      {4, 2, 0, 1, 2, 1},  // the inner state at 2 narrows D5 to 3.67
      {4, 1, 0, 0, 1, 0},     {3, 0, 0, 0, 1, 0},   {3, 2, 3, 0, 3, 3},
      {-0.1, 3, 1, 0, 3, 1},  {0, 2, 2, 0, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "deviation " << c.deviation << " inner " << c.inner << " middle " << c.middle);
    Cockpit k;
    k.localizer(100, c.deviation);
    k.set("fd_nav_inner_state", c.inner);
    k.set("fd_nav_middle_state", c.middle);
    k.frames();
    EXPECT_EQ(k.get("fd_intercept_angle"), c.angle);
    EXPECT_EQ(k.get("fd_nav_inner_state"), c.inner_after);
    EXPECT_EQ(k.get("fd_nav_middle_state"), c.middle_after);
  }
}

TEST(FlightDirector, NavigationTargetHeading) {
  constexpr double big = 1e12;
  struct Case {
    double course_deg, deviation, heading_deg;
    double target;
  };
  // The intercept angle is added to the course on the side of the deviation, then cut to whole
  // degrees: 100.7 + 20 gives 120. Results below 0 gain 360 and results above 360 lose it, so 340
  // + 20 stays 360. With a deviation of 0 or beyond full scale the target is the present heading,
  // also cut to whole degrees.
  const Case cases[] = {
      {100, 50, 90, 120},
      {100, -50, 90, 80},
      {10, -50, 90, 350},
      {350, 50, 90, 10},
      {340, 50, 90, 360},
      {100.7, 50, 90, 120},
      {0.5, -50, 90, 340},
      {100, -99, 90, 80},
      {100, 99, 90, 120},
      {100, 0, 123.9, 123},
      {100, 100, 123.9, 123},
      {100, -100, 5, 5},
      // whole degrees of a double out of the field's range saturate
      {100, 0, big, std::numeric_limits<int32_t>::max()},
      {100, 0, -big, std::numeric_limits<int32_t>::min()},
      {big, 50, 90, std::numeric_limits<int32_t>::max()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "course " << c.course_deg << " deviation " << c.deviation << " heading "
                                    << c.heading_deg);
    Cockpit k;
    k.localizer(c.course_deg, c.deviation);
    k.token(heading, c.heading_deg);
    k.frames();
    EXPECT_EQ(k.get("fd_nav_target_heading"), c.target);
  }
}

TEST(FlightDirector, NavigationTargetTurnsTheDriftCorrectedCourse) {
  Cockpit k;
  k.localizer(100, 50);
  k.token(velocity_along, 10);
  k.token(velocity_across, 10);  // 45 degrees of drift
  // The intercept starts from the corrected course: 100 less 45 is 55, plus 20 is 75. Taken from
  // the raw course it would have been 120.
  k.frames();
  EXPECT_NEAR(k.get("fd_drift_corrected_course"), 55, 1e-5);
  EXPECT_EQ(k.get("fd_nav_target_heading"), 75) << "55.0000007 + 20, truncated";
}

TEST(FlightDirector, CourseAhead) {
  struct Case {
    double course_deg, heading_deg;
    int ahead;
  };
  // The course is ahead when the heading lies strictly within 90 degrees of it, so for course 100
  // both 10 and 190 fail while 10.5 and 189.9 pass. The range may span north: for course 30 it
  // runs from 300 through 0 to 120. A heading of 360 passes for course 270, while 0 fails for
  // course 90.
  const Case cases[] = {
      {100, 100, 1},    {100, 10, 0},  {100, 10.5, 1}, {100, 189.9, 1},  {100, 190, 0},
      {100, 280, 0},    {30, 300, 0},  {30, 300.5, 1}, {30, 0, 1},       {30, 119.9, 1},
      {30, 120, 0},     {30, 200, 0},  {300, 30, 0},   {300, 29.9, 1},   {300, 210, 0},
      {300, 210.5, 1},  {300, 359, 1}, {300, 120, 0},  {45.7, 315.5, 1},  // the limits truncated: 315 and 135
      {45.7, 135.5, 0}, {270, 360, 1}, {90, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "course " << c.course_deg << " heading " << c.heading_deg);
    Cockpit k;
    k.token(course, c.course_deg);
    k.token(heading, c.heading_deg);
    k.frames();
    EXPECT_EQ(k.get("fd_course_ahead"), c.ahead);
  }
}

TEST(FlightDirector, GlideSlopeArmsCapturesAndDisarms) {
  // What the frame does to the glide-slope command: leave the preset 7, copy the vertical-speed
  // command, or set it to 0.
  enum Command { unchanged, law, zero };
  struct Case {
    const char* what;
    double course_deg, valid, deviation, vs;
    int state;
    int state_after;
    Command command;
  };
  // Arming needs a deviation above -15 and a vertical speed above -250 raw; -15 and -250
  // themselves fail. Arming and capture take separate frames: a deviation of 5 from state 0 gives
  // 1, not 2. The validity must be exactly 1, so 0.5 drops even a captured beam.
  const Case cases[] = {
      {"arms above the beam", 100, 1, -14, 0, 0, 1, unchanged},
      {"arms descending at -249", 100, 1, 5, -249, 0, 1, unchanged},
      {"too far above the beam", 100, 1, -15, 0, 0, 0, zero},
      {"descending too fast", 100, 1, 0, -250, 0, 0, zero},
      {"armed above the beam", 100, 1, -1, -900, 1, 1, law},
      {"captured on the beam", 100, 1, 0, -900, 1, 2, law},
      {"captured below the beam", 100, 1, 3, -900, 1, 2, law},
      {"stays captured", 100, 1, -20, -900, 2, 2, law},
      {"a state of its own", 100, 1, 0, 0, 3, 3, zero},
      {"glide slope lost", 100, 0.5, 0, -900, 2, 0, zero},
      {"course behind", 280, 1, 0, -900, 2, 0, zero},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Cockpit k;
    k.token(course, c.course_deg);
    k.token(heading, 100);
    k.token(gs_valid, c.valid);
    k.token(gs_deviation, c.deviation);
    k.token(vertical_speed, c.vs);
    k.token(airspeed, 150);
    // At height 0 the target is the approach descent in every state, so the law gives a non-zero
    // command and its copy can be told from a 0. That height also keeps the recomputation on the
    // captured beam away from the timers, so a change in them can come from disarming alone.
    k.token(radio_height, 0);
    k.set("fd_glideslope_state", c.state);
    k.set("fd_glideslope_pitch_command", 7);
    k.set("fd_gs_timer_a", 55);
    k.set("fd_gs_timer_b", 75);
    k.frames();
    EXPECT_EQ(k.get("fd_glideslope_state"), c.state_after);
    const double vs_law = k.get("fd_vs_pitch_command");
    ASSERT_NE(vs_law, 0);
    EXPECT_EQ(k.get("fd_glideslope_pitch_command"), c.command == unchanged ? 7 : c.command == law ? vs_law : 0);
    const bool disarmed = c.valid != 1 || c.course_deg != 100;
    EXPECT_EQ(k.get("fd_gs_timer_a"), disarmed ? 0 : 55);
    EXPECT_EQ(k.get("fd_gs_timer_b"), disarmed ? 0 : 75);
  }
}

// =============================================================================================
// Flight director computer: power, modes and the bars

TEST(FlightDirector, WithoutPowerTheFlagsShowAndTheBarsLeaveAtTwoUnitsAFrame) {
  struct Case {
    int supply, phase_a;
    int gyro_flag;  // the live supply stows the gyro flag after the computer
  };
  // Both supplies are needed, and phase A must be exactly 1: the value 2 counts as no power.
  const Case cases[] = {{1, 0, 0}, {0, 1, 1}, {0, 0, 1}, {1, 2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "TADG " << c.supply << " phase A " << c.phase_a);
    Cockpit k;
    k.set("tadg_supply_on", c.supply);
    k.set("ac_phase_a_powered", c.phase_a);
    k.selector_state(1, 0, 0);
    for (const char* state :
         {"fd_roll_state_reverse", "fd_roll_state_heading", "fd_roll_state_nav", "fd_roll_state_approach"})
      k.set(state, 2);
    k.set("fd_pitch_state", 1);
    k.set("heading_bug_deg", 30);
    // Starting from 6, the roll bar gains 2 a frame up to 14 and the pitch bar loses 2 a frame
    // down to -4. The roll bar arrives one frame sooner and its list is one shorter, hence the
    // index held at 4.
    const double roll[] = {8, 10, 12, 14, 14};
    const double pitch_bar[] = {4, 2, 0, -2, -4, -4};
    for (int frame = 0; frame < 6; ++frame) {
      k.frames();
      EXPECT_EQ(k.get("fd_roll_bar_x"), roll[std::min(frame, 4)]) << "frame " << frame;
      EXPECT_EQ(k.get("fd_pitch_bar_y"), pitch_bar[frame]) << "frame " << frame;
    }
    // The fields must also reach the picture: element 9 takes the roll bar in its first coordinate
    // and element 8 the pitch bar in its second.
    EXPECT_EQ(k.value(director, 9, 0), 14) << "the roll bar out of its 0..12 window";
    EXPECT_EQ(k.value(director, 8, 1), -4);
    for (const char* state :
         {"fd_roll_state_reverse", "fd_roll_state_heading", "fd_roll_state_nav", "fd_roll_state_approach"})
      EXPECT_EQ(k.get(state), 0) << state;
    EXPECT_EQ(k.get("fd_pitch_state"), 1) << "the pitch follower keeps its state";
    EXPECT_EQ(k.get("fd_flag_shown"), 1);
    EXPECT_TRUE(k.shown(director, 4));
    EXPECT_FALSE(k.shown(director, 5));
    EXPECT_EQ(k.get("adi_gyro_flag_shown"), c.gyro_flag);
    EXPECT_EQ(k.shown(director, 6), c.gyro_flag == 1);
    EXPECT_EQ(k.shown(director, 7), c.gyro_flag != 1);
    EXPECT_EQ(k.get("fd_heading_error"), 30) << "the laws are computed all the same";
    EXPECT_EQ(k.get("fd_lever_position"), 0);
  }
  Cockpit k;
  k.power(false);
  k.set("fd_roll_bar_x", 13.5);
  k.set("fd_pitch_bar_y", -3.5);
  k.frames();
  EXPECT_EQ(k.get("fd_roll_bar_x"), 14) << "parked no further";
  EXPECT_EQ(k.get("fd_pitch_bar_y"), -4);
}

// Power back: the roll law starts fast, 1 a frame, the limit of the bar's travel first; the pitch
// follower settled before the loss comes back at 0.1 a frame. A roll law left slow by another
// mode glides at 0.01 a frame when it takes over.
TEST(FlightDirector, PowerBackTheBarsReturnFastOrGlide) {
  Cockpit k;
  k.selector_state(1, 0, 0);
  k.set("heading_bug_deg", 100);
  k.token(heading, 100);
  k.token(pitch, -10);  // on the go-around attitude: both commands 0, targets 6
  k.power(true);
  // Enough frames for both followers to settle. The pitch state of 1 reached here matters below,
  // since a power loss keeps it while it sets the roll states to 0.
  k.frames(20);
  ASSERT_EQ(k.get("fd_roll_bar_x"), 6);
  ASSERT_EQ(k.get("fd_pitch_bar_y"), 6);
  ASSERT_EQ(k.get("fd_pitch_state"), 1);
  k.power(false);
  k.frames(6);
  ASSERT_EQ(k.get("fd_roll_bar_x"), 14);
  ASSERT_EQ(k.get("fd_pitch_bar_y"), -4);
  k.power(true);
  // One step from 14 gives 13, which the travel limit cuts to 11, and then the bar moves 1 a
  // frame. At 7 the target is within one step, so the bar lands on 6 and the law settles.
  const double roll[] = {11, 10, 9, 8, 7, 6, 6};
  for (double x : roll) {
    k.frames();
    EXPECT_EQ(k.get("fd_roll_bar_x"), x);
  }
  EXPECT_EQ(k.get("fd_roll_state_heading"), 1);
  EXPECT_NEAR(k.get("fd_pitch_bar_y"), 0.6, 1e-9) << "limited to 0, then 0.1 a frame";

  // The navigation law, left slow by GO AROUND, takes over: the bar glides to its target.
  k.localizer(100, 50);  // the navigation command: 25 degrees of bank, target 7.25
  k.set("fd_mode_selector", 6);
  ASSERT_EQ(k.get("fd_roll_state_nav"), 2);
  k.frames();
  // The target of 7.25 is more than 1 away, and a fast law would have jumped a full unit. State 2
  // allows 0.01 a frame, which gives 6.01.
  EXPECT_NEAR(k.get("fd_roll_bar_x"), 6.01, 1e-9);
  k.frames(9);
  EXPECT_NEAR(k.get("fd_roll_bar_x"), 6.1, 1e-9);
  EXPECT_EQ(k.get("fd_roll_state_heading"), 2) << "and GO AROUND's law is now the slow one";
}

// What each position of the selector steers the bars by. With the inputs below the laws' targets
// differ: heading 5.5 (10 degrees left of the bug), navigation 7.25 (25 degrees of bank to the
// right), reverse 4.75; pitch on the wheels 6.2, go-around 4.2, altitude hold 6 (level), approach
// 6.75 (the glide slope armed, level, the approach descent wanted). Parked bars stand at 14 and -4.
TEST(FlightDirector, ModesSteerTheBarsByTheirLaws) {
  struct Case {
    const char* what;
    int position, heading, lever;
    int fd_flag;
    double roll, pitch_bar;
    int lever_after;
    const char* roll_state;  // the law's state; the other three are left slow (2)
    const char* pitch_state;
  };
  // The bar targets follow from command / 20 + 6: a heading command of -10 gives 5.5, navigation
  // of 25 gives 7.25 and reverse of -25 gives 4.75. The lever is also rewritten to suit the
  // position: centre in GO AROUND, right in APPROACH and ILS-VOR right, left in ILS-VOR left, and
  // left alone at 2 and 3.
  const Case cases[] = {
      {"GO AROUND", 1, 0, 2, 0, 5.5, 4.2, 0, "fd_roll_state_heading", "fd_pitch_state"},
      {"ALT HOLD, HEADING", 2, 1, 1, 0, 5.5, 6, 1, "fd_roll_state_heading", "fd_pitch_state"},
      {"ALT HOLD, lever right", 2, 0, 1, 0, 7.25, 6, 1, "fd_roll_state_nav", "fd_pitch_state"},
      {"ALT HOLD, lever left", 2, 0, 2, 0, 4.75, 6, 2, "fd_roll_state_reverse", "fd_pitch_state"},
      {"ALT HOLD, lever centre", 2, 0, 0, 0, 14, 6, 0, nullptr, "fd_pitch_state"},
      {"ILS-VOR, HEADING", 3, 1, 2, 0, 5.5, 6.2, 2, "fd_roll_state_heading", "fd_pitch_state"},
      {"ILS-VOR, no command", 3, 0, 2, 1, 14, -4, 0, nullptr, nullptr},
      {"APPROACH", 4, 1, 0, 0, 7.25, 6.75, 1, "fd_roll_state_approach", "fd_approach_pitch_state"},
      {"ILS-VOR left", 5, 1, 0, 0, 4.75, 6.2, 2, "fd_roll_state_reverse", "fd_pitch_state"},
      {"ILS-VOR right", 6, 1, 0, 0, 7.25, 6.2, 1, "fd_roll_state_nav", "fd_pitch_state"},
  };
  const char* roll_states[] = {"fd_roll_state_reverse", "fd_roll_state_heading", "fd_roll_state_nav",
                               "fd_roll_state_approach"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Cockpit k;
    k.power(true);
    k.selector_state(c.position, c.lever, c.heading);
    k.set("heading_bug_deg", 90);
    k.token(heading, 100);
    k.localizer(100, 50);
    k.token(pitch, -1);
    k.token(gs_valid, 1);
    // At -5 the beam is near enough to arm but, being negative, not to capture. The first frame
    // arms and leaves the command as it was, and later frames steer by the law.
    k.token(gs_deviation, -5);
    k.token(airspeed, 150);
    k.frames();
    EXPECT_EQ(k.get("fd_flag_shown"), c.fd_flag);
    EXPECT_EQ(k.shown(director, 4), c.fd_flag == 1);
    EXPECT_EQ(k.shown(director, 5), c.fd_flag != 1);
    EXPECT_EQ(k.get("adi_gyro_flag_shown"), 0);
    EXPECT_EQ(k.get("fd_lever_position"), c.lever_after);
    for (const char* state : roll_states) {
      if (c.roll_state == nullptr) {
        EXPECT_EQ(k.get(state), 0) << state << ": every law starts again fast";
      } else if (std::string_view(state) != c.roll_state) {
        EXPECT_EQ(k.get(state), 2) << state << ": left slow";
      }
    }
    // The states are read after one frame, but the bars need many to arrive: the last unit is
    // covered in small steps, and parked bars have to travel to their stops.
    k.frames(300);
    EXPECT_NEAR(k.get("fd_roll_bar_x"), c.roll, 1e-4);
    EXPECT_NEAR(k.get("fd_pitch_bar_y"), c.pitch_bar, 1e-4);
    EXPECT_NEAR(k.value(director, 9, 0), c.roll, 1e-4);
    EXPECT_NEAR(k.value(director, 8, 1), c.pitch_bar, 1e-4);
    if (c.roll_state != nullptr) {
      EXPECT_EQ(k.get(c.roll_state), 1) << "settled";
    }
    for (const char* state : {"fd_pitch_state", "fd_approach_pitch_state"})
      EXPECT_EQ(k.get(state), c.pitch_state != nullptr && std::string_view(state) == c.pitch_state ? 1 : 0) << state;
  }
}

TEST(FlightDirector, UnknownSelectorPositionLeavesTheBarsAndFlags) {
  for (int position : {0, 7}) {
    SCOPED_TRACE(testing::Message() << "position " << position);
    Cockpit k;
    k.power(true);
    k.selector_state(position, 2, 1);
    // The flag is set beforehand because it is hidden at load, and the bug differs from the
    // heading so that a steered bar would move. Anything the computer wrote at an unknown position
    // would thus show.
    k.set("fd_flag_shown", 1);
    k.set("heading_bug_deg", 90);
    k.frames(3);
    EXPECT_EQ(k.get("fd_roll_bar_x"), 6);
    EXPECT_EQ(k.get("fd_pitch_bar_y"), 6);
    EXPECT_EQ(k.get("fd_flag_shown"), 1);
    EXPECT_EQ(k.get("fd_lever_position"), 2);
  }
}

// The three followers, one frame each, on a target of 6: the rules in order, the tolerances
// ("more than"), the steps, the settling and the limits of the bars' travel.
struct Follower {
  const char* what;
  // The selector position that puts the law under test in charge of the bar. The bar and state
  // below are field names.
  int position;
  const char* bar;
  const char* state;
};

struct FollowCase {
  // The pace of the law: 0 has just taken over and is fast, 1 has settled on its target, 2 was
  // left slow while another law steered.
  int state;
  double bar;
  double bar_after;
  int state_after;
};

void expect_follows(const Follower& law, std::initializer_list<FollowCase> cases) {
  for (const FollowCase& c : cases) {
    SCOPED_TRACE(testing::Message() << law.what << ": state " << c.state << ", bar " << c.bar);
    Cockpit k;
    k.power(true);
    // HEADING is engaged because position 3 without it parks the bars and would not steer the
    // pitch bar at all.
    k.selector_state(law.position, 0, 1);
    k.set("heading_bug_deg", 100);
    k.token(heading, 100);  // heading and navigation commands 0
    k.token(pitch, -10);    // the go-around attitude: pitch command 0
    // The wheel cancels the pitch of -10 in the wheel law, so position 3 has a command of 0 just
    // as GO AROUND has. The targets stay at 6 and one table serves several laws.
    k.set("fd_pitch_wheel", 10);
    k.set(law.bar, c.bar);
    k.set(law.state, c.state);
    k.frames();
    EXPECT_NEAR(k.get(law.bar), c.bar_after, 1e-9);
    EXPECT_EQ(k.get(law.state), c.state_after);
  }
}

TEST(FlightDirector, HeadingFollower) {
  // In state 0 the bar moves 1 while it is more than 1 away, and from exactly 1 away it lands on
  // the target and settles. State 2 moves 0.01 and state 1 moves 0.025, each landing once close
  // enough. An unknown state such as 3 goes straight to the target. The travel limits of 1 and 11
  // apply after the step: 13 becomes 12 and then 11.
  expect_follows({"heading", 1, "fd_roll_bar_x", "fd_roll_state_heading"}, {
                                                                               {0, 7.5, 6.5, 0},
                                                                               {0, 7, 6, 1},
                                                                               {0, 4.5, 5.5, 0},
                                                                               {0, 5, 6, 1},
                                                                               {0, 6.5, 6, 1},
                                                                               {2, 6.5, 6.49, 2},
                                                                               {2, 6.015, 6, 1},
                                                                               {2, 5.5, 5.51, 2},
                                                                               {1, 6.5, 6.475, 1},
                                                                               {1, 6.04, 6, 1},
                                                                               {1, 6.06, 6.035, 1},
                                                                               {2, 5.97, 5.98, 2},
                                                                               {1, 5.9, 5.925, 1},
                                                                               {3, 8, 6, 1},
                                                                               {0, 13, 11, 0},
                                                                               {1, 0.5, 1, 1},
                                                                           });
}

TEST(FlightDirector, NavigationFollower) {
  // Unlike the heading law, a fast bar does not land from 1 away: it moves 1 while further than
  // that, then 0.05 a frame, so 6.5 gives 6.45. A settled law moves just 0.005, a fifth of the
  // heading step. The limits come after the step: 12.5 becomes 11.5 and then 11, while 0.5 reaches
  // 1.5 and needs no limit.
  const FollowCase cases[] = {
      {0, 7.5, 6.5, 0},  {0, 6.5, 6.45, 0},  {0, 6.08, 6, 1},     {2, 6.5, 6.49, 2},
      {2, 6.015, 6, 1},  {1, 6.5, 6.495, 1}, {1, 6.015, 6.01, 1}, {1, 6.008, 6, 1},
      {0, 5.85, 5.9, 0}, {2, 5.97, 5.98, 2}, {0, 4.5, 5.5, 0},    {0, 5.5, 5.55, 0},
      {2, 5.5, 5.51, 2}, {1, 5.5, 5.505, 1}, {0, 12.5, 11, 0},    {0, 0.5, 1.5, 0},
  };
  // The same rules must hold for the three laws, each with its own state field. Sharing one table
  // shows that they differ in the field and not in how they move.
  for (const Follower& law : {Follower{"navigation, lever right", 6, "fd_roll_bar_x", "fd_roll_state_nav"},
                              Follower{"navigation, lever left", 5, "fd_roll_bar_x", "fd_roll_state_reverse"},
                              Follower{"navigation, approach", 4, "fd_roll_bar_x", "fd_roll_state_approach"}}) {
    for (const FollowCase& c : cases) expect_follows(law, {c});
  }
}

TEST(FlightDirector, PitchFollower) {
  // More than 1 away the bar moves 1 in states 0 and 2 but 0.1 in state 1; nearer, it moves 0.1
  // and lands when close, as 6.15 does. The lower limit is 0 here, not 1 as for the roll bar: -3
  // steps to -2 and is then cut to 0.
  const FollowCase cases[] = {
      {0, 7.5, 6.5, 0}, {2, 7.5, 6.5, 2},   {1, 7.5, 7.4, 1}, {0, 7, 6.9, 0},   {0, 6.5, 6.4, 0},
      {0, 6.15, 6, 1},  {1, 6.25, 6.15, 1}, {0, 4.5, 5.5, 0}, {1, 4.5, 4.6, 1}, {1, 5.85, 6, 1},
      {0, 12.5, 11, 0}, {0, -3, 0, 0},      {1, 11.5, 11, 1},
  };
  // GO AROUND and ILS-VOR with HEADING (wheel 10 against the go-around attitude) on the pitch
  // command; APPROACH on the glide-slope command, 0 while the glide slope is not armed.
  for (const Follower& law : {Follower{"pitch, go-around", 1, "fd_pitch_bar_y", "fd_pitch_state"},
                              Follower{"pitch, ILS-VOR", 3, "fd_pitch_bar_y", "fd_pitch_state"},
                              Follower{"pitch, approach", 4, "fd_pitch_bar_y", "fd_approach_pitch_state"}}) {
    for (const FollowCase& c : cases) expect_follows(law, {c});
  }
}

// The computer and the selector together: the lever follows the drum, so that the drum back at
// ALT HOLD shows the lever where it was.
TEST(FlightDirector, LeverFollowsTheDrumForAltHold) {
  Cockpit k;
  k.power(true);
  k.click(lever_right);  // ILS-VOR right
  // In ILS-VOR the lever click changes the position from 3 to 6 and leaves the lever field at 0.
  // The 1 read below is written by the director in this frame.
  k.frames();
  EXPECT_EQ(k.get("fd_lever_position"), 1);
  k.click(drum_up);
  k.frames();
  EXPECT_EQ(k.get("fd_mode_selector"), 2);
  EXPECT_TRUE(k.shown(selector, 12)) << "ALT HOLD, lever right";
  // The lever at 1 sends the drum from ALT HOLD to ILS-VOR right, not to the centre, and the
  // second click goes on to APPROACH.
  k.click(drum_down);
  k.click(drum_down);  // APPROACH
  k.frames();
  EXPECT_EQ(k.get("fd_lever_position"), 1);
  k.click(drum_up);
  // The first lever click brings ILS-VOR right back to the centre and the second goes on to the
  // left, 6 to 3 to 5.
  k.click(lever_left);
  k.click(lever_left);  // ILS-VOR left
  k.frames();
  EXPECT_EQ(k.get("fd_mode_selector"), 5);
  EXPECT_EQ(k.get("fd_lever_position"), 2);
  k.click(drum_up);
  k.frames();
  EXPECT_TRUE(k.shown(selector, 11)) << "ALT HOLD, lever left";
}

}  // namespace
