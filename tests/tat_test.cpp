// The total air temperature indicator, tat_vx, through a freshly loaded module with the aircraft
// model off: the creeping temperature needle, the flap face that comes up once a flap travel and
// goes back at flaps up, the click that swaps the faces, and the night faces.

#include <gtest/gtest.h>

#include "tests/cockpit.h"

namespace {

constexpr uint32_t total_air_temperature = 0x15e;  // x 256: Celsius
constexpr uint32_t flap_left = 0x38b;

struct Tat : tarnopel_test::Cockpit {
  Tat() : tarnopel_test::Cockpit({"tat_vx"}) { set("bus_bat_bord_powered", 1); }
  double shown_c() const { return get("tat_vx.tat_display_c"); }
  bool flap_face() const { return get("tat_vx.tat_flaps_shown") == 1; }
  void flaps(double angle) {
    token(flap_left, angle);
    frames(1);
  }
};

TEST(Tat, TemperatureCreepsAndSettlesWithinADegree) {
  struct Case {
    double shown, target, after;
  } cases[] = {
      {0.8, 0.0, 0.0},   // within a degree: at once
      {1.5, 0.0, 1.45},  // beyond: 0.05 a frame
      {-20.0, -10, -19.95},
      {-10.95, -10, -10.0},
  };
  for (const Case& k : cases) {
    Tat c;
    c.set("tat_vx.tat_display_c", k.shown);
    c.token(total_air_temperature, k.target / 256.0);
    c.frames(1);
    EXPECT_NEAR(c.shown_c(), k.after, 1e-9) << k.shown << " toward " << k.target;
  }
  // A display 1.5 above steps down until within 1, then takes the target.
  Tat c;
  c.set("tat_vx.tat_display_c", 1.5);
  c.frames(10);
  EXPECT_NEAR(c.shown_c(), 1.0, 1e-9);
  c.frames(1);
  EXPECT_EQ(c.shown_c(), 0.0);
}

TEST(Tat, WithoutTheBusTheNeedleReturnsToZero) {
  Tat c;
  c.set("bus_bat_bord_powered", 0);
  c.set("tat_vx.tat_display_c", -30.0);
  c.token(total_air_temperature, -30.0 / 256.0);
  c.frames(20);
  EXPECT_NEAR(c.shown_c(), -29.0, 1e-9);
}

TEST(Tat, NeedleStopsAtTheEndsOfItsDial) {
  Tat c;
  c.set("tat_vx.tat_display_c", -80.0);
  c.token(total_air_temperature, -80.0 / 256.0);
  c.frames(1);
  EXPECT_EQ(c.element("tat_vx", 1).value[0], -70.0);
  EXPECT_EQ(c.shown_c(), -70.0) << "written back";
}

TEST(Tat, FlapFaceOnceATravelAndBackAtFlapsUp) {
  Tat c;
  c.flaps(2.0);  // travelling toward 5
  EXPECT_TRUE(c.flap_face());
  EXPECT_TRUE(c.shown("tat_vx", 4));
  EXPECT_TRUE(c.shown("tat_vx", 6));
  // The pilot clicks back to the temperature: it stays there for the rest of this travel.
  c.click("tat_vx", 90, 90);
  c.flaps(4.0);
  EXPECT_FALSE(c.flap_face());
  EXPECT_FALSE(c.shown("tat_vx", 4));
  // Exactly 5: standing at a detent, the face unchanged, the latch cleared ...
  c.flaps(5.0);
  EXPECT_FALSE(c.flap_face());
  EXPECT_EQ(c.get("tat_vx.tat_flaps_auto_latch"), 0);
  // ... so the next travel brings the flap face up again.
  c.flaps(7.0);
  EXPECT_TRUE(c.flap_face());
  c.flaps(10.05);
  EXPECT_TRUE(c.flap_face());
  // Flaps up: back to the temperature, once.
  c.flaps(0.0);
  EXPECT_FALSE(c.flap_face());
  EXPECT_EQ(c.get("tat_vx.tat_flaps_zero_done"), 1);
  c.click("tat_vx", 90, 90);
  c.flaps(0.0);
  EXPECT_TRUE(c.flap_face()) << "the return at 0 is made once";
}

TEST(Tat, TravelBandsAndDetents) {
  struct Case {
    double angle;
    bool travelling;
  } cases[] = {{-1, true},   {4.9, true},    {4.95, false}, {5.1, true},  {9.9, true},   {10.0, false}, {10.1, true},
               {19.9, true}, {20.05, false}, {20.1, true},  {34.9, true}, {35.0, false}, {40.0, false}};
  for (const Case& k : cases) {
    Tat c;
    c.flaps(k.angle);
    EXPECT_EQ(c.flap_face(), k.travelling) << k.angle;
    EXPECT_EQ(c.get("tat_vx.tat_flaps_auto_latch"), k.travelling ? 1 : 0) << k.angle;
  }
}

TEST(Tat, NightFaces) {
  Tat c;
  c.set("panel_night_lighting_on", 1);
  c.frames(1);
  EXPECT_TRUE(c.shown("tat_vx", 2));
  EXPECT_TRUE(c.shown("tat_vx", 3));
  for (int d = 4; d <= 9; ++d) EXPECT_FALSE(c.shown("tat_vx", d)) << d;
  c.flaps(12.0);
  for (int d : {7, 8, 9}) EXPECT_TRUE(c.shown("tat_vx", d)) << d;
  c.set("panel_night_lighting_on", 0);
  c.frames(1);
  for (int d : {4, 5, 6}) EXPECT_TRUE(c.shown("tat_vx", d)) << d;
  for (int d : {2, 3, 7, 8, 9}) EXPECT_FALSE(c.shown("tat_vx", d)) << d;
}

}  // namespace
