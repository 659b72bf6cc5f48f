// The attitude instruments through a freshly loaded module: the attitude director fdadi_vx and
// its copy fdadimini_vx, and the standby horizon horiz_sec_vx. Their flags with and without
// power and with host failures, the two vertical gyros (topple without power, re-erection when
// it returns), the aircraft symbol knob and the standby horizon's pedestal toggle. The aircraft
// model is off: each test holds the host's attitude and the power flags itself.

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tests/cockpit.h"

namespace {

constexpr uint32_t bank = 0x50;
constexpr uint32_t pitch = 0x4e;
constexpr uint32_t attitude_failed_1 = 0x114;
constexpr uint32_t attitude_failed_2 = 0x120;
constexpr uint32_t pedestal = 10040;

struct Cockpit : tarnopel_test::Cockpit {
  using tarnopel_test::Cockpit::Cockpit;

  void attitude(double bank_deg, double pitch_deg) {
    token(bank, bank_deg);
    token(pitch, pitch_deg);
  }
  // The standby horizon's supplies: AC phases A and C and the TADG supply.
  void standby_power(bool on) {
    set("ac_phase_a_powered", on);
    set("ac_phase_c_powered", on);
    set("tadg_supply_on", on);
  }
};

// ---------------------------------------------------------------------------------------------
// Attitude director: flags

// The flight director computer runs first in the director's callback and sets both flags for
// its power and mode (ILS-VOR with or without HEADING here); the host's failures and the TADG
// supply then act on them.
struct FlagCase {
  const char* what;
  int supply, phase_a;
  int heading;
  int failed_1, failed_2;
  int fd_after, gyro_after;
};

TEST(AttitudeDirector, FlagsWithAndWithoutPowerAndHostFailures) {
  const FlagCase cases[] = {
      {"director powered, HEADING: both stowed", 1, 1, 1, 0, 0, 0, 0},
      {"director powered, no command: FD flag in view", 1, 1, 0, 0, 0, 1, 0},
      {"first host failure: both in view", 1, 1, 1, 1, 0, 1, 1},
      {"second host failure: both in view", 1, 1, 1, 0, 1, 1, 1},
      {"a failure reads exactly 1", 1, 1, 1, 2, -1, 0, 0},
      {"no phase A: the director's flags in view, the live supply stows the gyro flag", 1, 0, 1, 0, 0, 1, 0},
      {"no supply: both in view", 0, 1, 1, 0, 0, 1, 1},
      {"no supply and a host failure: both in view", 0, 1, 1, 1, 1, 1, 1},
  };
  for (const FlagCase& c : cases) {
    SCOPED_TRACE(c.what);
    Cockpit k{"fdadi_vx", "fdadimini_vx"};
    k.set("tadg_supply_on", c.supply);
    k.set("ac_phase_a_powered", c.phase_a);
    k.set("fd_heading_engaged", c.heading);
    k.token(attitude_failed_1, c.failed_1);
    k.token(attitude_failed_2, c.failed_2);
    k.set("fd_flag_shown", 1 - c.fd_after);
    k.set("adi_gyro_flag_shown", 1 - c.gyro_after);
    k.frames();
    EXPECT_EQ(k.get("fd_flag_shown"), c.fd_after);
    EXPECT_EQ(k.get("adi_gyro_flag_shown"), c.gyro_after);
    // The director draws the flags where it has set them, the copy as they are set.
    for (const char* g : {"fdadi_vx", "fdadimini_vx"}) {
      SCOPED_TRACE(g);
      EXPECT_EQ(k.shown(g, 4), c.fd_after == 1);
      EXPECT_EQ(k.shown(g, 5), c.fd_after != 1);
      EXPECT_EQ(k.shown(g, 6), c.gyro_after == 1);
      EXPECT_EQ(k.shown(g, 7), c.gyro_after != 1);
      EXPECT_EQ(k.value(g, 4), c.fd_after) << "the flag needles swing by the flag values";
      EXPECT_EQ(k.value(g, 5), c.fd_after);
      EXPECT_EQ(k.value(g, 6), c.gyro_after);
      EXPECT_EQ(k.value(g, 7), c.gyro_after);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Attitude director: the gyro

struct GyroCase {
  int supply;
  int erecting;
  double display, host;
  double display_after;
  int erecting_after;
};

// One axis of one instrument's gyro: its gauge, its power, its fields and the sprites that show it.
struct GyroAxis {
  const char* gauge;
  void (*power)(Cockpit&, bool);
  const char* display;
  const char* erecting;
  bool bank;  // else pitch
};

void director_supply(Cockpit& k, bool on) { k.set("tadg_supply_on", on); }
void standby_supply(Cockpit& k, bool on) { k.standby_power(on); }

constexpr GyroAxis director_bank{"fdadi_vx", director_supply, "adi_bank_display", "adi_bank_erecting", true};
constexpr GyroAxis director_pitch{"fdadi_vx", director_supply, "adi_pitch_display", "adi_pitch_erecting", false};
constexpr GyroAxis standby_bank{"horiz_sec_vx", standby_supply, "standby_bank_display", "standby_bank_erecting", true};
constexpr GyroAxis standby_pitch{"horiz_sec_vx", standby_supply, "standby_pitch_display", "standby_pitch_erecting",
                                 false};

// Each case for one frame, in a fresh cockpit.
template <size_t N>
void expect_one_frame(const GyroAxis& axis, const GyroCase (&cases)[N]) {
  for (const GyroCase& c : cases) {
    SCOPED_TRACE(testing::Message() << axis.display << ": power " << c.supply << ", erecting " << c.erecting
                                    << ", display " << c.display << ", host " << c.host);
    Cockpit k{axis.gauge};
    axis.power(k, c.supply == 1);
    k.set(axis.erecting, c.erecting);
    k.set(axis.display, c.display);
    k.attitude(axis.bank ? c.host : 0, axis.bank ? 0 : c.host);
    k.frames();
    EXPECT_NEAR(k.get(axis.display), c.display_after, 1e-9);
    EXPECT_EQ(k.get(axis.erecting), c.erecting_after);
    if (axis.bank) {
      EXPECT_NEAR(k.value(axis.gauge, 1, 2), c.display_after, 1e-9) << "the sphere";
      EXPECT_NEAR(k.value(axis.gauge, 2, 2), c.display_after, 1e-9) << "the bank pointer";
    } else {
      EXPECT_NEAR(k.value(axis.gauge, 1, 1), c.display_after, 1e-9) << "the sphere";
    }
  }
}

TEST(AttitudeDirector, BankGyroOneFrame) {
  const GyroCase cases[] = {
      // Powered and erected: the sphere shows the host's bank.
      {1, 0, 60, -10, -10, 0},
      {1, 0, 0, 179.5, 179.5, 0},
      // Re-erecting toward a bank of more than 62 degrees: up 1 a frame to within 2 degrees.
      {1, 1, 60, 100, 61, 1},
      {1, 1, 97, 100, 98, 1},
      {1, 1, 98, 100, 100, 0},
      {1, 1, 150, 100, 100, 0},
      // Toward -180 .. -120: up through +180, on from -180 to within 2 degrees.
      {1, 1, 60, -150, 61, 1},
      {1, 1, 179, -150, 180, 1},
      {1, 1, 180, -150, -180, 1},
      {1, 1, 179.95, -150, -180, 1},
      {1, 1, -180, -150, -179, 1},
      {1, 1, -153, -150, -152, 1},
      {1, 1, -152, -150, -150, 0},
      {1, 1, -180, -180, -180, 0},
      // Toward -120 .. 58: down 1 a frame to within 2 degrees.
      {1, 1, 60, 57.5, 59, 1},
      {1, 1, 59.5, 57.5, 57.5, 0},
      {1, 1, 60, -120, 59, 1},
      {1, 1, -100, 0, 0, 0},
      // Any other bank: at once.
      {1, 1, 60, 62, 62, 0},
      {1, 1, 60, 58, 58, 0},
      {1, 1, 60, 180, 180, 0},
      // Without supply the gyro topples toward 60, the long way from beyond -120.
      {0, 0, -150, 0, -151, 1},
      {0, 1, -180, 0, -181, 1},
      {0, 1, -181, 0, 179.9, 1},
      {0, 1, 179.9, 0, 178.9, 1},
      {0, 1, 63, 0, 62, 1},
      {0, 1, 62, 0, 60, 1},
      {0, 1, 58, 0, 60, 1},
      {0, 1, 57, 0, 58, 1},
      {0, 1, -120, 0, -119, 1},
      {0, 1, 60, 0, 60, 1},
      {0, 1, 180, 0, 60, 1},
  };
  expect_one_frame(director_bank, cases);
}

TEST(AttitudeDirector, PitchGyroOneFrame) {
  const GyroCase cases[] = {
      {1, 0, 0, -10, -10, 0},
      // Re-erecting: 1 a frame to within 2 degrees of the pitch, either way.
      {1, 1, 0, 10, 1, 1},
      {1, 1, 8, 10, 10, 0},
      {1, 1, 0, -10, -1, 1},
      {1, 1, -8, -10, -10, 0},
      {1, 1, 20, 10, 10, 0},
      // Within 2.5 degrees of level the erecting display waits.
      {1, 1, 0, 2.5, 0, 1},
      {1, 1, 0, -2.5, 0, 1},
      {1, 1, 1, 2.6, 2.6, 0},
      // Without supply it topples to level.
      {0, 0, 10, 30, 9, 1},
      {0, 1, 2.5, 0, 1.5, 1},
      {0, 1, 2, 0, 0, 1},
      {0, 1, -2, 0, 0, 1},
      {0, 1, -3, 0, -2, 1},
  };
  expect_one_frame(director_pitch, cases);
}

// A power loss at -150 degrees of bank: the display runs down through -180, on from 179.9 down
// to 62 and comes to rest at 60. Power back at -150: up through 180, -180 and up to -150.
TEST(AttitudeDirector, TopplesTheLongWayAndReerectsTheSameWay) {
  Cockpit k{"fdadi_vx"};
  k.attitude(-150, 0);
  k.frames();
  ASSERT_EQ(k.get("adi_bank_display"), -150);
  k.set("tadg_supply_on", 0);
  std::vector<double> path;
  for (int i = 0; i < 200; ++i) {
    k.frames();
    path.push_back(k.get("adi_bank_display"));
  }
  EXPECT_EQ(path[30], -181);
  EXPECT_NEAR(path[31], 179.9, 1e-9);
  EXPECT_NEAR(path[149], 61.9, 1e-9);
  EXPECT_EQ(path[150], 60) << "151 frames to rest";
  EXPECT_EQ(path.back(), 60);
  EXPECT_EQ(k.get("adi_bank_erecting"), 1);
  EXPECT_EQ(k.get("adi_pitch_display"), 0);

  k.set("tadg_supply_on", 1);
  path.clear();
  for (int i = 0; i < 200; ++i) {
    k.frames();
    path.push_back(k.get("adi_bank_display"));
    if (k.get("adi_bank_erecting") == 0) break;
  }
  ASSERT_EQ(path.size(), 150u) << "120 frames up to 180, the jump, 28 frames up to -152, then the bank";
  EXPECT_EQ(path[119], 180);
  EXPECT_EQ(path[120], -180);
  EXPECT_EQ(path[148], -152);
  EXPECT_EQ(path.back(), -150);
  for (double d : path) EXPECT_LE(d, 180) << "the display never runs past 180";
  k.attitude(-140, 5);
  k.frames();
  EXPECT_EQ(k.get("adi_bank_display"), -140) << "erected: it follows the bank";
}

// The sphere stops at 43 degrees of pitch and writes the limit back; the copy shows the value
// as it stands.
TEST(AttitudeDirector, SphereLimitsPitchInPlaceAndTheCopyDoesNot) {
  {
    Cockpit k{"fdadi_vx"};
    k.attitude(0, -60);
    k.frames();
    EXPECT_EQ(k.value("fdadi_vx", 1, 1), -43);
    EXPECT_EQ(k.get("adi_pitch_display"), -43);
    k.attitude(0, 43);
    k.frames();
    EXPECT_EQ(k.get("adi_pitch_display"), 43);
  }
  Cockpit k{"fdadimini_vx"};
  k.set("adi_pitch_display", 60);
  k.set("adi_bank_display", -30);
  k.set("adi_symbol_offset", -15);
  k.set("adi_symbol_y", 17.5);
  k.frames();
  EXPECT_EQ(k.value("fdadimini_vx", 1, 1), 60);
  EXPECT_EQ(k.value("fdadimini_vx", 1, 2), -30);
  EXPECT_EQ(k.value("fdadimini_vx", 2, 2), -30);
  EXPECT_EQ(k.value("fdadimini_vx", 3, 1), 17.5);
  EXPECT_EQ(k.value("fdadimini_vx", 10), -15);
  EXPECT_EQ(k.get("adi_pitch_display"), 60);
  EXPECT_EQ(k.get("adi_symbol_offset"), -15);
}

// ---------------------------------------------------------------------------------------------
// Attitude director: symbol knob, command bars, night

constexpr PIXPOINT knob_up{235, 221};    // the up arrow lowers the setting
constexpr PIXPOINT knob_down{318, 291};  // the far corner of the down arrow raises it
constexpr PIXPOINT beside_the_knob{319, 221};

TEST(AttitudeDirector, SymbolKnobStepsAndStopsAtItsEnds) {
  struct Case {
    double before;
    PIXPOINT at;
    double after_click, after_frame;
  };
  const Case cases[] = {
      {0, knob_up, -0.5, -0.5}, {-10, knob_up, -10.5, -10}, {-19.5, knob_up, -20, -10},
      {-25, knob_up, -20, -10}, {0, knob_down, 0.5, 0.5},   {9.5, knob_down, 10, 10},
      {10, knob_down, 10, 10},  {9.7, knob_down, 10, 10},   {0, beside_the_knob, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.before << " clicked at " << c.at.x << "," << c.at.y);
    Cockpit k{"fdadi_vx"};
    k.set("adi_symbol_offset", c.before);
    k.click("fdadi_vx", c.at);
    EXPECT_FLOAT_EQ(k.get("adi_symbol_offset"), c.after_click);
    k.frames();
    EXPECT_FLOAT_EQ(k.get("adi_symbol_offset"), c.after_frame) << "the index needle lifts it to -10";
    EXPECT_FLOAT_EQ(k.value("fdadi_vx", 10), c.after_frame);
  }
}

TEST(AttitudeDirector, KnobHeldMovesTheSymbolToTheEndsOfItsTravel) {
  Cockpit k{"fdadi_vx", "fdadimini_vx"};
  EXPECT_EQ(k.get("adi_symbol_y"), 5) << "at load";
  k.frames();
  EXPECT_EQ(k.get("adi_symbol_y"), 10) << "the knob at 0 centres the symbol";
  k.host().hold(k.index("fdadi_vx"), knob_up, 40);
  k.frames();
  EXPECT_EQ(k.get("adi_symbol_offset"), -10);
  EXPECT_EQ(k.get("adi_symbol_y"), 15);
  EXPECT_EQ(k.value("fdadi_vx", 3, 1), 15);
  EXPECT_EQ(k.value("fdadimini_vx", 3, 1), 15);
  k.host().hold(k.index("fdadi_vx"), knob_down, 60);
  k.frames();
  EXPECT_EQ(k.get("adi_symbol_offset"), 10);
  EXPECT_EQ(k.get("adi_symbol_y"), 5);
  EXPECT_TRUE(k.host().key_events().empty());
}

TEST(AttitudeDirector, CommandBarsFromTheFlightDirectorAndNightImages) {
  Cockpit k{"fdadi_vx", "fdadimini_vx"};
  k.set("fd_roll_bar_x", 3.5);
  k.set("fd_pitch_bar_y", 9);
  k.frames();
  // Without phase A the computer parks the bars, 2 units a frame; both views draw them there.
  ASSERT_EQ(k.get("fd_roll_bar_x"), 5.5);
  ASSERT_EQ(k.get("fd_pitch_bar_y"), 7);
  for (const char* g : {"fdadi_vx", "fdadimini_vx"}) {
    SCOPED_TRACE(g);
    EXPECT_EQ(k.value(g, 9, 0), 5.5) << "roll bar across";
    EXPECT_EQ(k.value(g, 9, 1), 1) << "roll bar on its fixed axis";
    EXPECT_EQ(k.value(g, 8, 1), 7) << "pitch bar up and down";
    EXPECT_EQ(k.value(g, 8, 0), 1);
  }
  EXPECT_TRUE(k.shown("fdadi_vx", 0));
  EXPECT_TRUE(k.shown("fdadi_vx", 10));
  EXPECT_FALSE(k.shown("fdadi_vx", 11));
  EXPECT_FALSE(k.shown("fdadi_vx", 12));
  k.set("panel_night_lighting_on", 1);
  k.frames();
  EXPECT_FALSE(k.shown("fdadi_vx", 0));
  EXPECT_FALSE(k.shown("fdadi_vx", 10));
  EXPECT_TRUE(k.shown("fdadi_vx", 11));
  EXPECT_TRUE(k.shown("fdadi_vx", 12));
  EXPECT_TRUE(k.shown("fdadimini_vx", 0)) << "the copy has no night images";
  EXPECT_THROW(k.element("fdadimini_vx", 11), std::runtime_error);
  k.set("panel_night_lighting_on", 2);
  k.frames();
  EXPECT_TRUE(k.shown("fdadi_vx", 0)) << "night lighting counts only at exactly 1";
}

// ---------------------------------------------------------------------------------------------
// Standby horizon

TEST(StandbyHorizon, FailureFlagByDayAndByNight) {
  struct Case {
    int a, c, tadg, failed_1, failed_2, night;
    bool day_flag, night_flag;
  };
  const Case cases[] = {
      {1, 1, 1, 0, 0, 0, false, false}, {1, 1, 1, 0, 0, 1, false, false}, {0, 1, 1, 0, 0, 0, true, false},
      {1, 0, 1, 0, 0, 0, true, false},  {1, 1, 0, 0, 0, 0, true, false},  {1, 1, 0, 0, 0, 1, false, true},
      {1, 1, 1, 1, 0, 0, true, false},  {1, 1, 1, 0, 1, 1, false, true},  {1, 1, 1, 2, 0, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "A " << c.a << " C " << c.c << " TADG " << c.tadg << " failures " << c.failed_1
                                    << "/" << c.failed_2 << " night " << c.night);
    Cockpit k{"horiz_sec_vx"};
    k.set("ac_phase_a_powered", c.a);
    k.set("ac_phase_c_powered", c.c);
    k.set("tadg_supply_on", c.tadg);
    k.token(attitude_failed_1, c.failed_1);
    k.token(attitude_failed_2, c.failed_2);
    k.set("panel_night_lighting_on", c.night);
    k.frames();
    EXPECT_EQ(k.shown("horiz_sec_vx", 4), c.day_flag);
    EXPECT_EQ(k.shown("horiz_sec_vx", 9), c.night_flag);
    for (int d : {5, 6, 7, 8}) EXPECT_EQ(k.shown("horiz_sec_vx", d), c.night == 1) << "night image " << d;
  }
}

TEST(StandbyHorizon, BankGyroOneFrame) {
  const GyroCase cases[] = {
      {1, 0, -30, 45, 45, 0},
      // Re-erecting toward -180 .. -32.5: up 1 a frame, or at once from above.
      {1, 1, -100, -90, -99, 1},
      {1, 1, -92, -90, -90, 0},
      {1, 1, -30, -90, -90, 0},
      // Toward 150 .. 180: down through -180, on from 179.9, to within 2 degrees above.
      {1, 1, -30, 160, -31, 1},
      {1, 1, -180, 160, 179.9, 1},
      {1, 1, -180.5, 160, 179.9, 1},
      {1, 1, 170, 160, 169, 1},
      {1, 1, 162.5, 160, 161.5, 1},
      {1, 1, 162, 160, 160, 0},
      {1, 1, 160, 160, 160, 0},
      {1, 1, 159, 160, 158, 1},
      // Toward a bank above -27.5: up 1 a frame to within 2 degrees.
      {1, 1, -30, 0, -29, 1},
      {1, 1, -2, 0, 0, 0},
      {1, 1, 10, 0, 0, 0},
      // Any other bank: at once.
      {1, 1, -60, -30, -30, 0},
      {1, 1, -60, -29, -29, 0},
      {1, 1, -60, 180, -59, 1},  // 180 counts with the banks above -27.5
      // Without power it topples toward -30, the long way from right of 150.
      {0, 0, 0, 0, -1, 1},
      {0, 1, -27, 0, -28, 1},
      {0, 1, -28, 0, -30, 1},
      {0, 1, 150, 0, 149, 1},
      {0, 1, 150.5, 0, 151.5, 1},
      {0, 1, 179.9, 0, 180.9, 1},
      {0, 1, 180, 0, -180, 1},
      {0, 1, -180, 0, -179, 1},
      {0, 1, -33, 0, -32, 1},
      {0, 1, -32, 0, -30, 1},
      {0, 1, -181, 0, -30, 1},
  };
  expect_one_frame(standby_bank, cases);
}

TEST(StandbyHorizon, PitchGyroOneFrame) {
  const GyroCase cases[] = {
      {1, 0, -14.7, 5, 5, 0},
      // Re-erecting: up 1 a frame to within 2 degrees, or at once from above.
      {1, 1, -14.7, 0, -13.7, 1},
      {1, 1, -2, 0, 0, 0},
      {1, 1, -14.7, -18, -18, 0},
      // Without power: from the side of the aircraft's pitch down to the rest at -14.7, which
      // only then counts as erecting.
      {0, 0, -19, -20, -18, 0},
      {0, 0, -17, -20, -14.7, 1},
      {0, 0, 10, -20, -14.7, 1},
      {0, 0, 5, 0, 4, 0},
      {0, 0, -13, 0, -14.7, 1},
      {0, 0, -19, 0, -14.7, 1},
      {0, 0, 5, -15, 5, 0},
      {0, 1, 5, -13, 5, 1},
  };
  expect_one_frame(standby_pitch, cases);
}

// A power loss at 170 degrees of bank: up through 180, on from -180 up to the rest at -30. Power
// back at 160: down from -30 through -180, on from 179.9 down to 160.
TEST(StandbyHorizon, TopplesToItsRestAndReerects) {
  Cockpit k{"horiz_sec_vx"};
  k.standby_power(true);
  k.attitude(170, 0);
  k.frames();
  ASSERT_EQ(k.get("standby_bank_display"), 170);
  k.standby_power(false);
  int frames = 0;
  while (k.get("standby_bank_display") != -30 && frames < 400) {
    k.frames();
    ++frames;
  }
  EXPECT_EQ(frames, 10 + 1 + 148 + 1) << "up to 180, the jump, up to -32, the rest";
  EXPECT_TRUE(k.shown("horiz_sec_vx", 4));
  EXPECT_NEAR(k.get("standby_pitch_display"), -14.7, 1e-9);
  EXPECT_EQ(k.get("standby_pitch_erecting"), 1);

  k.standby_power(true);
  k.attitude(160, 0);
  std::vector<double> path;
  while (k.get("standby_bank_erecting") == 1 && path.size() < 400) {
    k.frames();
    path.push_back(k.get("standby_bank_display"));
  }
  ASSERT_EQ(path.size(), 150u + 1 + 18 + 1) << "down to -180, the jump, down to 161.9, then the bank";
  EXPECT_EQ(path[149], -180);
  EXPECT_NEAR(path[150], 179.9, 1e-9);
  EXPECT_NEAR(path[168], 161.9, 1e-9);
  EXPECT_EQ(path.back(), 160);
  EXPECT_FALSE(k.shown("horiz_sec_vx", 4));
}

TEST(StandbyHorizon, BallLimitsPitchInPlaceAndTheSymbolNeverMoves) {
  Cockpit k{"horiz_sec_vx"};
  k.standby_power(true);
  k.attitude(0, 35);
  k.frames();
  EXPECT_EQ(k.value("horiz_sec_vx", 1, 1), 20);
  EXPECT_EQ(k.value("horiz_sec_vx", 6, 1), 20) << "the night ball as well";
  EXPECT_EQ(k.get("standby_pitch_display"), 20);
  k.attitude(0, -25);
  k.frames();
  EXPECT_EQ(k.get("standby_pitch_display"), -20);
  EXPECT_EQ(k.value("horiz_sec_vx", 3, 1), 10);
  EXPECT_EQ(k.value("horiz_sec_vx", 8, 1), 10);
}

TEST(StandbyHorizon, ClickTogglesThePedestalWindow) {
  Cockpit k{tarnopel_test::parse_panel("window main\ngauge horiz_sec_vx 0 0\nwindow 10040 \"Pedestal\"\n")};
  k.frames();
  EXPECT_FALSE(k.click("horiz_sec_vx", 206, 139)) << "left of the box";
  EXPECT_FALSE(k.click("horiz_sec_vx", 207, 138)) << "above the box";
  ASSERT_TRUE(k.click("horiz_sec_vx", 207, 139));
  EXPECT_TRUE(k.host().window(pedestal)->open) << "at once, without a frame";
  ASSERT_TRUE(k.click("horiz_sec_vx", 418, 343));
  EXPECT_FALSE(k.host().window(pedestal)->open);
  const MOUSERECT* rects = k.host().gauge(k.index("horiz_sec_vx")).mouse_rect;
  ASSERT_EQ(rects[1].rect_type, static_cast<uint32_t>(MOUSE_RECT_TOOLTIP_TEXT));
  EXPECT_STREQ(rects[1].tooltip_text, "display/hide pedestal");

  EXPECT_FALSE(k.shown("horiz_sec_vx", 10));
  k.set("panel_toggle_icons_shown", 1);
  k.frames();
  EXPECT_TRUE(k.shown("horiz_sec_vx", 10)) << "the pedestal badge";
  k.set("panel_toggle_icons_shown", 0);
  k.frames();
  EXPECT_FALSE(k.shown("horiz_sec_vx", 10));
}

}  // namespace
