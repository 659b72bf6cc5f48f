// The draw pass of the stand-in host: element values, texts, components, and the angle a needle
// is drawn at (calibration table, dials through 0 degrees, rate limit).

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "host/host.h"
#include "host/needle.h"
#include "tests/host_test_support.h"

namespace {

using host_test::Fixture;
using host_test::on_dial;

std::vector<std::string> paths_of(const host::PlacedGauge& placed) {
  std::vector<std::string> out;
  for (const host::ElementState& s : placed.elements) out.push_back(s.path);
  return out;
}

// The type is checked before the cast, because a state holds just a pointer to the common header
// and the needle's own fields exist only in a needle record.
const ELEMENT_NEEDLE& needle_record(const Fixture& f, std::string_view gauge, std::string_view path) {
  const host::ElementState& s = f.element(gauge, path);
  if (s.element->element_type != ELEMENT_TYPE_NEEDLE) throw std::runtime_error("not a needle");
  return *reinterpret_cast<const ELEMENT_NEEDLE*>(s.element);
}

// ---------------------------------------------------------------------------------------------
// Elements and their values

TEST(HostDraw, ElementsAreKeptInChainOrderWithTheirPaths) {
  Fixture f;
  f->start();
  struct Case {
    const char* gauge;
    std::vector<std::string> paths;
  };
  // A path N goes down N levels by the first entry each time, and N:K then takes entry K, counted
  // from 1. The order is depth first: in fx_dials the whole branch under "1" ("2", "1:2") comes
  // before the root's later entries "0:2" and "0:3".
  const Case cases[] = {
      {"fx_dials", {"0", "1", "2", "1:2", "0:2", "0:3"}},
      {"fx_movers", {"0", "1", "2", "3", "4"}},
      {"fx_nocallback", {"0", "1", "2"}},
      {"fixture_probe", {"0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gauge);
    const int g = f.gauge(c.gauge);
    const host::PlacedGauge* placed = f->placement(g);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(paths_of(*placed), c.paths);
    for (const host::ElementState& s : placed->elements) {
      std::string error;
      // Each stored path must lead back to the very record it was made for, so the paths shown by
      // the host can be used to look elements up.
      EXPECT_EQ(host::Host::resolve_element(f->gauge(g), s.path, &error), s.element) << s.path << ": " << error;
    }
  }
}

TEST(HostDraw, EveryElementValueIsTakenEachFrameShownOrHidden) {
  Fixture f;
  f->start();
  // No frame has run yet, so these states come from the element records alone.
  EXPECT_FALSE(f.element("fx_movers", "4").shown());  // declared hidden
  EXPECT_TRUE(f.element("fx_movers", "3").shown());
  EXPECT_TRUE(f.element("fx_dials", "0:3").shown());

  f->run_frames(3);
  // The icon's callback counts its own calls. Three calls in three frames while the icon is hidden
  // show that hiding stops the display but not the taking of the value.
  EXPECT_EQ(f.read("icon_takes"), 3.0);
  EXPECT_FALSE(f.element("fx_movers", "4").shown());
  EXPECT_EQ(f.element("fx_movers", "4").value[0], 1.0);
  // fx_dials has four element callbacks, fx_movers seven (x, y and angle apart).
  EXPECT_EQ(f.events(FIXTURE_EVENT_ELEMENT).size(), 3u * 11u);

  // The write alone changes nothing on the host's side; the frame after it calls the callback,
  // which then makes the icon visible.
  f.write("icon_shown", 1);
  f->run_frames(1);
  EXPECT_TRUE(f.element("fx_movers", "4").shown());
  EXPECT_EQ(f.read("icon_takes"), 4.0);

  f.write("icon_shown", 0);
  f->run_frames(1);
  EXPECT_FALSE(f.element("fx_movers", "4").shown());
  EXPECT_EQ(f.read("icon_takes"), 5.0);
}

TEST(HostDraw, TokenIsRefreshedBeforeTheElementCallback) {
  Fixture f({}, false);
  for (double value : {5.0, 15.0, -2.5, 0.0, 1e6}) {
    SCOPED_TRACE(value);
    // The token is changed between frames. If the host called the callback before refreshing the
    // record, each value would come one frame late, and 15 would still read as 5.
    f->tokens().set(0x3d, value);
    f->run_frames(1);
    // The callback returns what it finds in its token record.
    EXPECT_EQ(f.element("fx_dials", "1").value[0], value);
  }
}

TEST(HostDraw, StringTakesItsThreeTokensAndItsTextIsCaptured) {
  Fixture f({}, false);
  struct Case {
    double speed;  // token 0x3d
    double count;  // token 0x117, an integer token
    const char* text;
  };
  // The last part of the text grows with the frame count: 1/18, 2/18 and 3/18 give 0.056, 0.111
  // and 0.167. The cases share one fixture and run one frame each, so adding, removing or moving a
  // case changes the texts expected after it.
  const Case cases[] = {{21.5, 3, "21.5|3|0.056"}, {7.5, -4, "7.5|-4|0.111"}, {0.0, 0, "0.0|0|0.167"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    f->tokens().set(0x3d, c.speed);
    f->tokens().set(0x117, c.count);
    f->run_frames(1);
    const host::ElementState& s = f.element("fx_dials", "0:2");
    EXPECT_EQ(s.text, c.text);
    EXPECT_EQ(s.value[0], c.speed);
  }
}

TEST(HostDraw, ElementsWithoutCallbackShowTheirToken) {
  Fixture f({}, false);
  struct Case {
    double speed;
    double count;
  };
  // The last count is the largest 32-bit signed integer. A double holds it exactly, so it can be
  // compared without a tolerance.
  for (const Case& c : {Case{42.5, 3}, Case{-7.25, -12}, Case{0.0, 2147483647.0}}) {
    SCOPED_TRACE(c.speed);
    f->tokens().set(0x3d, c.speed);
    f->tokens().set(0x117, c.count);
    f->run_frames(1);
    // fx_nocallback has no gauge callback: it is drawn all the same.
    EXPECT_EQ(f.element("fx_nocallback", "0").value[0], c.count);  // icon on an integer token
    EXPECT_EQ(f.element("fx_nocallback", "1").value[0], c.speed);
    // With neither table nor rate limit the angle is the plain value, and a negative one such as
    // -7.25 is not brought into 0 to 360.
    EXPECT_EQ(f.element("fx_nocallback", "1").needle_angle, c.speed);
    EXPECT_EQ(f.element("fx_nocallback", "2").value[0], c.speed);
    EXPECT_EQ(f.element("fx_nocallback", "2").text, "fixed");
    EXPECT_EQ(f.element("fx_dials", "1:2").value[0], c.speed);
    EXPECT_EQ(f.element("fx_movers", "2").value[1], c.speed);  // moving image y: token alone
  }
}

TEST(HostDraw, SliderMovingImageAndSpriteTakeEachComponent) {
  Fixture f({}, false);
  struct Case {
    double slider_x, slider_y, moving_x, speed, sprite_x, sprite_y, sprite_angle;
  };
  // Within a case all seven numbers differ, so a component stored in the wrong slot or taken from
  // the wrong source cannot pass by chance.
  const Case cases[] = {
      {3.0, -4.0, 250.0, 77.0, 1.5, 2.5, 33.0},  // moving x outside its range: the value before mapping
      {-1.0, 8.0, 12.0, 5.0, -6.0, 0.25, -90.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slider_x);
    f.write("slider_x", c.slider_x);
    f.write("slider_y", c.slider_y);
    f.write("moving_x", c.moving_x);
    f->tokens().set(0x3d, c.speed);
    f.write("sprite_x", c.sprite_x);
    f.write("sprite_y", c.sprite_y);
    f.write("sprite_angle", c.sprite_angle);
    f->run_frames(1);
    const host::ElementState& slider = f.element("fx_movers", "1");
    EXPECT_EQ(slider.value[0], c.slider_x);
    EXPECT_EQ(slider.value[1], c.slider_y);
    const host::ElementState& moving = f.element("fx_movers", "2");
    EXPECT_EQ(moving.value[0], c.moving_x);
    EXPECT_EQ(moving.value[1], c.speed);
    const host::ElementState& sprite = f.element("fx_movers", "3");
    EXPECT_EQ(sprite.value[0], c.sprite_x);
    EXPECT_EQ(sprite.value[1], c.sprite_y);
    EXPECT_EQ(sprite.value[2], c.sprite_angle);
  }
}

// ---------------------------------------------------------------------------------------------
// Needles

struct AngleCase {
  // In the gauge's own units; the angle is in degrees clockwise from up.
  double value;
  double angle;
};

TEST(HostNeedle, CalibratedNeedleFollowsItsTable) {
  // fx_dials depth 1: pivot (100,100); 0 up, 10 east, 20 down. Its bitmap pivot (7,45) is not
  // where it aims from.
  const AngleCase cases[] = {{0, 0},    {5, 45}, {10, 90},  {15, 135}, {20, 180}, {2.5, 22.5},
                             {19, 171}, {-5, 0}, {-1e9, 0}, {30, 180}, {1e9, 180}};
  // The cases share one fixture, and the needle must reach each angle in a single frame, even from
  // 180 back to 22.5. That holds only as long as this needle has no rate limit.
  Fixture f({}, false);
  f->start();
  const ELEMENT_NEEDLE& record = needle_record(f, "fx_dials", "1");
  for (const AngleCase& c : cases) {
    SCOPED_TRACE(c.value);
    // The function is tried first on the bare record and then through a drawn frame, so a failure
    // shows whether the table or the draw pass is at fault. Between entries the angle is linear:
    // 2.5 is a quarter of the way from 0 to 10, and a quarter of 90 degrees is 22.5. Beyond the
    // table the end angles hold.
    EXPECT_NEAR(host::needle_angle(record, c.value), c.angle, 1e-9);
    f->tokens().set(0x3d, c.value);
    f->run_frames(1);
    const host::ElementState& s = f.element("fx_dials", "1");
    EXPECT_EQ(s.value[0], c.value);  // the value before the table
    EXPECT_NEAR(s.needle_angle, c.angle, 1e-9);
  }
}

TEST(HostNeedle, CalibrationAcrossZeroDegreesTurnsTheShortWay) {
  // fx_dials 0:3: pivot (50,50); 0 at 315 degrees, 10 at 45 degrees.
  const AngleCase cases[] = {{0, 315}, {2.5, 337.5}, {5, 0}, {7.5, 22.5}, {10, 45}, {-3, 315}, {12, 45}};
  Fixture f({}, false);
  f->start();
  const ELEMENT_NEEDLE& record = needle_record(f, "fx_dials", "0:3");
  for (const AngleCase& c : cases) {
    SCOPED_TRACE(c.value);
    // The two ends are 90 degrees apart through zero and 270 the other way. A value of 2.5 gives
    // 315 + 90 / 4 = 337.5; the long way would give 247.5. At 5 the sum is 360, which on_dial
    // turns into 0 for the comparison.
    EXPECT_NEAR(on_dial(host::needle_angle(record, c.value)), c.angle, 1e-9);
  }
}

TEST(HostNeedle, NeedleWithoutTableTakesItsValueAsAngle) {
  Fixture f({}, false);
  for (double value : {123.5, 0.0, -45.0, 359.0}) {
    SCOPED_TRACE(value);
    f->tokens().set(0x3d, value);
    f->run_frames(1);
    EXPECT_EQ(f.element("fx_dials", "1:2").needle_angle, value);  // no rate limit either
  }
}

struct RateCase {
  double from;  // the needle first settles here
  double to;
  std::vector<double> steps;  // angle on the dial after each frame
};

// Must stay in the namespace of RateCase, since GoogleTest finds it by argument-dependent lookup
// when it prints a failing case.
void PrintTo(const RateCase& c, std::ostream* os) { *os << c.from << " -> " << c.to; }

class HostNeedleRate : public ::testing::TestWithParam<RateCase> {};

TEST_P(HostNeedleRate, TurnsAtMostTenDegreesPerFrameTheShorterWayRound) {
  // fx_dials depth 2: no table, at most 10 degrees a frame.
  const RateCase& c = GetParam();
  Fixture f({}, false);
  f.write("rate_value", c.from);
  // At 10 degrees a frame, 40 frames allow 400 degrees of travel, more than the 180 that the
  // shorter way can ever need.
  f->run_frames(40);  // long enough to settle from 0 to anywhere on the dial
  // Stops the case when the start is wrong, as every later step is counted from it.
  ASSERT_NEAR(on_dial(f.element("fx_dials", "2").needle_angle), on_dial(c.from), 1e-9);
  f.write("rate_value", c.to);
  for (size_t i = 0; i < c.steps.size(); ++i) {
    SCOPED_TRACE(i);
    f->run_frames(1);
    const host::ElementState& s = f.element("fx_dials", "2");
    // The value jumps to the new target at once; only the drawn angle lags behind it.
    EXPECT_EQ(s.value[0], c.to);
    EXPECT_NEAR(on_dial(s.needle_angle), c.steps[i], 1e-9);
  }
}

// The way round follows from the distance: from 90 to 300 is 210 degrees clockwise but 150 the
// other way, so the needle goes to 80 and 70. The last step is cut to what is left, as from 40 to
// 45, and repeated end angles show that the needle then rests without overshooting.
INSTANTIATE_TEST_SUITE_P(Steps, HostNeedleRate,
                         ::testing::Values(RateCase{0, 45, {10, 20, 30, 40, 45, 45}}, RateCase{45, 20, {35, 25, 20}},
                                           RateCase{20, -15, {10, 0, 350, 345}}, RateCase{170, 200, {180, 190, 200}},
                                           RateCase{0, 8, {8}}, RateCase{0, 350, {350, 350}},
                                           RateCase{350, 10, {0, 10, 10}}, RateCase{10, 350, {0, 350}},
                                           RateCase{90, 300, {80, 70}}));

TEST(HostNeedle, RateLimitedCalibratedDialTurnsThroughZero) {
  // fx_dials 0:3: 315 degrees at 0, 45 degrees at 10, at most 20 degrees a frame.
  Fixture f({}, false);
  f->run_frames(20);  // settled at the value 0 whichever way the needle came
  ASSERT_NEAR(on_dial(f.element("fx_dials", "0:3").needle_angle), 315, 1e-9);
  struct Leg {
    double value;
    std::vector<double> steps;
  };
  // The legs build on each other: each starts where the one before it left the needle, so their
  // order matters. From 315 to 45 there are 90 degrees to go, four steps of 20 and one of 10. The
  // last leg ends at 0, the middle of the table's arc.
  const Leg legs[] = {{10, {335, 355, 15, 35, 45, 45}}, {0, {25, 5, 345, 325, 315, 315}}, {5, {335, 355, 0}}};
  for (const Leg& leg : legs) {
    SCOPED_TRACE(leg.value);
    f.write("wrap_value", leg.value);
    for (size_t i = 0; i < leg.steps.size(); ++i) {
      SCOPED_TRACE(i);
      f->run_frames(1);
      EXPECT_NEAR(on_dial(f.element("fx_dials", "0:3").needle_angle), leg.steps[i], 1e-9);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// The needle functions on records of the test's own

TEST(NeedleAngle, BearingIsClockwiseFromUp) {
  struct Case {
    PIXPOINT point;
    double angle;
  };
  const PIXPOINT pivot{10, 10};
  // The y axis points down, so a point with a smaller y lies above the pivot: (20,0) is 10 right
  // and 10 up, which gives 45. The points go once round the pivot and cover all four axes and all
  // four quadrants.
  const Case cases[] = {{{10, 0}, 0},    {{20, 0}, 45},  {{20, 10}, 90}, {{20, 20}, 135},
                        {{10, 20}, 180}, {{0, 20}, 225}, {{0, 10}, 270}, {{0, 0}, 315}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    EXPECT_NEAR(host::bearing(pivot, c.point), c.angle, 1e-9);
  }
}

// The record keeps the table's address and not its entries, so the table must outlive it. Count
// and pointer are set apart, which lets a test pair a table with a count of 0 or no table with a
// count of 3. The pivot is (0,0) and the other fields are zero.
ELEMENT_NEEDLE needle_with(const NONLINEARITY* table, uint32_t count) {
  ELEMENT_NEEDLE n{};
  n.header.element_type = ELEMENT_TYPE_NEEDLE;
  n.header.position = PIXPOINT{0, 0};
  n.nonlinearity = table;
  n.nonlinearity_count = count;
  return n;
}

TEST(NeedleAngle, DescendingTableInterpolatesAndHoldsItsEnds) {
  // 20 up, 10 east, 0 down, seen from (0,0).
  const NONLINEARITY table[] = {{{0, -10}, 20.0}, {{10, 0}, 10.0}, {{0, 10}, 0.0}};
  const ELEMENT_NEEDLE n = needle_with(table, 3);
  // The entries run from high to low, so a search that expects rising values would fail here. 15
  // lies halfway between 20 (0 degrees) and 10 (90 degrees) and gives 45. 25 is held at the first
  // entry and -5 at the last.
  const AngleCase cases[] = {{20, 0}, {15, 45}, {10, 90}, {5, 135}, {0, 180}, {25, 0}, {-5, 180}};
  for (const AngleCase& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_NEAR(host::needle_angle(n, c.value), c.angle, 1e-9);
  }
}

// A single entry leaves nothing to interpolate, so every value gets its bearing: (10,0) seen from
// (0,0) is east, 90 degrees. Without usable entries the needle acts as one without a table, and a
// count alone must not lead to a read through a null table.
TEST(NeedleAngle, DegenerateTables) {
  const NONLINEARITY one[] = {{{10, 0}, 4.0}};
  EXPECT_NEAR(host::needle_angle(needle_with(one, 1), 4.0), 90.0, 1e-9);
  EXPECT_NEAR(host::needle_angle(needle_with(one, 1), -100.0), 90.0, 1e-9);
  EXPECT_EQ(host::needle_angle(needle_with(one, 0), 33.0), 33.0);      // no entries: the value is the angle
  EXPECT_EQ(host::needle_angle(needle_with(nullptr, 3), 33.0), 33.0);  // no table
}

}  // namespace
