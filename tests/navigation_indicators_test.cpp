// The radio-navigation instruments through a fresh copy of tarnopel.gau with the host's aircraft
// model off: the pictorial deviation indicator pdi_vx (station flags, to/from swing, ILS, course
// knobs and their events, flags, glide-slope bar, counter drums, freezes), the radio magnetic
// indicators vor_vx and adf_vx (card, bug, pointers, heading flag, bug knobs, the bug counter),
// the marker lamps of omi_vx and ilsind_vx, the distance indicator dmeinst_vx and the ILS
// needles and flags. The cockpit sequences are in tests/scenarios/navind_*.scn.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "tests/cockpit.h"

namespace {

// Ids for `token`, which feeds a host value to the gauges; the new value shows at the next frame.
// `set_course` below is the exception: it is the id of a key event that the gauges send out,
// matched in `courses_sent`.
constexpr uint32_t ticks = 0x1;
constexpr uint32_t dme1 = 0x1f, dme2 = 0x23;
constexpr uint32_t adf1_bearing = 0x27;
constexpr uint32_t deviation = 0x28, gs_deviation = 0x29;
constexpr uint32_t to_from = 0x2b, gs_valid = 0x2c, course = 0x2d, nav1_code = 0x2e, signal = 0x31;
constexpr uint32_t nav2_code = 0x37, nav2_bearing = 0x3b;
constexpr uint32_t heading = 0x54;
constexpr uint32_t electrical_failed = 0x117, heading_failed = 0x11a;
constexpr uint32_t marker = 0x162;
constexpr uint32_t nav1_bearing = 0x226;
constexpr uint32_t set_course = 0x100b4;
// ADF 2 reaches the gauge as a calculator expression in radians, unlike ADF 1, whose token is in
// degrees. It therefore goes through `set_calculator`, and pi stands for a bearing of 180.
constexpr const char* adf2_radial = "(A:ADF Radial:2,radians)";

// The boxes, by what they do.
constexpr PIXPOINT pdi_fine_down{10, 150}, pdi_fine_up{45, 150}, pdi_coarse_down{10, 180}, pdi_coarse_up{45, 180};
// One click point for the reversal knob, which has a single box. The course and bug knobs each
// have four: fine boxes above the coarse ones, down on the left and up on the right.
constexpr PIXPOINT pdi_reversal{180, 20};
constexpr PIXPOINT vor_fine_down{5, 165}, vor_fine_up{30, 165}, vor_coarse_down{5, 185}, vor_coarse_up{30, 185};
constexpr PIXPOINT adf_fine_down{5, 155}, adf_fine_up{30, 155}, adf_coarse_down{5, 180}, adf_coarse_up{30, 180};

// Every supply the instruments use is live; the receiver selectors stand as at load (on).
const std::vector<std::string_view> supplies = {"ac_main_powered",  "ac_phase_a_powered", "ac_phase_c_powered",
                                                "bus_pp11_powered", "bus_pp23_powered",   "bus_pp24_powered",
                                                "tadg_supply_on"};

// A cockpit with every listed supply at 1, so a test switches off just the supply it is about.
// Arrow, bar, drums, needles and bugs carry over from frame to frame, which is why the table tests
// build a new one for each row.
struct Nav : tarnopel_test::Cockpit {
  // The default loads all six gauges together, so variables that one gauge writes and another
  // reads are live. Pass a shorter list to keep other gauges from writing a variable the test sets
  // by hand.
  explicit Nav(const std::vector<std::string_view>& gauges = {"pdi_vx", "vor_vx", "adf_vx", "omi_vx", "dmeinst_vx",
                                                              "ilsind_vx"})
      : tarnopel_test::Cockpit(gauges) {
    // Runs before the first frame, so the gauges start powered. A test that wants a supply dead
    // clears it after construction.
    for (std::string_view f : supplies) set(f, 1);
  }

  // Reads what an element was last drawn with, not the variable behind it. In the tests axis 0
  // holds needle angles, axis 1 the vertical place of drums and the glide-slope bar, and axis 2
  // the card's angle.
  double value(std::string_view gauge, int depth, int axis = 0) const { return element(gauge, depth).value[axis]; }
  bool click_at(std::string_view gauge, PIXPOINT p) { return click(gauge, p); }
  // Keeps the mouse down for `n` frames; a repeating knob then acts `n` times, as with three
  // course events for a hold of 3.
  void hold(std::string_view gauge, PIXPOINT p, int n) { host().hold(index(gauge), p, n); }
  // The values of the course events sent since the last clear, in order.
  std::vector<int32_t> courses_sent() const {
    // Other key events are passed over, so a test can compare the whole list. Call `clear` first,
    // or events from setting up the case may be counted too.
    std::vector<int32_t> out;
    for (const host::KeyEvent& e : host().key_events())
      if (e.id == set_course) out.push_back(e.value);
    return out;
  }
  // The depths first..last of a gauge that are shown.
  std::vector<int> shown_depths(std::string_view gauge, int first, int last) const {
    // Both ends are included, and the depths come out in rising order, ready to compare with a
    // `Depths` list. An empty list means nothing in the range is shown.
    std::vector<int> out;
    for (int d = first; d <= last; ++d)
      if (shown(gauge, d)) out.push_back(d);
    return out;
  }
  // Whole degrees, carried with 360 added: course 30 on heading 0 reads 390, and its reciprocal
  // 210 reads 570. The value is not reduced to one turn, so a swing can run past 360 without a
  // jump.
  double arrow() const { return get("pdi_course_arrow"); }
  // 1 is settled "to" and 2 settled "from"; 3 is the swing toward "to" and 4 the swing toward
  // "from". States 1 and 2 match the host's `to_from` values.
  double to_from_state() const { return get("pdi_to_from_state"); }
};

using Depths = std::vector<int>;

// =============================================================================================
// Pictorial deviation indicator

TEST(Pdi, StationFlagsFromTheNav1CodeWithOrWithoutPower) {
  // Bit 0x40 gives the glide-slope flag and bit 0x80 the localizer flag. The rows 0x3f and 0x1c0
  // show that bits below and above those two change nothing.
  struct Case {
    int code;
    bool powered;
    double glideslope, localizer;
  } cases[] = {{0x00, true, 0, 0}, {0x40, true, 1, 0},  {0x80, true, 0, 1},  {0xc0, true, 1, 1},
               {0x3f, true, 0, 0}, {0x1c0, true, 1, 1}, {0xc0, false, 1, 1}, {0x7f, false, 1, 0}};
  for (const Case& k : cases) {
    Nav c;
    // All supplies go at once: decoding the station code needs no power, so 0xc0 must still set
    // both flags.
    if (!k.powered)
      for (std::string_view f : supplies) c.set(f, 0);
    c.token(nav1_code, k.code);
    c.frames(1);
    EXPECT_EQ(c.get("nav1_code_glideslope"), k.glideslope) << std::hex << k.code;
    EXPECT_EQ(c.get("nav1_code_localizer"), k.localizer) << std::hex << k.code;
  }
}

// Heading 0, course 30: flying from the station the arrow swings from 390 to the reciprocal
// 570 at 5 degrees a frame, settles within 6 of it and stands on it the frame after; back to the
// station it swings down to 390 again. The deviation reads reversed from the first frame of the
// swing to the reciprocal.
TEST(Pdi, ToFromChangeSwingsTheArrowToTheReciprocalAndBack) {
  Nav c;
  // The first frame in state 1 puts the arrow straight on 390 with no swing, giving the change to
  // "from" a settled start.
  c.token(course, 30);
  c.token(to_from, 1);
  c.token(deviation, 10);
  c.frames(1);
  ASSERT_EQ(c.arrow(), 390);
  ASSERT_EQ(c.to_from_state(), 1);
  EXPECT_EQ(c.get("pdi_deviation"), 10);

  c.token(to_from, 2);
  // The way from 390 to 570 is 180 degrees. After 35 steps of 5 the arrow is at 390 + 175 = 565,
  // which is as far as the swing itself takes it.
  for (int k = 1; k <= 35; ++k) {
    c.frames(1);
    ASSERT_EQ(c.arrow(), 390 + 5 * k) << "frame " << k;
    ASSERT_EQ(c.to_from_state(), 4);
    ASSERT_EQ(c.get("pdi_arrow_swing"), 360);
    // The card and the flag in its window are drawn at the arrow's own angle in the same frame, so
    // they turn as one through the swing.
    ASSERT_EQ(c.value("pdi_vx", 1, 2), 390 + 5 * k) << "the card";
    ASSERT_EQ(c.value("pdi_vx", 2), 390 + 5 * k) << "the flag in the card window";
  }
  EXPECT_EQ(c.get("pdi_deviation"), -10);
  c.frames(1);  // 565 is within 6 of 570: the swing ends
  EXPECT_EQ(c.arrow(), 565);
  EXPECT_EQ(c.to_from_state(), 2);
  EXPECT_EQ(c.get("pdi_arrow_swing"), 0);
  c.frames(1);
  EXPECT_EQ(c.arrow(), 570);
  EXPECT_EQ(c.get("pdi_deviation"), -10);

  // The way back mirrors the way out: 565 after the first frame, 395 after 34 more (565 - 170),
  // one frame to end the swing within 6 of 390, and one to stand on it. The deviation regains its
  // sign in the first frame.
  c.token(to_from, 1);
  c.frames(1);
  EXPECT_EQ(c.to_from_state(), 3);
  EXPECT_EQ(c.arrow(), 565);
  EXPECT_EQ(c.get("pdi_deviation"), 10);
  c.frames(34);
  EXPECT_EQ(c.arrow(), 395);
  c.frames(1);
  EXPECT_EQ(c.to_from_state(), 1);
  c.frames(1);
  EXPECT_EQ(c.arrow(), 390);
}

TEST(Pdi, ArrowFollowsHeadingAndReciprocalWhenSettled) {
  // When settled the arrow is 360 + course - heading, with the fraction dropped: heading 359.5 and
  // course 0 give 0.5, so 0. In "from" the reciprocal takes the course's place. It subtracts 180
  // from a course above 180 and adds 180 otherwise, so 180 gives 720 while 180.5 gives 360.
  struct Case {
    double heading, course;
    int to_from;
    double arrow;
  } cases[] = {
      {0, 30, 1, 390},  {90, 30, 1, 300}, {359.5, 0, 1, 0},   {10.5, 100.7, 1, 450},
      {0, 200, 2, 380}, {0, 180, 2, 720}, {0, 180.5, 2, 360}, {45, 0, 2, 495},
  };
  for (const Case& k : cases) {
    Nav c;
    c.token(heading, k.heading);
    c.token(course, k.course);
    c.token(to_from, k.to_from);
    // The farthest arrow in the table is 720. From 0 at 5 a frame that takes 144 frames at most,
    // so 200 leave room for the swing to end and the arrow to settle.
    c.frames(200);  // any swing from the arrow's 0 at load is over
    EXPECT_EQ(c.to_from_state(), k.to_from) << k.heading << " " << k.course;
    EXPECT_EQ(c.arrow(), k.arrow) << k.heading << " " << k.course;
  }
}

TEST(Pdi, WithAnIlsTheArrowStaysOnTheCourseAndTheDeviationIsNotReversed) {
  // Either station bit is enough to hold the arrow, so each is tried alone and then both together.
  for (int code : {0x80, 0x40, 0xc0}) {
    Nav c;
    c.token(nav1_code, code);
    c.token(course, 30);
    c.token(to_from, 1);
    c.token(deviation, 10);
    c.token(signal, 1);
    // One frame in "to" first, so that the 2 fed next is a real change and would start a swing if
    // the station were a VOR.
    c.frames(1);
    c.token(to_from, 2);
    // With a VOR the arrow would have moved 25 degrees by the fifth frame, to 415. Here it has to
    // stay on 390 in each of the five.
    for (int k = 0; k < 5; ++k) {
      c.frames(1);
      EXPECT_EQ(c.arrow(), 390) << std::hex << code;
      EXPECT_EQ(c.to_from_state(), 1) << "the swing to the course ends in its own frame";
      EXPECT_EQ(c.get("pdi_arrow_swing"), 0);
      EXPECT_EQ(c.get("pdi_deviation"), 10);
    }
    // A signal was fed above, so the NAV flag at depth 2 leaves the window free. The localizer
    // mark comes up even for 0x40, where just the glide-slope bit is set.
    EXPECT_EQ(c.shown_depths("pdi_vx", 2, 4), Depths({4})) << "localizer mark";
  }
}

TEST(Pdi, CourseKnobsSendTheNextCourseToTheHost) {
  // The new course is worked out from the host's course, by 1 for the fine boxes and 10 for the
  // coarse ones, and brought back into 0 to 359. So 5 less 10 is sent as 355, and 351 plus 10 as
  // 1.
  struct Case {
    PIXPOINT box;
    double host_course;
    int32_t sent;
  } cases[] = {
      {pdi_fine_down, 0, 359},   {pdi_fine_down, 100, 99},   {pdi_fine_down, 1, 0},     {pdi_fine_up, 359, 0},
      {pdi_fine_up, 100, 101},   {pdi_fine_up, 358, 359},    {pdi_coarse_down, 5, 355}, {pdi_coarse_down, 9, 359},
      {pdi_coarse_down, 10, 0},  {pdi_coarse_down, 100, 90}, {pdi_coarse_up, 355, 5},   {pdi_coarse_up, 351, 1},
      {pdi_coarse_up, 340, 350}, {pdi_coarse_up, 350, 0},  // ten up from 350 is north, never 360
  };
  for (const Case& k : cases) {
    Nav c;
    // The knob steps from the course the gauge read in its last frame, so the host's value is fed
    // and a frame run before the click.
    c.token(course, k.host_course);
    c.frames(1);
    // Drops anything sent while the case was set up; the list compared below then holds the
    // click's event alone.
    c.clear();
    ASSERT_TRUE(c.click_at("pdi_vx", k.box));
    EXPECT_EQ(c.courses_sent(), std::vector<int32_t>({k.sent})) << k.box.x << "," << k.box.y << " at " << k.host_course;
  }
}

TEST(Pdi, CourseKnobsRepeatWhileHeld) {
  Nav c;
  c.token(course, 100);
  c.frames(1);
  c.clear();
  // Each held frame sends a step from the host's course. The host does not take it here, so the
  // course stays 100 and the answer is 101 three times, not 101, 102, 103.
  c.hold("pdi_vx", pdi_fine_up, 3);
  EXPECT_EQ(c.courses_sent(), std::vector<int32_t>({101, 101, 101})) << "the host holds the course: model off";
  c.clear();
  c.click_at("pdi_vx", pdi_reversal);
  // Two frames give the reversal knob time to repeat if it were going to. One event remains: 100 +
  // 180 = 280.
  c.frames(2);
  EXPECT_EQ(c.courses_sent(), std::vector<int32_t>({280})) << "the reversal knob does not repeat";
}

// The knob needles of the course knob and of both heading-bug knobs turn by one rule.
TEST(Knobs, KnobImagesTurnFiveAFineStepAndFiftyACoarseOne) {
  // One row for each knob: its angle variable, the depths of its day and night needles and its
  // four click points. A knob that breaks the common rule fails under its own gauge name.
  struct Box {
    const char* gauge;
    const char* angle;
    int needle, night_needle;
    PIXPOINT fine_down, fine_up, coarse_down, coarse_up;
  } boxes[] = {{"pdi_vx", "pdi_knob_angle", 12, 14, pdi_fine_down, pdi_fine_up, pdi_coarse_down, pdi_coarse_up},
               {"vor_vx", "rmi_knob_angle", 6, 7, vor_fine_down, vor_fine_up, vor_coarse_down, vor_coarse_up},
               {"adf_vx", "adf_knob_angle", 9, 10, adf_fine_down, adf_fine_up, adf_coarse_down, adf_coarse_up}};
  // The order has to match the array `at` below, which is indexed by these values.
  enum Turn { fine_down, fine_up, coarse_down, coarse_up };
  // The angle is reset at the ends, not wrapped round. Turning down, a result of 0 or less becomes
  // 360, so 0 less 5 gives 360 and not 355. Turning up, a fine step that reaches 360 gives 0,
  // while a coarse step gives 0 as soon as it reaches 350: 299 goes to 349, but 300 goes to 0.
  struct Case {
    Turn turn;
    double before, after;
  } cases[] = {{fine_down, 10, 5},    {fine_down, 5, 360},   {fine_down, 0, 360},    {fine_up, 350, 355},
               {fine_up, 355, 0},     {fine_up, 360, 0},     {coarse_down, 100, 50}, {coarse_down, 50, 360},
               {coarse_down, 0, 360}, {coarse_up, 250, 300}, {coarse_up, 300, 0},    {coarse_up, 299, 349}};
  for (const Box& b : boxes) {
    for (const Case& k : cases) {
      Nav c;
      // The angle is set directly, since some starting values, such as 299, cannot be reached from
      // 0 by steps of 5 and 50.
      c.set(b.angle, k.before);
      const PIXPOINT at[] = {b.fine_down, b.fine_up, b.coarse_down, b.coarse_up};
      ASSERT_TRUE(c.click_at(b.gauge, at[k.turn]));
      // The needles take the new angle when the gauge is next drawn, so a frame must pass before
      // `value` is read.
      c.frames(1);
      EXPECT_EQ(c.get(b.angle), k.after) << b.gauge << " turn " << k.turn << " from " << k.before;
      // Both needles carry the angle, whichever of the two is shown, so switching the night
      // lighting does not make the knob jump.
      EXPECT_EQ(c.value(b.gauge, b.needle), k.after) << b.gauge;
      EXPECT_EQ(c.value(b.gauge, b.night_needle), k.after) << b.gauge;
    }
  }
}

TEST(Pdi, ReversalKnobSendsTheReciprocalAndSwingsTheArrowToIt) {
  // Courses of 180 and above lose 180 and lower ones gain it, so 180 is sent as 0 and not as 360.
  // The arrow's own reciprocal differs at that point: in "from" it adds 180 to a course of 180.
  struct Case {
    double course;
    int32_t sent;
  } cases[] = {{180, 0}, {90, 270}, {0, 180}, {179, 359}, {359, 179}};
  for (const Case& k : cases) {
    Nav c;
    c.token(course, k.course);
    c.token(to_from, 1);
    c.frames(1);
    c.clear();
    c.click_at("pdi_vx", pdi_reversal);
    // The click itself starts the swing. No frame has run since, so the arrow is already in its
    // swing when the new course arrives.
    EXPECT_EQ(c.get("pdi_arrow_swing"), 360);
    EXPECT_EQ(c.courses_sent(), std::vector<int32_t>({k.sent})) << k.course;
  }
  // The host takes the new course: the arrow swings to it at 5 a frame and settles in the "to"
  // state; the reversal knob's needle turns back to 0 at the end.
  Nav c;
  c.token(course, 90);
  c.token(to_from, 1);
  c.frames(1);
  ASSERT_EQ(c.arrow(), 450);
  c.click_at("pdi_vx", pdi_reversal);
  // The aircraft model is off, so the test plays the host and feeds back the course that the click
  // sent.
  c.token(course, 270);
  c.frames(1);
  EXPECT_EQ(c.arrow(), 455);
  EXPECT_EQ(c.value("pdi_vx", 13), 360);
  // The arrow goes from 450 toward 360 + 270 = 630. The frame above made 455, and 34 more add 170,
  // which gives 625. The next frame finds it within 6 and ends the swing without moving it.
  c.frames(34);
  EXPECT_EQ(c.arrow(), 625);
  c.frames(1);
  EXPECT_EQ(c.get("pdi_arrow_swing"), 0);
  EXPECT_EQ(c.to_from_state(), 1);
  EXPECT_EQ(c.value("pdi_vx", 13), 0);
  c.frames(1);
  EXPECT_EQ(c.arrow(), 630);
}

TEST(Pdi, FlagsAndTheCardWindow) {
  // The NAV flag needs a signal above 0, and the glide-slope flag a validity of 1; 0.99 is not
  // enough. A failure or a lost supply brings up both, but otherwise they are independent: without
  // a signal the NAV flag shows while a valid glide slope keeps its own flag away.
  struct Case {
    const char* what;
    const char* off;  // a supply or selector at 0
    double signal, gs_valid;
    int failed, code;
    double nav_flag, gs_flag;
    // Exactly one of the three depths is shown. The NAV flag goes before the station mark: with
    // code 0xc0 and no signal the window holds 2, not 4.
    int window;  // 2 NAV flag, 3 VOR mark, 4 localizer mark
  } cases[] = {
      {"VOR received", nullptr, 1, 0, 0, 0x00, 0, 1, 3},
      {"ILS received", nullptr, 0.5, 1, 0, 0xc0, 0, 0, 4},
      {"localizer without glide slope", nullptr, 1, 0, 0, 0x80, 0, 1, 4},
      {"no signal", nullptr, 0, 1, 0, 0xc0, 1, 0, 2},
      {"negative signal", nullptr, -1, 1, 0, 0x00, 1, 0, 2},
      {"glide slope not quite valid", nullptr, 1, 0.99, 0, 0xc0, 0, 1, 4},
      {"electrical failure", nullptr, 1, 1, 1, 0xc0, 1, 1, 2},
      {"no phase A", "ac_phase_a_powered", 1, 1, 0, 0xc0, 1, 1, 2},
      {"no flight-instrument supply", "tadg_supply_on", 1, 1, 0, 0xc0, 1, 1, 2},
      {"no PP.23", "bus_pp23_powered", 1, 1, 0, 0xc0, 1, 1, 2},
      {"NAV 1 switched off", "nav1_receiver_selector", 1, 1, 0, 0xc0, 1, 1, 2},
      {"main AC is not needed", "ac_main_powered", 1, 1, 0, 0x00, 0, 0, 3},
  };
  for (const Case& k : cases) {
    Nav c;
    if (k.off != nullptr) c.set(k.off, 0);
    c.token(signal, k.signal);
    c.token(gs_valid, k.gs_valid);
    c.token(electrical_failed, k.failed);
    c.token(nav1_code, k.code);
    c.frames(1);
    EXPECT_EQ(c.get("pdi_nav_flag"), k.nav_flag) << k.what;
    EXPECT_EQ(c.get("pdi_gs_flag"), k.gs_flag) << k.what;
    EXPECT_EQ(c.shown_depths("pdi_vx", 2, 4), Depths({k.window})) << k.what;
    // Depth 7 is the picture of the glide-slope flag and has to agree with the variable checked
    // above.
    EXPECT_EQ(c.shown("pdi_vx", 7), k.gs_flag == 1) << k.what;
    EXPECT_FALSE(c.shown("pdi_vx", 11)) << "never shown";
  }
}

// The bar follows the glide slope a unit a frame, rests on it, and holds at the end of its
// travel when the glide slope lies beyond it.
TEST(Pdi, GlideSlopeBarFollowsAndRestsWithinItsTravel) {
  // The bar's goal is 6 + deviation / 20: 0 gives 6, -110 gives 0.5 and 100 gives 11. A deviation
  // of 127 gives 12.35, which lies past the end at 11, so the bar stops there.
  struct Case {
    double deviation;
    std::vector<double> bar;  // frame by frame, from 0 at load
  } cases[] = {
      {0, {1, 2, 3, 4, 5, 6, 6, 6}},
      {-110, {0.5, 0.5}},                                      // 0.5: within a unit at once
      {-100, {1, 1}},                                          // g = 1
      {100, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 11, 11, 11}},  // g = 11
      {127, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 11, 11, 11}},  // beyond the travel: held at 11
      {1000, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 11, 11, 11}},
  };
  for (const Case& k : cases) {
    Nav c;
    // The glide-slope bit must be set; without it the bar runs out of view instead of following
    // the deviation.
    c.token(nav1_code, 0x40);
    c.token(gs_deviation, k.deviation);
    for (size_t f = 0; f < k.bar.size(); ++f) {
      c.frames(1);
      EXPECT_DOUBLE_EQ(c.get("pdi_glideslope_bar"), k.bar[f]) << k.deviation << " frame " << f + 1;
    }
  }
  // Below the travel: down to 0 and held there.
  Nav c;
  c.token(nav1_code, 0x40);
  // Starts from the middle, so the way down can be counted: the goal is 6 - 10 = -4, five frames
  // bring the bar to 1, the sixth to 0, and there it stays.
  c.set("pdi_glideslope_bar", 6);
  c.token(gs_deviation, -200);
  c.frames(5);
  EXPECT_EQ(c.get("pdi_glideslope_bar"), 1);
  c.frames(1);
  EXPECT_EQ(c.get("pdi_glideslope_bar"), 0);
  c.frames(3);
  EXPECT_EQ(c.get("pdi_glideslope_bar"), 0);
  EXPECT_EQ(c.value("pdi_vx", 6, 1), 0);
}

TEST(Pdi, GlideSlopeBarOutOfViewWithoutGlideSlopeAndCentredWithoutPower) {
  Nav c;
  c.token(nav1_code, 0x80);  // localizer only
  // From the middle the bar climbs a unit a frame to 13, two units past the 11 where it stops when
  // following a glide slope. Position 13 thus tells "no glide slope" from "full up".
  c.set("pdi_glideslope_bar", 6);
  c.frames(6);
  EXPECT_EQ(c.get("pdi_glideslope_bar"), 12);
  c.frames(1);
  EXPECT_EQ(c.get("pdi_glideslope_bar"), 13);
  c.frames(5);
  EXPECT_EQ(c.get("pdi_glideslope_bar"), 13) << "and stays there";
  EXPECT_EQ(c.value("pdi_vx", 6, 1), 13);

  // Each of these four alone is enough to send the bar to the middle, although the glide-slope bit
  // is set. From 13 that takes seven frames, a unit each.
  for (const char* off : {"ac_phase_a_powered", "bus_pp23_powered", "nav1_receiver_selector", "tadg_supply_on"}) {
    Nav u;
    u.token(nav1_code, 0x40);
    u.set("pdi_glideslope_bar", 13);
    u.set(off, 0);
    u.frames(6);
    EXPECT_EQ(u.get("pdi_glideslope_bar"), 7) << off;
    u.frames(1);
    EXPECT_EQ(u.get("pdi_glideslope_bar"), 6) << off;
    u.frames(3);
    EXPECT_EQ(u.get("pdi_glideslope_bar"), 6) << off;
    // A start between whole units shows the snap: 6.4 must land on 6 and not step past it to 5.4.
    u.set("pdi_glideslope_bar", 6.4);
    u.frames(1);
    EXPECT_EQ(u.get("pdi_glideslope_bar"), 6) << off << ": within half a unit it takes 6";
  }
}

TEST(Pdi, WithoutSupplyTheCardAndCounterFreezeAndTheDeviationBarDrawsAtZero) {
  // The parts fail separately. A heading failure stops the card but not the counter or the
  // deviation bar, while losing phase A or the flight-instrument supply stops all three.
  struct Case {
    const char* what;
    const char* off;
    int heading_failure;
    bool card_frozen, counter_frozen, bar_at_zero;
  } cases[] = {
      {"no phase A", "ac_phase_a_powered", 0, true, true, true},
      {"no flight-instrument supply", "tadg_supply_on", 0, true, true, true},
      {"heading failure", nullptr, 1, true, false, false},
      {"no PP.23", "bus_pp23_powered", 0, false, false, false},
  };
  for (const Case& k : cases) {
    Nav c;
    c.token(course, 123);
    c.token(deviation, 4);
    c.token(signal, 1);
    // Lets the drums finish rolling to 123 before anything is switched off. At a quarter of a
    // digit a frame the 3 alone takes 12 frames, and a drum caught on its way would freeze at a
    // fraction.
    c.frames(30);
    ASSERT_EQ(c.arrow(), 483);
    ASSERT_EQ(c.value("pdi_vx", 5), 4);
    if (k.off != nullptr) c.set(k.off, 0);
    c.token(heading_failed, k.heading_failure);
    // All three inputs change after the loss, so a part that still works gives itself away. A live
    // arrow goes to 360 + 250 - 20 = 590, and a frozen one stays at 360 + 123 = 483.
    c.token(heading, 20);
    c.token(course, 250);
    c.token(deviation, 7);
    c.frames(30);
    EXPECT_EQ(c.arrow(), k.card_frozen ? 483 : 590) << k.what;
    EXPECT_EQ(c.value("pdi_vx", 8, 1), k.counter_frozen ? 3 : 0) << k.what << ": units drum";
    EXPECT_EQ(c.value("pdi_vx", 10, 1), k.counter_frozen ? 1 : 2) << k.what << ": hundreds drum";
    // There are three outcomes: 0 when phase A or the flight-instrument supply is gone, the new 7
    // when just the heading has failed, and the old 4 without PP.23, where the bar keeps its last
    // place instead of falling to 0.
    EXPECT_EQ(c.value("pdi_vx", 5), k.bar_at_zero ? 0 : (k.off == nullptr ? 7 : 4)) << k.what;
    EXPECT_EQ(c.get("pdi_course_deg"), 250) << k.what << ": the course is always taken";
  }
}

// Each drum rolls a quarter a frame to its digit; over the strip's wrap it rolls forward through
// the repeated 0, or jumps to it and rolls back.
TEST(Pdi, CourseDrumsRollToTheirDigits) {
  // A strip ends in a second 0, at 10 on the units drum and at 4 on the hundreds. Going from 0 to
  // 9 the drum jumps to 9.9 and rolls back by quarters: 9.65, 9.4, 9.15, then 9 once it is within
  // a quarter. Going from 9 to 0 it rolls on to 10 and takes 0 in the next frame, which looks the
  // same.
  struct Case {
    double from, to;
    int depth;
    std::vector<double> drum;  // frame by frame after the course changed
  } cases[] = {
      {0, 300, 10, {3.9, 3.65, 3.4, 3.15, 3, 3}},         // hundreds 0 -> 3: jump, roll back
      {300, 0, 10, {3.25, 3.5, 3.75, 4, 0, 0}},           // hundreds 3 -> 0: forward through the wrap
      {0, 9, 8, {9.9, 9.65, 9.4, 9.15, 9}},               // units 0 -> 9
      {9, 0, 8, {9.25, 9.5, 9.75, 10, 0}},                // units 9 -> 0
      {40, 50, 9, {4.25, 4.5, 4.75, 5}},                  // tens one up
      {50, 20, 9, {4.75, 4.5, 4.25, 4, 3.75}},            // tens down, straight
      {0, 100, 10, {0.25, 0.5, 0.75, 1}},                 // hundreds one up
      {2, 3.5, 8, {2.25, 2.5, 2.75, 3, 3.25, 3.5, 3.5}},  // a fraction of a degree is a digit too
  };
  for (const Case& k : cases) {
    Nav c;
    c.token(course, k.from);
    // The drums have to stand on the old digits first, so that the first frame in the table is the
    // first step toward the new ones.
    c.frames(40);
    c.token(course, k.to);
    for (size_t f = 0; f < k.drum.size(); ++f) {
      c.frames(1);
      EXPECT_NEAR(c.value("pdi_vx", k.depth, 1), k.drum[f], 1e-9) << k.from << " -> " << k.to << " frame " << f + 1;
    }
  }
  // All three digits at once, with nothing left to roll: 3 at depth 10, 5 at depth 9 and 9 at
  // depth 8.
  Nav c;
  c.token(course, 359);
  c.frames(40);
  EXPECT_EQ(c.value("pdi_vx", 10, 1), 3);
  EXPECT_EQ(c.value("pdi_vx", 9, 1), 5);
  EXPECT_EQ(c.value("pdi_vx", 8, 1), 9);
  EXPECT_EQ(c.value("pdi_vx", 8, 0), 1) << "drums slide up and down only";
}

TEST(Pdi, NightKnobs) {
  Nav c;
  c.frames(1);
  // Depths 12 and 13 are the day pictures of the course and reversal knobs, and 14 and 15 take
  // their place at night. One pair at a time is shown.
  EXPECT_EQ(c.shown_depths("pdi_vx", 12, 15), Depths({12, 13}));
  c.set("panel_night_lighting_on", 1);
  c.frames(1);
  EXPECT_EQ(c.shown_depths("pdi_vx", 12, 15), Depths({14, 15}));
}

// The arrow and the course are whole degrees in 32-bit fields: a host value beyond them
// saturates instead of wrapping round, and a swing at the end of the range stays there.
TEST(Pdi, ArrowAndCourseSaturate) {
  // Both limits fit a `double` exactly, so the saturated values can be compared without a
  // tolerance.
  constexpr double low = std::numeric_limits<int32_t>::min(), high = std::numeric_limits<int32_t>::max();
  Nav c;
  // The arrow would be 360 + 1e10 - 1e12, far below the lowest 32-bit value, while the course
  // alone is too high. One frame therefore tests both ends.
  c.token(heading, 1e12);
  c.token(course, 1e10);
  c.frames(1);
  EXPECT_EQ(c.arrow(), low);
  EXPECT_EQ(c.get("pdi_course_deg"), high);
  c.token(course, -1e10);
  c.frames(1);
  EXPECT_EQ(c.get("pdi_course_deg"), low);

  c.token(heading, -1e12);
  c.token(course, 0);
  c.frames(1);
  ASSERT_EQ(c.arrow(), high);
  // Another step of 5 from the highest value would overflow. The arrow has to hold there, and as
  // it cannot come within 6 of its target, the swing stays on.
  c.token(to_from, 2);  // a swing toward a target beyond the range
  c.frames(3);
  EXPECT_EQ(c.get("pdi_arrow_swing"), 360);
  EXPECT_EQ(c.arrow(), high);
}

// =============================================================================================
// Radio magnetic indicators

TEST(Rmi, CompassCardWithMainAcAndBugWithPhaseA) {
  // The card is drawn at the heading and the bug at 360 + bug - heading: 40 on heading 100 gives
  // 300, and on 250.5 it gives 149.5. They hang on different supplies, so one may stop while the
  // other goes on.
  struct Case {
    const char* what;
    const char* off;
    bool card_moves, bug_moves;
  } cases[] = {
      {"powered", nullptr, true, true},
      {"no main AC", "ac_main_powered", false, true},
      {"no phase A", "ac_phase_a_powered", true, false},
      {"no flight-instrument supply", "tadg_supply_on", false, false},
  };
  for (const char* gauge : {"vor_vx", "adf_vx"}) {
    for (const Case& k : cases) {
      Nav c;
      // Each dial has its own bug variable. Setting the one that belongs to the other gauge would
      // leave this bug at its load value.
      c.set(std::string_view(gauge) == "vor_vx" ? "rmi_heading_bug_deg" : "heading_bug_deg", 40);
      c.token(heading, 100);
      // A powered frame first gives the card and the bug a known place to be stuck at when the
      // supply goes.
      c.frames(1);
      ASSERT_EQ(c.value(gauge, 1, 2), 100);
      ASSERT_EQ(c.value(gauge, 2), 300);
      if (k.off != nullptr) c.set(k.off, 0);
      c.token(heading, 250.5);
      c.frames(1);
      EXPECT_EQ(c.value(gauge, 1, 2), k.card_moves ? 250.5 : 100) << gauge << " " << k.what;
      EXPECT_EQ(c.value(gauge, 2), k.bug_moves ? 149.5 : 300) << gauge << " " << k.what;
    }
  }
}

TEST(Rmi, HeadingFlag) {
  // The flag follows the card's supplies, main AC and the flight-instrument supply, and the two
  // failures. Phase A moves the bug but not the card, so losing it does not bring the flag.
  struct Case {
    const char* what;
    const char* off;
    int heading_failure, electrical_failure;
    bool flag;
  } cases[] = {
      {"all well", nullptr, 0, 0, false},
      {"heading failure", nullptr, 1, 0, true},
      {"electrical failure", nullptr, 0, 1, true},
      {"no main AC", "ac_main_powered", 0, 0, true},
      {"no flight-instrument supply", "tadg_supply_on", 0, 0, true},
      {"phase A is not needed", "ac_phase_a_powered", 0, 0, false},
  };
  for (const char* gauge : {"vor_vx", "adf_vx"}) {
    for (const Case& k : cases) {
      Nav c;
      if (k.off != nullptr) c.set(k.off, 0);
      c.token(heading_failed, k.heading_failure);
      c.token(electrical_failed, k.electrical_failure);
      c.frames(1);
      EXPECT_EQ(c.shown(gauge, 5), k.flag) << gauge << " " << k.what;
    }
  }
}

TEST(Rmi, NavPointers) {
  // A live pointer is drawn at its bearing less 90: 200 gives 110 and 30 gives -60. Without power,
  // with the receiver off, or with either ILS bit in the station code, it parks at 0, which is
  // also where a bearing of 90 would put it. The other bits do not park it.
  struct Case {
    const char* what;
    const char* off;
    int nav1_code, nav2_code;
    double nav1, nav2;
  } cases[] = {
      {"both VORs", nullptr, 0, 0, 110, -60},
      {"NAV 1 on a localizer", nullptr, 0x80, 0, 0, -60},
      {"NAV 2 on a glide slope", nullptr, 0, 0x40, 110, 0},
      {"other code bits", nullptr, 0x3f, 0x100, 110, -60},
      {"no phase A", "ac_phase_a_powered", 0, 0, 0, 0},
      {"no PP.23", "bus_pp23_powered", 0, 0, 0, -60},
      {"no PP.24", "bus_pp24_powered", 0, 0, 110, 0},
      {"NAV 1 off", "nav1_receiver_selector", 0, 0, 0, -60},
      {"NAV 2 off", "nav2_receiver_selector", 0, 0, 110, 0},
      {"no flight-instrument supply: not needed", "tadg_supply_on", 0, 0, 110, -60},
  };
  for (const Case& k : cases) {
    Nav c;
    if (k.off != nullptr) c.set(k.off, 0);
    c.token(nav1_code, k.nav1_code);
    c.token(nav2_code, k.nav2_code);
    // Different bearings for the two receivers, so crossed pointers would show up as swapped
    // numbers.
    c.token(nav1_bearing, 200);
    c.token(nav2_bearing, 30);
    c.frames(1);
    EXPECT_EQ(c.value("vor_vx", 4), k.nav1) << k.what << ": single pointer";
    EXPECT_EQ(c.value("vor_vx", 3), k.nav2) << k.what << ": double pointer";
  }
}

TEST(Rmi, AdfPointers) {
  // As on the VOR dial a pointer stands at its bearing less 90. Phase C feeds both pointers, while
  // PP.23 and PP.24 and the two mode selectors take out one each.
  struct Case {
    const char* what;
    const char* off;
    double adf1, adf2;
  } cases[] = {
      {"both receiving", nullptr, -45, 90},
      {"no phase C", "ac_phase_c_powered", 0, 0},
      {"no PP.23", "bus_pp23_powered", 0, 90},
      {"no PP.24", "bus_pp24_powered", -45, 0},
      {"ADF 1 off", "adf1_mode_selector", 0, 90},
      {"ADF 2 off", "adf2_mode_selector", -45, 0},
      {"phase A is not needed", "ac_phase_a_powered", -45, 90},
  };
  for (const Case& k : cases) {
    Nav c;
    if (k.off != nullptr) c.set(k.off, 0);
    c.token(adf1_bearing, 45);
    // Half a turn in radians, so 180 - 90 = 90 on the dial. The change of units is why that
    // pointer is compared with a small tolerance.
    c.host().set_calculator(adf2_radial, std::numbers::pi);
    c.frames(1);
    EXPECT_EQ(c.value("adf_vx", 4), k.adf1) << k.what << ": single pointer";
    EXPECT_NEAR(c.value("adf_vx", 3), k.adf2, 1e-12) << k.what << ": double pointer";
  }
  Nav c;
  // No bearing is fed, yet the receivers have power. The pointer then stands at 0 - 90 = -90 and
  // not at the 0 of a dead receiver.
  c.frames(1);
  EXPECT_EQ(c.value("adf_vx", 3), -90) << "nothing heard: bearing 0";
}

TEST(Rmi, HeadingBugKnobsWrapAtNorth) {
  struct Dial {
    const char* gauge;
    const char* bug;
    PIXPOINT fine_down, fine_up, coarse_down, coarse_up;
  } dials[] = {{"vor_vx", "rmi_heading_bug_deg", vor_fine_down, vor_fine_up, vor_coarse_down, vor_coarse_up},
               {"adf_vx", "heading_bug_deg", adf_fine_down, adf_fine_up, adf_coarse_down, adf_coarse_up}};
  enum Turn { fine_down, fine_up, coarse_down, coarse_up };
  // The steps and the wrap at north are those of the course knob: 9 less 10 gives 359 and 350 plus
  // 10 gives 0. Here the click changes a variable in the cockpit instead of sending the host an
  // event.
  struct Case {
    Turn turn;
    double before, after;
  } cases[] = {{fine_down, 0, 359},   {fine_down, 100, 99},  {fine_up, 359, 0},     {fine_up, 100, 101},
               {coarse_down, 5, 355}, {coarse_down, 9, 359}, {coarse_down, 10, 0},  {coarse_down, 100, 90},
               {coarse_up, 355, 5},   {coarse_up, 351, 1},   {coarse_up, 340, 350}, {coarse_up, 350, 0}};  // never 360
  for (const Dial& d : dials) {
    for (const Case& k : cases) {
      Nav c;
      c.set(d.bug, k.before);
      const PIXPOINT at[] = {d.fine_down, d.fine_up, d.coarse_down, d.coarse_up};
      ASSERT_TRUE(c.click_at(d.gauge, at[k.turn]));
      // Read without a frame in between: the click handler itself moves the bug.
      EXPECT_EQ(c.get(d.bug), k.after) << d.gauge << " turn " << k.turn << " from " << k.before;
      EXPECT_EQ(c.courses_sent().size(), 0u) << "the bugs send nothing";
    }
  }
  // Each dial turns its own bug.
  Nav c;
  c.click_at("vor_vx", vor_fine_up);
  EXPECT_EQ(c.get("rmi_heading_bug_deg"), 1);
  EXPECT_EQ(c.get("heading_bug_deg"), 0);
  // Four held frames at 10 degrees each. Unlike the course, the bug is kept in the cockpit, so the
  // steps add up to 40.
  c.hold("adf_vx", adf_coarse_up, 4);
  EXPECT_EQ(c.get("heading_bug_deg"), 40) << "held: a step a frame";
  EXPECT_EQ(c.get("rmi_heading_bug_deg"), 1);
}

// The counter comes up with the first turn of the knob and goes out 30 ticks after the last.
TEST(Rmi, AdfCounterShowsTheBugWhileTheKnobTurns) {
  Nav c;
  // The tick count goes up by one with each frame, so from 100 the first frame runs at 101. The
  // tick numbers noted below follow from that.
  c.token(ticks, 100);
  c.frames(1);  // tick 101
  ASSERT_EQ(c.shown_depths("adf_vx", 6, 8), Depths{});
  // One up from 359 comes round to 0, so the three drums checked below must all read 0.
  c.set("heading_bug_deg", 359);
  c.click_at("adf_vx", adf_fine_up);
  c.frames(1);  // tick 102
  EXPECT_EQ(c.shown_depths("adf_vx", 6, 8), Depths({6, 7, 8}));
  EXPECT_EQ(c.get("adf_counter_start_tick"), 102);
  EXPECT_EQ(c.value("adf_vx", 8, 1), 0);
  EXPECT_EQ(c.value("adf_vx", 7, 1), 0);
  EXPECT_EQ(c.value("adf_vx", 6, 1), 0);

  // Turned again 10 ticks on: the next frame drops the old count, the one after starts anew.
  c.frames(9);  // tick 111
  // Turns the bug back from 0 to 359 while the counter is still up.
  c.click_at("adf_vx", adf_fine_down);
  c.frames(1);  // 112
  EXPECT_EQ(c.get("adf_counter_shown"), 0);
  // The pictures stay up during the frame in which the old count is dropped, so the counter does
  // not blink between two turns.
  EXPECT_EQ(c.shown_depths("adf_vx", 6, 8), Depths({6, 7, 8}));
  c.frames(1);  // 113
  EXPECT_EQ(c.get("adf_counter_start_tick"), 113);
  // The hundreds are at depth 8, the tens at 7 and the units at 6, so 359 reads 3, 5, 9 in this
  // order.
  EXPECT_EQ(c.value("adf_vx", 8, 1), 3);
  EXPECT_EQ(c.value("adf_vx", 7, 1), 5);
  EXPECT_EQ(c.value("adf_vx", 6, 1), 9);
  // The 30 ticks run from the new start at 113 and not from the old one at 102, which would have
  // put the counter out at 132.
  c.frames(29);  // 142
  EXPECT_EQ(c.shown_depths("adf_vx", 6, 8), Depths({6, 7, 8}));
  c.frames(1);  // 143 = 113 + 30
  EXPECT_EQ(c.shown_depths("adf_vx", 6, 8), Depths{});
  // Both marks must be back at 0, or the next turn of the knob would not find the counter in its
  // starting state.
  EXPECT_EQ(c.get("adf_counter_shown"), 0);
  EXPECT_EQ(c.get("adf_knob_moved"), 0);
}

// A frame on the very tick may be missed (the window closed, a slow host): the counter still
// goes out once its ticks have run.
TEST(Rmi, AdfCounterGoesOutAfterAMissedTick) {
  Nav c;
  c.click_at("adf_vx", adf_coarse_up);
  c.frames(1);
  ASSERT_EQ(c.shown_depths("adf_vx", 6, 8), Depths({6, 7, 8}));
  const double start = c.get("adf_counter_start_tick");
  // Jumps well over the 30th tick. A test for the exact tick would miss it and leave the counter
  // up for good; the check has to be "this many or more".
  c.token(ticks, start + 40);
  c.frames(1);
  EXPECT_EQ(c.shown_depths("adf_vx", 6, 8), Depths{});
  EXPECT_EQ(c.value("adf_vx", 7, 1), 1) << "the bug at 10";
}

TEST(Rmi, AdfCounterStartTickSaturates) {
  Nav c;
  c.click_at("adf_vx", adf_fine_up);
  // 1e11 is above the largest 32-bit unsigned value, so the start tick must stop at that limit
  // instead of wrapping to a small number.
  c.token(ticks, 1e11);
  c.frames(1);
  EXPECT_EQ(c.get("adf_counter_start_tick"), std::numeric_limits<uint32_t>::max());
}

TEST(Rmi, NightKnobs) {
  Nav c;
  c.frames(1);
  // The day and night knob pictures are neighbouring depths, and one of each pair is shown: 6 or 7
  // on the VOR dial, 9 or 10 on the ADF dial.
  EXPECT_EQ(c.shown_depths("vor_vx", 6, 7), Depths({6}));
  EXPECT_EQ(c.shown_depths("adf_vx", 9, 10), Depths({9}));
  c.set("panel_night_lighting_on", 1);
  c.frames(1);
  EXPECT_EQ(c.shown_depths("vor_vx", 6, 7), Depths({7}));
  EXPECT_EQ(c.shown_depths("adf_vx", 9, 10), Depths({10}));
}

// =============================================================================================
// Marker lamps

TEST(Markers, OneLampForTheBeaconOverheadWithPowerAndTheSwitchOn) {
  // The host's value must be exactly 1, 2 or 3 to light the lamp at that depth; 1.5 and 4 light
  // none. Selector positions 1 and 2 both count as on. The lamp on the ILS indicator answers to 2
  // alone.
  struct Case {
    double beacon;
    const char* off;
    int selector;
    Depths omi;
    bool ils_middle;
  } cases[] = {
      {1.0, nullptr, 1, {1}, false},
      {2.0, nullptr, 1, {2}, true},
      {3.0, nullptr, 1, {3}, false},
      {0.0, nullptr, 1, {}, false},
      {1.5, nullptr, 1, {}, false},
      {4.0, nullptr, 1, {}, false},
      {2.0, nullptr, 2, {2}, true},
      {2.0, nullptr, 0, {}, false},
      {3.0, "bus_pp11_powered", 1, {}, false},
      {2.0, "bus_pp11_powered", 1, {}, false},
  };
  for (const Case& k : cases) {
    Nav c;
    if (k.off != nullptr) c.set(k.off, 0);
    c.set("marker_audio_selector", k.selector);
    c.token(marker, k.beacon);
    c.frames(1);
    EXPECT_EQ(c.shown_depths("omi_vx", 1, 3), k.omi) << k.beacon << " selector " << k.selector;
    EXPECT_EQ(c.shown("ilsind_vx", 12), k.ils_middle) << k.beacon << " selector " << k.selector;
  }
  // Over the outer, middle and inner markers in turn, and beyond.
  Nav c;
  // One cockpit goes through the whole pass, so a lamp that stayed lit after its beacon would be
  // caught. The step from 2 straight to 3 checks that the old lamp goes out as the new one comes
  // on.
  const std::pair<double, Depths> pass[] = {{0, {}}, {1, {1}}, {0, {}}, {2, {2}}, {3, {3}}, {0, {}}};
  for (const auto& [beacon, lit] : pass) {
    c.token(marker, beacon);
    c.frames(1);
    EXPECT_EQ(c.shown_depths("omi_vx", 1, 3), lit) << beacon;
  }
}

// =============================================================================================
// Distance indicator

constexpr PIXPOINT dme_box{60, 25};

TEST(Dme, ClickChoosesTheOtherDmeAndItsLabel) {
  Nav c;
  c.frames(1);
  // Each source has two labels side by side: 10 by day and 11 by night for DME 1, 12 by day and 13
  // by night for DME 2.
  EXPECT_EQ(c.shown_depths("dmeinst_vx", 10, 13), Depths({10}));
  c.click_at("dmeinst_vx", dme_box);
  EXPECT_EQ(c.get("dme_source"), 2);
  c.frames(1);
  EXPECT_EQ(c.shown_depths("dmeinst_vx", 10, 13), Depths({12}));
  c.set("panel_night_lighting_on", 1);
  c.frames(1);
  EXPECT_EQ(c.shown_depths("dmeinst_vx", 10, 13), Depths({13}));
  c.click_at("dmeinst_vx", dme_box);
  EXPECT_EQ(c.get("dme_source"), 1);
  c.frames(1);
  EXPECT_EQ(c.shown_depths("dmeinst_vx", 10, 13), Depths({11}));
  c.set("dme_source", 0);  // anything but 2 reads DME 1, and a click then gives DME 1
  c.click_at("dmeinst_vx", dme_box);
  EXPECT_EQ(c.get("dme_source"), 1);
}

TEST(Dme, DistanceOnlyFromAPoweredReceiverThatHasOne) {
  // A receiver gives a distance with its selector at 2 or 3, but not at 0 or 1. It also needs its
  // own supply, PP.23 for DME 1 and PP.24 for DME 2; the other receiver's supply and selector do
  // not matter.
  struct Case {
    const char* what;
    int source;
    const char* off;
    int nav1_selector, nav2_selector;
    double distance;  // 12.5 from the chosen DME (-1 from the other), or 0 and no data
  } cases[] = {
      {"DME 1", 1, nullptr, 2, 2, 12.5},
      {"DME 1, selector 3", 1, nullptr, 3, 0, 12.5},
      {"DME 1, selector at 1", 1, nullptr, 1, 2, 0},
      {"DME 1 off", 1, nullptr, 0, 2, 0},
      {"DME 1 without PP.23", 1, "bus_pp23_powered", 2, 2, 0},
      {"DME 1 without flight-instrument supply", 1, "tadg_supply_on", 2, 2, 0},
      {"DME 1, no PP.24 needed", 1, "bus_pp24_powered", 2, 2, 12.5},
      {"DME 2", 2, nullptr, 0, 2, 12.5},
      {"DME 2, selector at 1", 2, nullptr, 2, 1, 0},
      {"DME 2 without PP.24", 2, "bus_pp24_powered", 2, 2, 0},
      {"DME 2, no PP.23 needed", 2, "bus_pp23_powered", 2, 2, 12.5},
  };
  for (const Case& k : cases) {
    Nav c;
    c.set("dme_source", k.source);
    if (k.off != nullptr) c.set(k.off, 0);
    c.set("nav1_receiver_selector", k.nav1_selector);
    c.set("nav2_receiver_selector", k.nav2_selector);
    c.token(k.source == 1 ? dme1 : dme2, 12.5);
    // The other DME gets a negative distance, so reading the wrong one would come out as "no data"
    // and not as a believable number.
    c.token(k.source == 1 ? dme2 : dme1, -1);
    // The second frame is for the no-data bar, which is drawn from what the receiver gave the
    // frame before.
    c.frames(2);
    EXPECT_EQ(c.get("dme_distance_nm"), k.distance) << k.what;
    EXPECT_EQ(c.get("dme_no_data"), k.distance == 0 ? 1 : 0) << k.what;
    EXPECT_EQ(c.shown("dmeinst_vx", 8), k.distance == 0) << k.what << ": no-data bar";
    EXPECT_EQ(c.value("dmeinst_vx", 2, 1), k.distance == 0 ? 0 : 2.5) << k.what << ": units drum";
  }
  // No distance from the host: no data; 0 miles is a distance.
  for (double d : {-1.0, -0.001, 0.0}) {
    Nav c;
    c.token(dme1, d);
    c.frames(2);
    EXPECT_EQ(c.get("dme_no_data"), d < 0 ? 1 : 0) << d;
    EXPECT_EQ(c.get("dme_distance_nm"), 0) << d;
  }
}

TEST(Dme, DrumsRollDuringTheLastMileOfEachHundredAndTen) {
  // The units drum turns steadily. The tens drum stands on its digit until the units pass 9 and
  // then moves with their fraction: 9.5 gives tens 0.5, but 8.95 still gives 0. The hundreds do
  // the same in the last mile before a hundred, so 199.9 gives 1.9, 9.9, 9.9. They are not cut to
  // one digit: 1234.5 gives 12.
  struct Case {
    double distance, hundreds, tens, units;
  } cases[] = {
      {0, 0, 0, 0},           {123.4, 1, 2, 3.4},      {99.5, 0.5, 9.5, 9.5}, {99.95, 0.95, 9.95, 9.95},
      {99, 0, 9, 9},          {109.95, 1, 0.95, 9.95}, {9.5, 0, 0.5, 9.5},    {8.95, 0, 0, 8.95},
      {199.9, 1.9, 9.9, 9.9}, {250, 2, 5, 0},          {1234.5, 12, 3, 4.5},
  };
  for (const Case& k : cases) {
    Nav c;
    c.token(dme1, k.distance);
    c.frames(1);
    EXPECT_NEAR(c.value("dmeinst_vx", 4, 1), k.hundreds, 1e-9) << k.distance;
    EXPECT_NEAR(c.value("dmeinst_vx", 3, 1), k.tens, 1e-9) << k.distance;
    EXPECT_NEAR(c.value("dmeinst_vx", 2, 1), k.units, 1e-9) << k.distance;
    EXPECT_NEAR(c.value("dmeinst_vx", 5, 1), k.units, 1e-9) << k.distance << ": night drum";
  }
}

TEST(Dme, DrumsStayWithoutPhaseAAndTheBarFollowsAFrameLater) {
  Nav c;
  c.token(dme1, 45);
  c.frames(1);
  ASSERT_EQ(c.value("dmeinst_vx", 3, 1), 4);
  c.set("ac_phase_a_powered", 0);
  c.token(dme1, 67);
  c.frames(1);
  EXPECT_EQ(c.value("dmeinst_vx", 3, 1), 4) << "the drums stay";
  // The receiver does not need phase A, so the new distance is taken even though the drums cannot
  // turn to it.
  EXPECT_EQ(c.get("dme_distance_nm"), 67);

  // The receiver loses its flight-instrument supply: no data, and the drums, which need that
  // supply too, stay. The bar comes the next frame: the face is drawn before the receiver is
  // read.
  c.set("ac_phase_a_powered", 1);
  c.set("tadg_supply_on", 0);
  c.frames(1);
  EXPECT_EQ(c.get("dme_no_data"), 1);
  EXPECT_EQ(c.value("dmeinst_vx", 3, 1), 4) << "no flight-instrument supply: the drums stay too";
  EXPECT_FALSE(c.shown("dmeinst_vx", 8));
  c.frames(1);
  EXPECT_TRUE(c.shown("dmeinst_vx", 8));
  c.set("tadg_supply_on", 1);
  // With the supplies back and no distance from the host, the drums go to 0 in the same frame,
  // because they can move again.
  c.token(dme1, -1);
  c.frames(1);
  EXPECT_EQ(c.value("dmeinst_vx", 3, 1), 0);
  EXPECT_EQ(c.value("dmeinst_vx", 2, 1), 0);
}

TEST(Dme, NightFaceDrumsAndBar) {
  Nav c;
  c.token(dme1, -1);
  // Two frames, since the no-data bar comes up one frame after the distance is lost.
  c.frames(2);
  EXPECT_EQ(c.shown_depths("dmeinst_vx", 1, 9), Depths({2, 3, 4, 8}));
  c.set("panel_night_lighting_on", 1);
  c.frames(1);
  // At night the drums at 2, 3 and 4 give way to 5, 6 and 7, the bar at 8 to the one at 9, and
  // depth 1 is added.
  EXPECT_EQ(c.shown_depths("dmeinst_vx", 1, 9), Depths({1, 5, 6, 7, 9}));
}

// =============================================================================================
// ILS indicator

struct Ils : Nav {
  // Loads this one gauge, and the tests set `nav1_code_glideslope` by hand instead of feeding the
  // station code.
  Ils() : Nav(std::vector<std::string_view>{"ilsind_vx"}) {}
  // The needles move through fractions such as 0.26 of a deviation, so they are read as `float`
  // and mostly compared with `EXPECT_FLOAT_EQ`, which allows for rounding.
  float loc() const { return static_cast<float>(get("ils_loc_needle")); }
  float gs() const { return static_cast<float>(get("ils_gs_needle")); }
};

TEST(Ils, LocalizerNeedleFollowsAtTwoUnitsAFrame) {
  Ils c;
  c.token(signal, 1);
  // The needle's goal is -0.26 times the deviation, so this one puts it at +20. Nine frames of 2
  // bring it to 18, and the tenth to the goal.
  c.token(deviation, -20.0 / 0.26);  // target 20
  for (int f = 1; f <= 9; ++f) {
    c.frames(1);
    ASSERT_FLOAT_EQ(c.loc(), 2.0f * f) << "frame " << f;
  }
  c.frames(1);
  EXPECT_FLOAT_EQ(c.loc(), 20.0f) << "ten frames";
  // The picture is turned by 90 more than the stored needle, so 20 is drawn at 110.
  EXPECT_FLOAT_EQ(static_cast<float>(c.value("ilsind_vx", 1)), 110.0f);
  c.token(deviation, -20.5 / 0.26);
  c.frames(1);
  EXPECT_FLOAT_EQ(c.loc(), 20.5f) << "within 2: at once";
  // The goal is now -20, far to the other side, so the needle moves a single step back from 20.5.
  c.token(deviation, 20.0 / 0.26);
  c.frames(1);
  EXPECT_FLOAT_EQ(c.loc(), 18.5f);
}

TEST(Ils, NeedlesCentreWithoutSignalOrMainAc) {
  // Each row takes away what the needles need. The first has no signal for the localizer and no
  // glide-slope station for the other needle; the second has both but no main AC.
  struct Case {
    const char* what;
    bool main_ac;
    double signal;
    int glideslope;
  } cases[] = {{"no signal", true, 0, 0}, {"no main AC", false, 1, 1}};
  for (const Case& k : cases) {
    Ils c;
    // Off-centre starts on opposite sides show both needles coming in by 2 a frame: 7, 5, 3, 1, 0
    // and -5, -3, -1, 0. The deviations fed below would pull them elsewhere if they still counted.
    c.set("ils_loc_needle", 7);
    c.set("ils_gs_needle", -5);
    c.set("ac_main_powered", k.main_ac ? 1 : 0);
    c.set("nav1_code_glideslope", k.glideslope);
    c.token(signal, k.signal);
    c.token(deviation, -100);
    c.token(gs_deviation, 100);
    c.frames(1);
    EXPECT_FLOAT_EQ(c.loc(), 5.0f) << k.what;
    EXPECT_FLOAT_EQ(c.gs(), -3.0f) << k.what;
    c.frames(2);
    EXPECT_FLOAT_EQ(c.loc(), 1.0f) << k.what;
    EXPECT_FLOAT_EQ(c.gs(), 0.0f) << k.what << ": 0 once within 2";
    c.frames(1);
    EXPECT_FLOAT_EQ(c.loc(), 0.0f) << k.what;
  }
}

TEST(Ils, GlideSlopeNeedleOnlyOnAGlideSlopeStation) {
  Ils c;
  // This needle moves the same way as its deviation, while the localizer needle moves against it.
  c.token(gs_deviation, 40);  // target 11
  c.frames(3);
  EXPECT_FLOAT_EQ(c.gs(), 0.0f) << "no glide slope";
  c.set("nav1_code_glideslope", 1);
  // Five steps of 2 give 10. The goal of 11 is then within 2, so the next frame lands on it and
  // not on 12.
  c.frames(5);
  EXPECT_FLOAT_EQ(c.gs(), 10.0f);
  c.frames(1);
  EXPECT_FLOAT_EQ(c.gs(), 11.0f);
  // Drawn at the stored value itself, without the 90 that is added for the localizer needle.
  EXPECT_FLOAT_EQ(static_cast<float>(c.value("ilsind_vx", 2)), 11.0f);
}

TEST(Ils, NeedlesStopAt33EitherWay) {
  Ils c;
  c.set("nav1_code_glideslope", 1);
  c.token(signal, 1);
  // One unit short of the stops: a full step would reach 34 and -34, so the limit has to cut it
  // within the first frame.
  c.set("ils_loc_needle", 32);
  c.set("ils_gs_needle", -32);
  c.token(deviation, -1000);
  c.token(gs_deviation, -1000);
  c.frames(1);
  EXPECT_FLOAT_EQ(c.loc(), 33.0f) << "written back";
  EXPECT_FLOAT_EQ(c.gs(), -33.0f) << "written back";
  // The limit shows in the picture too: 90 + 33 = 123 for the localizer, and plain -33 for the
  // glide slope.
  EXPECT_EQ(c.value("ilsind_vx", 1), 123);
  EXPECT_EQ(c.value("ilsind_vx", 2), -33);
  c.frames(3);
  EXPECT_FLOAT_EQ(c.loc(), 33.0f);
}

TEST(Ils, FlagsAndNightImages) {
  // The night pictures are the day ones 6 depths higher. Depth 4 (10 at night) is the flag for a
  // missing signal, and depth 5 (11) the flag for a station without glide slope. Without main AC
  // both come up, whatever is received.
  struct Case {
    bool night, main_ac;
    double signal;
    int glideslope;
    Depths shown;
  } cases[] = {
      {false, true, 1, 1, {0, 1, 2, 3}},    {false, true, 0, 1, {0, 1, 2, 3, 4}},
      {false, true, 1, 0, {0, 1, 2, 3, 5}}, {false, false, 1, 1, {0, 1, 2, 3, 4, 5}},
      {true, true, 1, 1, {6, 7, 8, 9}},     {true, true, 0, 1, {6, 7, 8, 9, 10}},
      {true, true, 1, 0, {6, 7, 8, 9, 11}}, {true, false, 1, 1, {6, 7, 8, 9, 10, 11}},
  };
  for (const Case& k : cases) {
    Ils c;
    c.set("panel_night_lighting_on", k.night ? 1 : 0);
    c.set("ac_main_powered", k.main_ac ? 1 : 0);
    c.set("nav1_code_glideslope", k.glideslope);
    c.token(signal, k.signal);
    c.frames(1);
    EXPECT_EQ(c.shown_depths("ilsind_vx", 0, 11), k.shown)
        << (k.night ? "night" : "day") << " main AC " << k.main_ac << " signal " << k.signal << " gs " << k.glideslope;
  }
}

}  // namespace
