// The servo control panel and the position indicators of the speed brakes, the gear, the doors,
// the control surfaces and the flaps, through a fresh copy of tarnopel.gau with the host's
// aircraft model off: the selector rectangle, the yellow pump commands, the low-pressure lamps
// and their test latches, the speed-brake thresholds, the gear lamps and the doors window, the
// door and stairs requests, the surface dials and the flap indication, mostly as tables.
// The cockpit sequences of the doors panel are in tests/scenarios/hyd_indicators_*.scn.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/host.h"
#include "tests/cockpit.h"

namespace {

// These gauges alone, with the start panel toggle that loads the cockpit sounds. The toggle
// stands on a window that stays closed: it is created, so the sounds load, but runs no frames,
// so the host's controls are not held by the hydraulic loss it would see.
constexpr std::string_view indicator_panel = R"(
window 10040 "Sounds"
gauge toggle_pan_start 0 0
window main "Servo controls and indicators"
gauge servos_vx 0 100
gauge airbrakes_ind_vx 420 100
gauge airbrakes_warn_vx 500 100
gauge gearind_vx 0 700
gauge doors_ind_vx 200 700
gauge surf_elev_vx 400 700
gauge surf_ail_vx 530 700
gauge surf_rud_vx 660 700
gauge tat_vx 800 500
gauge flapsind_vx 800 700
)";

// Ids of the host's variables, handed to token() to set what the gauges read. They stand in for
// the aircraft model, which is off, so a value stays as a test sets it.
constexpr uint32_t speed_brake_left = 0x146;
constexpr uint32_t speed_brake_right = 0x147;
constexpr uint32_t throttle_1 = 0x22e;
constexpr uint32_t throttle_2 = 0x238;
constexpr uint32_t gear_left = 0x14d;
constexpr uint32_t gear_nose = 0x14c;
constexpr uint32_t gear_right = 0x14e;
constexpr uint32_t on_ground = 0x3c;
constexpr uint32_t airspeed = 0x3d;
constexpr uint32_t parking_brake = 0x143;
constexpr uint32_t height = 0x266;
constexpr uint32_t main_exit = 0x364;
constexpr uint32_t elevator = 0x13d;
constexpr uint32_t aileron = 0x139;
constexpr uint32_t rudder = 0x13c;
constexpr uint32_t elevator_trim = 0x13e;
constexpr uint32_t flap_left = 0x38b;
constexpr uint32_t flap_right = 0x38c;
// A key event's id, not a variable's: it is looked up among the events the gauges send.
constexpr uint32_t key_panel_open = 0x103CB;

// Adds the panel above and a few short forms to the shared test cockpit of the same name, hence
// the qualified base. Each object is a cockpit of its own, which is why the tables build a new one
// for each case: no latch, counter or selector carries over.
class Cockpit : public tarnopel_test::Cockpit {
 public:
  Cockpit() : tarnopel_test::Cockpit(tarnopel_test::parse_panel(indicator_panel)) {}

  void hold(std::string_view gauge, PIXPOINT at, int frames) { host().hold(index(gauge), at, frames); }
  // Counts the events that match in both id and value, so that an event with the right id and a
  // wrong value is not taken for the expected one.
  int key_events(uint32_t id, int32_t value) const {
    int n = 0;
    for (const host::KeyEvent& e : host().key_events()) n += e.id == id && e.value == value ? 1 : 0;
    return n;
  }
  // The number an element was last given. Slot 0 is used for needles and for horizontal movement,
  // slot 1 for the vertical movement of the trim index.
  double value(std::string_view gauge, int depth, int slot = 0) const { return element(gauge, depth).value[slot]; }
};

// ---------------------------------------------------------------------------------------------
// servos_vx

namespace servos {
// Positions of the images within servos_vx, as shown() takes them. The first four are warning
// lamps, each lit by its own test latch.
constexpr int grippage_vert = 1, baisse_pression_bleu = 2, grippage_bleu = 3, baisse_pression_vert = 4;
constexpr int main_up = 5, main_middle = 6, main_down = 7;
constexpr int feel_on = 13, feel_off = 14;
// The image of each yellow selector position 0..4.
constexpr int yellow_image[5] = {10, 9, 8, 11, 12};

// Inside each box of the yellow selector, by the position it leads to.
constexpr PIXPOINT to_centre{240, 200}, to_upper_a{240, 100}, to_upper_m{160, 100}, to_lower_a{240, 350},
    to_lower_m{160, 350};
}  // namespace servos

// The positions form a chain, 2 - 1 - 0 - 3 - 4, and a box works only from a neighbour of the
// position it leads to. All five boxes are tried from all five positions, 25 cockpits in all.
TEST(ServoPanel, YellowSelectorStepsOnlyFromANeighbour) {
  using namespace servos;
  struct Case {
    PIXPOINT box;
    int to;
    std::vector<int> from;  // the positions it moves from; from the others it stays
  };
  const Case cases[] = {
      {to_upper_m, 2, {1}},    {to_upper_a, 1, {2, 0}}, {to_centre, 0, {1, 3}},
      {to_lower_a, 3, {0, 4}}, {to_lower_m, 4, {3}},
  };
  for (const Case& c : cases) {
    for (int start = 0; start <= 4; ++start) {
      SCOPED_TRACE("box to " + std::to_string(c.to) + " from " + std::to_string(start));
      Cockpit k;
      // Without this a sound that failed to load would also show zero plays, and the silence
      // checked below would prove nothing.
      ASSERT_TRUE(k.host().sound("CLICK").loaded());
      k.set("yellow_selector", start);
      k.clear();
      EXPECT_TRUE(k.click("servos_vx", c.box));
      // The box to 0 lists 1 and 3: from 3 the selector goes to 0, from 4 it stays at 4. The click
      // itself is taken either way.
      const bool moves = std::find(c.from.begin(), c.from.end(), start) != c.from.end();
      const int now = moves ? c.to : start;
      EXPECT_EQ(k.get("yellow_selector"), now);
      EXPECT_EQ(k.host().sound("CLICK").buffer.plays, 0u) << "the panel makes no sound";
      k.frames();
      // The image changes when the gauge runs, not at the click, hence the frame before. Exactly
      // one of the five may show; their numbers do not follow the order of the positions.
      for (int p = 0; p <= 4; ++p) EXPECT_EQ(k.shown("servos_vx", yellow_image[p]), p == now) << "image of " << p;
    }
  }
}

TEST(ServoPanel, MainSelectorAndFeelLever) {
  using namespace servos;
  struct Case {
    const char* field;
    PIXPOINT box;
    int start, end;
  };
  // One point inside each box of the two controls: three for the main selector at x 50, two for
  // the feel lever at x 320.
  const PIXPOINT blue{50, 100}, both{50, 200}, green{50, 350}, feel_marche{320, 100}, feel_arret{320, 350};
  // The last two cases start the lever at 5, a value it does not normally take. "MARCHE" acts only
  // from 0 and leaves the 5 alone, while "ARRET" brings it to 0.
  const Case cases[] = {
      // "MARCHE BLEU" and "MARCHE VERT" only from "BLEU ET VERT"; back to it from either.
      {"servo_main_selector", blue, 0, 1},          {"servo_main_selector", blue, 2, 2},
      {"servo_main_selector", green, 0, 2},         {"servo_main_selector", green, 1, 1},
      {"servo_main_selector", both, 1, 0},          {"servo_main_selector", both, 2, 0},
      {"artificial_feel_lever", feel_arret, 1, 0},  {"artificial_feel_lever", feel_marche, 0, 1},
      {"artificial_feel_lever", feel_marche, 5, 5}, {"artificial_feel_lever", feel_arret, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " from " + std::to_string(c.start));
    Cockpit k;
    k.set(c.field, c.start);
    k.click("servos_vx", c.box);
    EXPECT_EQ(k.get(c.field), c.end);
    EXPECT_EQ(k.host().sound("CLICK").buffer.plays, 0u);
  }

  // The images: each value shows its own, anything unknown the middle and "ARRET".
  Cockpit k;
  k.frames();
  EXPECT_EQ(k.get("servo_main_selector"), 0);
  EXPECT_EQ(k.get("artificial_feel_lever"), 1) << "at load";
  EXPECT_TRUE(k.shown("servos_vx", main_middle));
  EXPECT_TRUE(k.shown("servos_vx", feel_on));
  EXPECT_FALSE(k.shown("servos_vx", feel_off));
  // The same number goes into both controls. For the selector 7 is unknown and shows the middle;
  // for the lever everything but 1 shows "ARRET", so 2, 0 and 7 all do.
  const struct { int selector, image; } images[] = {{1, main_up}, {2, main_down}, {0, main_middle}, {7, main_middle}};
  for (const auto& i : images) {
    k.set("servo_main_selector", i.selector);
    k.set("artificial_feel_lever", i.selector);
    k.frames();
    for (int d : {main_up, main_middle, main_down}) EXPECT_EQ(k.shown("servos_vx", d), d == i.image) << i.selector;
    EXPECT_EQ(k.shown("servos_vx", feel_on), i.selector == 1);
    EXPECT_EQ(k.shown("servos_vx", feel_off), i.selector != 1);
  }
}

// A pump command takes three values here: 0 when its position is not selected, 3 when selected
// without a running pump, 1 when it runs. One cockpit goes through the whole sequence because each
// result depends on the command of the frame before.
TEST(ServoPanel, YellowPumpCommandsFollowTheSelectorAndTheSafetyBus) {
  Cockpit k;
  // Upper "M" without the safety-battery bus: selected but unpowered, frame after frame.
  k.set("yellow_selector", 2);
  // Three frames and not one, to show that 3 is a resting state that does not alternate with 0
  // while the bus is dead.
  k.frames(3);
  EXPECT_EQ(k.get("yellow_pump2_command"), 3);
  EXPECT_EQ(k.get("yellow_pump1_command"), 0);
  // The bus comes back: running on the very next frame, and it stays so.
  k.set("bus_bat_secu_powered", 1);
  k.frames();
  EXPECT_EQ(k.get("yellow_pump2_command"), 1);
  k.frames(2);
  EXPECT_EQ(k.get("yellow_pump2_command"), 1);
  // The bus lost again: back to 3.
  k.set("bus_bat_secu_powered", 0);
  k.frames();
  EXPECT_EQ(k.get("yellow_pump2_command"), 3);

  // Off the position the command is 0; selecting with power goes 0 -> 3 -> 1 over two frames.
  k.set("bus_bat_secu_powered", 1);
  // Leaves the position with the bus still powered, so the 0 comes from the selector alone.
  k.set("yellow_selector", 1);
  k.frames();
  EXPECT_EQ(k.get("yellow_pump2_command"), 0);
  k.set("yellow_selector", 2);
  k.frames();
  // The bus is powered already, yet the first frame gives 3: the command reaches 1 only from 3.
  // Code that waits for a running pump must therefore allow two frames after the selector moves.
  EXPECT_EQ(k.get("yellow_pump2_command"), 3);
  k.frames();
  EXPECT_EQ(k.get("yellow_pump2_command"), 1);

  // Lower "M" runs pump 1 the same way, and pump 2 stops.
  k.set("yellow_selector", 4);
  k.frames();
  EXPECT_EQ(k.get("yellow_pump1_command"), 3);
  // The pump left behind stops in the very frame in which the other one is selected; it does not
  // wait for that one to run.
  EXPECT_EQ(k.get("yellow_pump2_command"), 0);
  k.frames();
  EXPECT_EQ(k.get("yellow_pump1_command"), 1);
  k.set("yellow_selector", 3);
  k.frames();
  EXPECT_EQ(k.get("yellow_pump1_command"), 0);
}

TEST(ServoPanel, LowPressureLampsAndTheirTestLatches) {
  using namespace servos;
  // What differs between the two circuits. The latches are not numbered side by side: 2 belongs to
  // blue and 4 to green.
  struct Side {
    const char* pressure;
    const char* warning;
    const char* latch;
    int lamp;
  };
  const Side sides[] = {
      {"hyd_press_blue", "blue_low_pressure_warning", "lamp_test_latch_2", baisse_pression_bleu},
      {"hyd_press_green", "green_low_pressure_warning", "lamp_test_latch_4", baisse_pression_vert},
  };
  struct Case {
    const char* what;
    int pressure, bus, latch, warning_before;
    bool lamp;
    int warning_after;
  };
  // Without the latch, lamp and warning go together: on with the bus powered and the pressure at
  // 1400 or less. With the latch the lamp needs the bus only, and the warning is not written at
  // all. So at pressure 0 a latched test lights the lamp while a warning of 0 stays 0.
  const Case cases[] = {
      {"at 1400 psi", 1400, 1, 0, 0, true, 1},
      {"above 1400 psi", 1401, 1, 0, 1, false, 0},
      {"no pressure", 0, 1, 0, 0, true, 1},
      {"without the bus", 0, 0, 0, 1, false, 0},
      {"latched test, pressure good", 3000, 1, 1, 0, true, 0},
      {"latched test, warning standing", 3000, 1, 1, 1, true, 1},
      {"latched test, pressure low", 0, 1, 1, 0, true, 0},
      {"latched test without the bus", 0, 0, 1, 1, false, 1},
  };
  for (const Side& side : sides) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(side.pressure) + ", " + c.what);
      Cockpit k;
      k.set(side.pressure, c.pressure);
      k.set("bus_bat_secu_powered", c.bus);
      k.set(side.latch, c.latch);
      // In the unlatched cases the warning starts at the opposite of what is expected, so the
      // frame has to write it. In the latched ones it starts at the expected value and must be
      // left alone.
      k.set(side.warning, c.warning_before);
      k.frames();
      EXPECT_EQ(k.shown("servos_vx", side.lamp), c.lamp);
      EXPECT_EQ(k.get(side.warning), c.warning_after);
    }
  }
}

TEST(ServoPanel, TestButtonsToggleTheirLatches) {
  using namespace servos;
  const struct {
    PIXPOINT box;
    const char* latch;
    int lamp;
  } buttons[] = {
      {{230, 40}, "lamp_test_latch_1", grippage_vert},
      {{260, 40}, "lamp_test_latch_2", baisse_pression_bleu},
      {{250, 500}, "lamp_test_latch_3", grippage_bleu},
      {{320, 500}, "lamp_test_latch_4", baisse_pression_vert},
  };
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.latch);
    Cockpit k;
    // Well above 1400, so that the two low-pressure lamps are dark by themselves and any light
    // comes from the test latch.
    k.set("hyd_press_blue", 3000);
    k.set("hyd_press_green", 3000);
    k.frames();
    EXPECT_FALSE(k.shown("servos_vx", b.lamp));
    k.click("servos_vx", b.box);
    EXPECT_EQ(k.get(b.latch), 1);
    k.frames();
    EXPECT_FALSE(k.shown("servos_vx", b.lamp)) << "the lamps need the safety-battery bus";
    k.set("bus_bat_secu_powered", 1);
    k.frames();
    EXPECT_TRUE(k.shown("servos_vx", b.lamp));
    // The other three stay dark, so the buttons share neither a latch nor a lamp.
    for (int other : {grippage_vert, baisse_pression_bleu, grippage_bleu, baisse_pression_vert}) {
      if (other != b.lamp) {
        EXPECT_FALSE(k.shown("servos_vx", other)) << other;
      }
    }
    // The same box again: the latch changes over at each press and does not spring back when the
    // button is let go.
    k.click("servos_vx", b.box);
    EXPECT_EQ(k.get(b.latch), 0);
    k.frames();
    EXPECT_FALSE(k.shown("servos_vx", b.lamp));
  }
}

// ---------------------------------------------------------------------------------------------
// Speed brakes

TEST(SpeedBrakes, LowThresholdFollowsTheGreenPressureWhateverTheBus) {
  // The step lies between 1750 and 1751: up to 1750 the threshold is 2000, above it 1000. The last
  // two cases have no PP.11 power and give the same results, so the threshold is kept up to date
  // even while the indicator is dark.
  const struct {
    int green, bus, threshold;
  } cases[] = {{1750, 1, 2000}, {1751, 1, 1000}, {0, 0, 2000}, {3000, 0, 1000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.green);
    Cockpit k;
    k.set("hyd_press_green", c.green);
    k.set("bus_pp11_powered", c.bus);
    k.frames();
    EXPECT_EQ(k.get("airbrake_threshold_low"), c.threshold);
  }
}

TEST(SpeedBrakes, MovingAndOutLamps) {
  constexpr int left_red = 1, right_red = 2, left_out = 3, right_out = 4;
  struct Case {
    int green, bus;
    double left, right;
    bool left_red, left_out, right_red, right_out;
  };
  // Red lights strictly above the low threshold and below 8000, "out" from 8000 on, so at most one
  // lamp of a side is lit. With green at 3000 a brake at 1001 is red and one at 1000 is dark; with
  // green at 0 the limit moves to 2000, and 1500 is dark.
  const Case cases[] = {
      {3000, 1, 1000, 1001, false, false, true, false},  // at the low threshold nothing lights
      {3000, 1, 7999, 8000, true, false, false, true},   // from 8000 on: out
      {3000, 1, 16383, 0, false, true, false, false},
      {0, 1, 2000, 2001, false, false, true, false},  // the threshold is 2000 with low green
      {0, 1, 1500, 9000, false, false, false, true},
      {3000, 0, 5000, 9000, false, false, false, false},  // without PP.11
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "green " << c.green << ", bus " << c.bus << ", " << c.left << " / " << c.right);
    Cockpit k;
    k.set("hyd_press_green", c.green);
    k.set("bus_pp11_powered", c.bus);
    k.token(speed_brake_left, c.left);
    k.token(speed_brake_right, c.right);
    k.frames();
    EXPECT_EQ(k.shown("airbrakes_ind_vx", left_red), c.left_red);
    EXPECT_EQ(k.shown("airbrakes_ind_vx", left_out), c.left_out);
    EXPECT_EQ(k.shown("airbrakes_ind_vx", right_red), c.right_red);
    EXPECT_EQ(k.shown("airbrakes_ind_vx", right_out), c.right_out);
  }
}

TEST(SpeedBrakes, WarningNeedsAnOpenBrakeAndTakeOffThrust) {
  struct Case {
    int bus;
    double left, right, throttle_1, throttle_2;
    bool shown;
  };
  // The warning needs the bus, either brake above 1000 and either throttle above 0.95. Both limits
  // are strict: two brakes at 1000 do not count, nor do two throttles at 0.95, while 0.951 on one
  // of them is enough.
  const Case cases[] = {
      {1, 1001, 0, 0.96, 0, true},
      {1, 0, 1001, 0, 0.96, true},
      {1, 1000, 1000, 1, 1, false},
      {1, 5000, 0, 0.95, 0.95, false},
      {1, 5000, 0, 0.95, 0.951, true},
      {0, 5000, 5000, 1, 1, false},
      // The warning keeps 1000 even while the indicator's threshold is 2000 (green low).
      {1, 1500, 0, 1, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bus << ", " << c.left << " / " << c.right << ", " << c.throttle_1 << " / "
                                    << c.throttle_2);
    Cockpit k;
    k.set("bus_pp11_powered", c.bus);
    k.token(speed_brake_left, c.left);
    k.token(speed_brake_right, c.right);
    k.token(throttle_1, c.throttle_1);
    k.token(throttle_2, c.throttle_2);
    k.frames();
    // No green pressure is set in any case, so the indicator's threshold is 2000 throughout. A
    // brake at 1001 that still brings up the warning shows that it does not use that field.
    EXPECT_EQ(k.get("airbrake_threshold_low"), 2000);
    EXPECT_EQ(k.shown("airbrakes_warn_vx", 0), c.shown);
  }
}

// ---------------------------------------------------------------------------------------------
// gearind_vx

namespace gear {
constexpr int night = 1;
// The token that moves one gear leg and the images that leg lights. Dimmed and bright are separate
// images of the same lamp, of which no more than one shows.
struct LegLamps {
  uint32_t token;
  int doors_dimmed, doors_bright;  // 0: none
  int moving, down_dimmed, down_bright;
};
// The right leg has no door lamps of its own; its zeros must be skipped, since 0 is itself an
// image number.
constexpr LegLamps legs[] = {{gear_left, 2, 11, 5, 8, 14}, {gear_nose, 3, 12, 6, 9, 15}, {gear_right, 0, 0, 7, 10, 16}};
}  // namespace gear

TEST(GearIndicator, LampsOfEachLeg) {
  struct Case {
    const char* what;
    double position;
    int bus, hyd_lost, nav_lights;
    bool doors, moving, down;  // lit
  };
  // The lamps change at three places: the doors light above 500, the moving lamp above 4500 and
  // below 11700, the down lamp from 11700 on. The door lamps stay lit through travel and
  // extension. Lost gear hydraulics put out the doors and moving lamps but not the down lamp.
  const Case cases[] = {
      {"retracted", 0, 1, 0, 0, false, false, false},
      {"doors at 500", 500, 1, 0, 0, false, false, false},
      {"doors open", 501, 1, 0, 0, true, false, false},
      {"travel starts after 4500", 4500, 1, 0, 0, true, false, false},
      {"travelling", 4501, 1, 0, 0, true, true, false},
      {"still travelling", 11699, 1, 0, 0, true, true, false},
      {"down at 11700", 11700, 1, 0, 0, true, false, true},
      {"extended", 16383, 1, 0, 2, true, false, true},
      {"no gear hydraulics: only the down lamp", 16383, 1, 1, 0, false, false, true},
      {"no gear hydraulics while travelling", 8000, 1, 1, 1, false, false, false},
      {"without PP.11", 16383, 0, 0, 0, false, false, false},
      {"without PP.11, travelling", 8000, 0, 0, 0, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Cockpit k;
    k.set("bus_pp11_powered", c.bus);
    k.set("gear_hyd_lost", c.hyd_lost);
    k.set("nav_lights_switch", c.nav_lights);
    // All legs stand at the same position, so each case checks the three sets of lamps at once.
    // The test after this one gives each leg a position of its own to catch a mix-up between them.
    for (const gear::LegLamps& leg : gear::legs) k.token(leg.token, c.position);
    k.frames();
    // Any setting of the switch other than 0 dims: the table uses both 1 and 2.
    const bool dimmed = c.nav_lights != 0;
    for (const gear::LegLamps& leg : gear::legs) {
      SCOPED_TRACE(testing::Message() << "leg token " << std::hex << leg.token);
      if (leg.doors_dimmed != 0) {
        EXPECT_EQ(k.shown("gearind_vx", leg.doors_dimmed), c.doors && dimmed);
        EXPECT_EQ(k.shown("gearind_vx", leg.doors_bright), c.doors && !dimmed);
      }
      EXPECT_EQ(k.shown("gearind_vx", leg.moving), c.moving);
      EXPECT_EQ(k.shown("gearind_vx", leg.down_dimmed), c.down && dimmed);
      EXPECT_EQ(k.shown("gearind_vx", leg.down_bright), c.down && !dimmed);
    }
    EXPECT_FALSE(k.shown("gearind_vx", 4)) << "the third door lamp is never lit";
    EXPECT_FALSE(k.shown("gearind_vx", 13));
  }
}

// Left extended, nose travelling, right retracted. The left leg then lights 11 and 14 and the nose
// leg 12 and 6, while the moving and down lamps that belong to other states stay dark.
TEST(GearIndicator, EachLegOnItsOwnToken) {
  Cockpit k;
  k.set("bus_pp11_powered", 1);
  k.token(gear_left, 16383);
  k.token(gear_nose, 8000);
  k.token(gear_right, 0);
  k.frames();
  EXPECT_TRUE(k.shown("gearind_vx", 14));
  EXPECT_TRUE(k.shown("gearind_vx", 6));
  EXPECT_TRUE(k.shown("gearind_vx", 11));
  EXPECT_TRUE(k.shown("gearind_vx", 12));
  for (int d : {5, 7, 15, 16}) EXPECT_FALSE(k.shown("gearind_vx", d)) << d;
}

TEST(GearIndicator, NightOverlayFromAnyNightLightingValue) {
  Cockpit k;
  // One cockpit goes through all three values, ending at 0, so the overlay must also go away
  // again. This gauge accepts 2 as night, whereas the doors indicator shows its night image for 1
  // only.
  for (const int lighting : {1, 2, 0}) {
    k.set("panel_night_lighting_on", lighting);
    k.frames();
    EXPECT_EQ(k.shown("gearind_vx", gear::night), lighting >= 1) << lighting;
  }
}

TEST(GearIndicator, OpensTheDoorsWindowNearEitherEndOfTheLeftLeg) {
  // Two bands open the window, between 0 and 1000 and between 15000 and 16000, with all four ends
  // excluded. At rest, retracted or fully extended at 16383, the leg is outside both, so nothing
  // is sent.
  const struct {
    double left;
    bool opens;
  } cases[] = {{0, false},     {1, true},     {999, true},   {1000, false},  {8000, false},
               {15000, false}, {15001, true}, {15999, true}, {16000, false}, {16383, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.left);
    Cockpit k;
    k.token(gear_left, c.left);
    // 500 would lie inside the lower band if the nose leg counted, so the cases that expect no
    // event would fail.
    k.token(gear_nose, 500);  // the nose leg plays no part
    k.clear();
    k.frames(3);
    EXPECT_EQ(k.key_events(key_panel_open, 10150), c.opens ? 3 : 0) << "every frame in the band";
    // The same number whatever the value sent, so no panel other than 10150 is opened on the side.
    EXPECT_EQ(k.keys(key_panel_open), c.opens ? 3 : 0);
    EXPECT_EQ(k.get("geardoors_panel_cycle"), c.opens ? 2 : 0);
  }
}

// ---------------------------------------------------------------------------------------------
// doors_ind_vx

namespace doors {
// Images within doors_ind_vx; the points below lie inside its door, stairs and test boxes.
constexpr int night = 1, cabine = 2, soutes = 3, frein_parc = 4, prise_parc = 5;
constexpr PIXPOINT door_box{20, 40}, stairs_box{90, 40};
constexpr PIXPOINT cabine_test{10, 10}, soutes_test{40, 10}, prise_parc_test{150, 40};
}  // namespace doors

TEST(DoorsIndicator, TestButtonsLightTheirLampForAsLongAsTheCounterRuns) {
  using namespace doors;
  const struct {
    PIXPOINT box;
    const char* counter;
    int lamp;
  } buttons[] = {
      {cabine_test, "cabin_test_counter", cabine},
      {soutes_test, "holds_test_counter", soutes},
      {prise_parc_test, "ground_power_test_counter", prise_parc},
  };
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.counter);
    Cockpit k;
    // Without the bus a press lights nothing, but its counter still runs down.
    k.click("doors_ind_vx", b.box);
    // Read before any frame has run, so it is the full value the press sets. Each frame then takes
    // one off: 12 - 5 leaves 7, and 7 more frames bring it to 0.
    EXPECT_EQ(k.get(b.counter), 12) << "a first press";
    k.frames(5);
    EXPECT_EQ(k.get(b.counter), 7);
    EXPECT_FALSE(k.shown("doors_ind_vx", b.lamp));
    k.frames(7);
    EXPECT_EQ(k.get(b.counter), 0);

    // With the bus: lit while the counter is above 0 after the frame's step.
    k.set("bus_pp11_powered", 1);
    k.click("doors_ind_vx", b.box);
    // Eleven of the twelve frames: the counter stands at 1 and the lamp is still lit. The twelfth
    // brings it to 0 and the lamp goes out in that same frame.
    k.frames(11);
    EXPECT_TRUE(k.shown("doors_ind_vx", b.lamp));
    EXPECT_EQ(k.get(b.counter), 1);
    k.frames();
    EXPECT_FALSE(k.shown("doors_ind_vx", b.lamp));

    // Held, the repeats keep it lit; released, it runs out.
    k.hold("doors_ind_vx", b.box, 40);
    EXPECT_TRUE(k.shown("doors_ind_vx", b.lamp));
    // The held button sets the counter afresh every few frames and it runs down in between, so the
    // exact value depends on where the last repeat fell. The range allows for that and still shows
    // that it never came near 0.
    EXPECT_GE(k.get(b.counter), 9);
    EXPECT_LE(k.get(b.counter), 11);
    // Twelve frames are enough from any value the counter can hold after a press.
    k.frames(12);
    EXPECT_FALSE(k.shown("doors_ind_vx", b.lamp));
    for (int other : {cabine, soutes, prise_parc}) {
      if (other != b.lamp) {
        EXPECT_FALSE(k.shown("doors_ind_vx", other)) << other;
      }
    }
  }
}

// Follows the command from the click to the lamp. The gauge reads the door before it writes the
// command, so the stored reading lags one frame behind the door, and the lamp, which goes by the
// reading, lags with it.
TEST(DoorsIndicator, ForwardDoorOnTheGround) {
  using namespace doors;
  Cockpit k;
  k.set("bus_pp11_powered", 1);
  k.token(on_ground, 1.0);
  k.click("doors_ind_vx", door_box);
  EXPECT_EQ(k.get("forward_door_command"), 1);
  k.frames();
  EXPECT_EQ(k.host().named("forward_door_open"), 1.0) << "the airport opens the door";
  EXPECT_EQ(k.get("forward_door_open_value"), 0.0) << "read before it was opened";
  EXPECT_FALSE(k.shown("doors_ind_vx", cabine));
  k.frames();
  EXPECT_EQ(k.get("forward_door_open_value"), 1.0);
  EXPECT_TRUE(k.shown("doors_ind_vx", cabine));

  // Half open by the scenery: the command stands, nothing is written again.
  k.host().set_named("forward_door_open", 0.5);
  k.frames();
  EXPECT_EQ(k.host().named("forward_door_open"), 0.5);

  // Closing.
  k.click("doors_ind_vx", door_box);
  EXPECT_EQ(k.get("forward_door_command"), 0);
  // Two frames for the same reason as when opening: the first writes 0 to the host, the second
  // reads it back and puts the lamp out.
  k.frames(2);
  EXPECT_EQ(k.host().named("forward_door_open"), 0.0);
  EXPECT_EQ(k.get("forward_door_open_value"), 0.0);
  EXPECT_FALSE(k.shown("doors_ind_vx", cabine));

  // The host's main exit lights the lamp as well, above 0.1.
  k.token(main_exit, 0.1);
  k.frames();
  EXPECT_FALSE(k.shown("doors_ind_vx", cabine));
  k.token(main_exit, 0.11);
  k.frames();
  EXPECT_TRUE(k.shown("doors_ind_vx", cabine));
  k.set("bus_pp11_powered", 0);
  k.frames();
  EXPECT_FALSE(k.shown("doors_ind_vx", cabine));
}

TEST(DoorsIndicator, ForwardDoorCommandDropsAbove60KnotsOnTheGround) {
  using namespace doors;
  const struct {
    double on_ground, airspeed;
    int command_after;
  } cases[] = {{1.0, 60.0, 1}, {1.0, 60.5, 0}, {0.0, 200.0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "on ground " << c.on_ground << ", " << c.airspeed << " kt");
    Cockpit k;
    // Set directly and not by a click, because the box works on the ground only and one case is in
    // flight.
    k.set("forward_door_command", 1);
    k.token(on_ground, c.on_ground);
    k.token(airspeed, c.airspeed);
    k.frames();
    // Exactly 60 knots still keeps the command and 60.5 drops it. At 200 knots in the air it
    // stays, as the rule applies on the ground only.
    EXPECT_EQ(k.get("forward_door_command"), c.command_after);
  }
}

TEST(DoorsIndicator, InFlightTheDoorIsLeftAloneAndItsLastReadingStands) {
  using namespace doors;
  Cockpit k;
  k.set("bus_pp11_powered", 1);
  k.token(on_ground, 1.0);
  k.host().set_named("forward_door_open", 1.0);
  // Door and command agree from the start, so this frame has only to take the reading that the
  // rest of the test relies on.
  k.set("forward_door_command", 1);
  k.frames();
  EXPECT_EQ(k.get("forward_door_open_value"), 1.0);

  k.token(on_ground, 0.0);
  k.click("doors_ind_vx", door_box);
  EXPECT_EQ(k.get("forward_door_command"), 1) << "the box works on the ground only";
  // Command and door are both set to closed behind the gauge's back. The reading stays at 1.0
  // because it is not refreshed in flight, and the lamp goes on showing it.
  k.set("forward_door_command", 0);
  k.host().set_named("forward_door_open", 0.0);
  k.frames();
  EXPECT_EQ(k.get("forward_door_open_value"), 1.0);
  EXPECT_TRUE(k.shown("doors_ind_vx", cabine));
  EXPECT_EQ(k.host().named("forward_door_open"), 0.0);
}

TEST(DoorsIndicator, StairsComeOnlyWithGroundPowerOnTheGroundAndTheParkingBrakeSet) {
  using namespace doors;
  struct Case {
    const char* what;
    int request, permitted;
    double on_ground, height, brake, stairs_before;
    int request_after;
    double stairs_after;
  };
  // Within reach of the ground, that is on it or no higher than 2 m, every unmet condition clears
  // both the request and the stairs. If all are met the stairs are set to 1 only when there are
  // none: 0.5 is left as it is. At 2.0 m in the air the rule still acts, at 2.1 m nothing changes.
  const Case cases[] = {
      {"all conditions hold", 1, 1, 1.0, 0.0, 1.0, 0.0, 1, 1.0},
      {"already there", 1, 1, 1.0, 0.0, 1.0, 0.5, 1, 0.5},
      {"parking brake released", 1, 1, 1.0, 0.0, 0.0, 1.0, 0, 0.0},
      {"ground power not permitted", 1, 0, 1.0, 0.0, 1.0, 1.0, 0, 0.0},
      {"airborne low", 1, 1, 0.0, 2.0, 1.0, 1.0, 0, 0.0},
      {"not asked for", 0, 1, 1.0, 0.0, 1.0, 1.0, 0, 0.0},
      {"not asked for, none there", 0, 1, 1.0, 0.0, 1.0, 0.0, 0, 0.0},
      // Above 2 m in the air nothing is looked at.
      {"airborne high, asked", 1, 0, 0.0, 2.1, 0.0, 1.0, 1, 1.0},
      {"airborne high, not asked", 0, 0, 0.0, 300.0, 0.0, 1.0, 0, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Cockpit k;
    k.set("stairs_request", c.request);
    k.set("ground_power_permitted", c.permitted);
    k.token(on_ground, c.on_ground);
    k.token(height, c.height);
    k.token(parking_brake, c.brake);
    k.host().set_named("airport_stairs_available", c.stairs_before);
    // A single frame must do it all: judge the request, cancel it if need be and write the stairs.
    k.frames();
    EXPECT_EQ(k.get("stairs_request"), c.request_after);
    EXPECT_EQ(k.host().named("airport_stairs_available"), c.stairs_after);
  }
}

TEST(DoorsIndicator, StairsRequestedWithTheBrakeReleasedAreCancelledAtOnce) {
  using namespace doors;
  Cockpit k;
  k.set("ground_power_permitted", 1);
  k.token(on_ground, 1.0);
  k.token(parking_brake, 1.0);
  k.click("doors_ind_vx", stairs_box);
  EXPECT_EQ(k.get("stairs_request"), 1);
  k.frames();
  EXPECT_EQ(k.host().named("airport_stairs_available"), 1.0);

  k.token(parking_brake, 0.0);
  k.frames();
  EXPECT_EQ(k.get("stairs_request"), 0);
  EXPECT_EQ(k.host().named("airport_stairs_available"), 0.0);

  k.click("doors_ind_vx", stairs_box);
  // The click accepts the request without looking at the brake; the next frame's check withdraws
  // it. The stairs therefore never appear, though the request stands for a moment.
  EXPECT_EQ(k.get("stairs_request"), 1);
  k.frames();
  EXPECT_EQ(k.get("stairs_request"), 0) << "in the first frame";
  EXPECT_EQ(k.host().named("airport_stairs_available"), 0.0);

  k.token(on_ground, 0.0);
  k.click("doors_ind_vx", stairs_box);
  EXPECT_EQ(k.get("stairs_request"), 0) << "the box works on the ground only";
}

TEST(DoorsIndicator, ParkingBrakeGroundPowerAndNightLamps) {
  using namespace doors;
  struct Case {
    int bus;
    double brake_token;
    int lever, ground_power, night_lighting;
    bool frein_parc, prise_parc, night;
  };
  // The parking brake lamp lights from either source, the host's value above 0 or the cockpit
  // lever at 1 or 2. It and the ground power lamp need PP.11, while the night image does not and
  // shows only for a lighting value of exactly 1.
  const Case cases[] = {
      {1, 0.0, 0, 0, 0, false, false, false}, {1, 0.01, 0, 0, 0, true, false, false},
      {1, 0.0, 1, 0, 0, true, false, false},  {1, 0.0, 2, 1, 1, true, true, true},
      {0, 1.0, 2, 1, 1, false, false, true},  {1, 0.0, 0, 0, 2, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bus << " " << c.brake_token << " " << c.lever << " " << c.ground_power << " "
                                    << c.night_lighting);
    Cockpit k;
    k.set("bus_pp11_powered", c.bus);
    k.token(parking_brake, c.brake_token);
    k.set("parking_brake_lever", c.lever);
    k.set("ground_power_available", c.ground_power);
    k.set("panel_night_lighting_on", c.night_lighting);
    k.frames();
    EXPECT_EQ(k.shown("doors_ind_vx", frein_parc), c.frein_parc);
    EXPECT_EQ(k.shown("doors_ind_vx", prise_parc), c.prise_parc);
    EXPECT_EQ(k.shown("doors_ind_vx", night), c.night);
    // None of these inputs touches the holds lamp, so it stays dark in every case.
    EXPECT_FALSE(k.shown("doors_ind_vx", soutes));
  }
}

// ---------------------------------------------------------------------------------------------
// The surface dials

namespace surfaces {
// The images of a dial form two runs: those below first_night belong to the day set, the rest up
// to `depths` to the night set. For the elevator that is 0 to 2 and 3 to 5, for the other two 0 to
// 1 and 2 to 3.
struct Dial {
  const char* gauge;
  int depths;  // root included
  int first_night;
};
constexpr Dial dials[] = {{"surf_elev_vx", 6, 3}, {"surf_ail_vx", 4, 2}, {"surf_rud_vx", 4, 2}};
}  // namespace surfaces

TEST(SurfaceDials, AClickOnAnyShowsOrHidesAllThree) {
  for (const surfaces::Dial& clicked : surfaces::dials) {
    SCOPED_TRACE(clicked.gauge);
    Cockpit k;
    k.frames();
    for (const surfaces::Dial& d : surfaces::dials) {
      for (int e = 0; e < d.depths; ++e) EXPECT_FALSE(k.shown(d.gauge, e)) << d.gauge << " " << e << " at load";
    }
    EXPECT_TRUE(k.click(clicked.gauge, 60, 60));
    EXPECT_EQ(k.get("surface_indicators_shown"), 1);
    k.frames();
    for (const surfaces::Dial& d : surfaces::dials) {
      // All three dials follow one shared field, so each is checked after a click on any one of
      // them. By day only the images below first_night come up.
      for (int e = 0; e < d.depths; ++e) EXPECT_EQ(k.shown(d.gauge, e), e < d.first_night) << d.gauge << " " << e;
    }
    // A different point from the first click, so the box is not confined to the middle of the
    // dial.
    k.click(clicked.gauge, 0, 120);
    EXPECT_EQ(k.get("surface_indicators_shown"), 0);
    k.frames();
    for (const surfaces::Dial& d : surfaces::dials) {
      for (int e = 0; e < d.depths; ++e) EXPECT_FALSE(k.shown(d.gauge, e)) << d.gauge << " " << e;
    }
  }
}

// What shows at night depends on the order of events, because at night the gauge leaves the day
// parts as they are. Two cockpits reach the same settings by the two orders and end up with
// different images.
TEST(SurfaceDials, AtNightTheNightSetComesUpOverTheDayParts) {
  for (const surfaces::Dial& d : surfaces::dials) {
    SCOPED_TRACE(d.gauge);
    // Shown by day first: the day parts stay up under the night set.
    Cockpit k;
    k.set("surface_indicators_shown", 1);
    k.frames();
    k.set("panel_night_lighting_on", 1);
    k.frames();
    for (int e = 0; e < d.depths; ++e) EXPECT_TRUE(k.shown(d.gauge, e)) << e;
    // Back to day: the night set goes.
    k.set("panel_night_lighting_on", 0);
    k.frames();
    for (int e = 0; e < d.depths; ++e) EXPECT_EQ(k.shown(d.gauge, e), e < d.first_night) << e;

    // Brought up at night: only the night set; the day parts stay as they were, hidden.
    Cockpit n;
    n.set("panel_night_lighting_on", 1);
    n.frames();
    // Night was already on for a frame when the dials are asked for, so the day parts were never
    // shown and have nothing to keep.
    n.set("surface_indicators_shown", 1);
    n.frames();
    for (int e = 0; e < d.depths; ++e) EXPECT_EQ(n.shown(d.gauge, e), e >= d.first_night) << e;
  }
}

TEST(SurfaceDials, NeedleValuesScaledAndStoppedAtTheEndsOfTheScales) {
  struct Case {
    const char* gauge;
    uint32_t token;
    const char* field;
    int day_needle, night_needle;
    double position, shown;
  };
  // The elevator has a scale factor for each direction, 1.875 upwards and 0.75 downwards: 1000
  // gives 1875 and -1000 gives -750. The aileron uses 1.375 and the rudder 1.5625 both ways. At
  // -19000 the aileron would reach -26125 and is stopped at -25000; the rudder at 16383 would
  // reach about 25598 and is stopped at 25000.
  const Case cases[] = {
      {"surf_elev_vx", elevator, "elevator_indicator_value", 2, 5, -1000, -750},
      {"surf_elev_vx", elevator, "elevator_indicator_value", 2, 5, 0, 0},
      {"surf_elev_vx", elevator, "elevator_indicator_value", 2, 5, 1000, 1875},
      {"surf_elev_vx", elevator, "elevator_indicator_value", 2, 5, 16000, 30000},
      {"surf_elev_vx", elevator, "elevator_indicator_value", 2, 5, -16000, -12000},
      {"surf_ail_vx", aileron, "aileron_indicator_value", 1, 3, -1000, -1375},
      {"surf_ail_vx", aileron, "aileron_indicator_value", 1, 3, 16000, 22000},
      {"surf_ail_vx", aileron, "aileron_indicator_value", 1, 3, -19000, -25000},
      {"surf_rud_vx", rudder, "rudder_indicator_value", 1, 3, 1000, 1562.5},
      {"surf_rud_vx", rudder, "rudder_indicator_value", 1, 3, -1000, -1562.5},
      {"surf_rud_vx", rudder, "rudder_indicator_value", 1, 3, 16383, 25000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.gauge << " at " << c.position);
    Cockpit k;
    k.set("ac_26v_powered", 1);
    k.token(c.token, c.position);
    k.frames();
    EXPECT_DOUBLE_EQ(k.value(c.gauge, c.day_needle), c.shown);
    // The night needle gets its value although the dials are hidden and it is day, so it is
    // already in place when it comes up.
    EXPECT_DOUBLE_EQ(k.value(c.gauge, c.night_needle), c.shown);
    EXPECT_DOUBLE_EQ(k.get(c.field), c.shown) << "the stop is written back";
  }
}

TEST(SurfaceDials, NeedlesFreezeWithout26VoltsOrWithoutHydraulicPower) {
  const struct {
    uint32_t token;
    const char* field;
  } dials[] = {
      {elevator, "elevator_indicator_value"}, {aileron, "aileron_indicator_value"}, {rudder, "rudder_indicator_value"}};
  // Three separate ways to lose the needles. The last one sets the 26 V field to 2: only exactly 1
  // counts as powered.
  const struct { int ac, unpowered; } losses[] = {{0, 0}, {1, 1}, {2, 0}};
  for (const auto& d : dials) {
    for (const auto& l : losses) {
      SCOPED_TRACE(testing::Message() << d.field << ", 26 V " << l.ac << ", unpowered " << l.unpowered);
      Cockpit k;
      k.set("ac_26v_powered", 1);
      k.token(d.token, 800);
      k.frames();
      const double before = k.get(d.field);
      // Makes sure that the needle had moved. If it were still at 0, an indicator that never works
      // would pass as a frozen one.
      EXPECT_NE(before, 0.0);
      k.set("ac_26v_powered", l.ac);
      k.set("flight_controls_unpowered", l.unpowered);
      // The surface goes to the other side of neutral, so a needle that still followed would show
      // a clearly different value.
      k.token(d.token, -4000);
      k.frames(2);
      EXPECT_EQ(k.get(d.field), before);
    }
  }
}

TEST(SurfaceDials, TrimIndex) {
  struct Case {
    double correction, trim, index;
  };
  // The index is 8 plus trim / 2000: 12000 gives 8 + 6 = 14. A correction of exactly 1 adds 1.5
  // and stops at 15, so 11000 gives 5.5 + 9.5 = 15 and 12000, which would give 15.5, also gives
  // 15. The values 0.5 and 2 add nothing, and without the correction the stop at 15 does not
  // apply: 16383 gives 16.1915.
  const Case cases[] = {
      {0.0, 0, 8.0},         {0.0, 12000, 14.0}, {0.0, -16383, -0.1915}, {0.0, 16383, 16.1915},
      {1.0, 0, 9.5},         {1.0, 10000, 14.5}, {1.0, 11000, 15.0},     {1.0, 12000, 15.0},
      {1.0, -16383, 1.3085}, {0.5, 12000, 14.0}, {2.0, 16383, 16.1915},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "TRIM_CORR " << c.correction << ", trim " << c.trim);
    Cockpit k;  // no power: the trim index moves all the same
    k.host().set_named("TRIM_CORR", c.correction);
    k.token(elevator_trim, c.trim);
    k.frames();
    // Compared within a small margin, since fractions such as 8.1915 have no exact binary form.
    EXPECT_NEAR(k.get("trim_indicator_value"), c.index, 1e-9);
    EXPECT_NEAR(k.value("surf_elev_vx", 1, 1), c.index, 1e-9) << "the day index, vertically";
    EXPECT_EQ(k.value("surf_elev_vx", 1, 0), 1.0);
    EXPECT_NEAR(k.value("surf_elev_vx", 4, 1), c.index, 1e-9) << "the night index";
  }
}

TEST(SurfaceDials, TrimIndexAtNeutralOnLoad) {
  Cockpit k;
  EXPECT_EQ(k.get("trim_indicator_value"), 8.0);
  for (int depth : {1, 4}) {
    // The cast is valid only for elements that are moving images, which depths 1 and 4 of this
    // gauge are. No frame has run, so the test sees the values the gauge is loaded with.
    const auto* index = reinterpret_cast<const ELEMENT_MOVING_IMAGE*>(k.element("surf_elev_vx", depth).element);
    EXPECT_EQ((index->min_y + index->max_y) / 2.0, 8.0) << "neutral in the middle of the travel, depth " << depth;
  }
}

// ---------------------------------------------------------------------------------------------
// flapsind_vx

// The total air temperature indicator keeps the flap indications the flap indicator shows.
TEST(FlapIndicator, FollowsTheHostFlapsWhileTheyCanBeDriven) {
  struct Case {
    const char* what;
    int ac, green, bypass, red, lever;
    bool follows;
  };
  // The indications follow only with 26 V and one of three things: green above 1750, the bypass at
  // 0, or red above 950 together with the emergency lever off 0. Red at 951 with the lever at 2 is
  // enough; 950 is not, and 3000 with the lever at 0 is not either.
  const Case cases[] = {
      {"green pressure", 1, 1751, 1, 0, 0, true},
      {"green at 1750, bypass normal", 1, 1750, 0, 0, 0, true},
      {"green at 1750, bypassed, no red lever", 1, 1750, 1, 3000, 0, false},
      {"bypassed, red and lever", 1, 0, 1, 951, 2, true},
      {"bypassed, red at 950", 1, 0, 1, 950, 1, false},
      {"no 26 V", 0, 3000, 0, 3000, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Cockpit k;
    // Four different numbers for the old and new values of left and right, so that a frozen
    // indication, a followed one and a swap of the sides can be told apart.
    k.set("flap_indication_left_deg", 3.0);
    k.set("flap_indication_right_deg", 4.0);
    k.set("ac_26v_powered", c.ac);
    k.set("hyd_press_green", c.green);
    k.set("flaps_emergency_bypass", c.bypass);
    k.set("hyd_press_red", c.red);
    k.set("flaps_emergency_lever", c.lever);
    k.token(flap_left, 20.0);
    k.token(flap_right, 19.5);
    k.frames();
    EXPECT_EQ(k.get("flap_indication_left_deg"), c.follows ? 20.0 : 3.0);
    EXPECT_EQ(k.get("flap_indication_right_deg"), c.follows ? 19.5 : 4.0);
    EXPECT_EQ(k.value("flapsind_vx", 1), c.follows ? 19.5 : 4.0) << "needle 1 is the right flap";
    EXPECT_EQ(k.value("flapsind_vx", 2), c.follows ? 20.0 : 3.0) << "needle 2 is the left flap";
  }
}

TEST(FlapIndicator, NeedlesStopAtTheEndsOfTheScaleAndNightSet) {
  Cockpit k;
  k.set("ac_26v_powered", 1);
  k.set("hyd_press_green", 3000);
  // One flap beyond each end of the scale: 40 is stopped at 35 and -2 at 0. Needles 4 and 5 are
  // the night copies of 1 and 2 and get the same values before night falls.
  k.token(flap_left, 40.0);
  k.token(flap_right, -2.0);
  k.frames();
  EXPECT_EQ(k.value("flapsind_vx", 2), 35.0);
  EXPECT_EQ(k.value("flapsind_vx", 5), 35.0);
  EXPECT_EQ(k.value("flapsind_vx", 1), 0.0);
  EXPECT_EQ(k.value("flapsind_vx", 4), 0.0);
  EXPECT_EQ(k.get("flap_indication_left_deg"), 35.0) << "written back";
  EXPECT_EQ(k.get("flap_indication_right_deg"), 0.0);
  for (int e : {3, 4, 5}) EXPECT_FALSE(k.shown("flapsind_vx", e));
  k.set("panel_night_lighting_on", 1);
  k.frames();
  // Shown by day first, the day parts stay up under the night set, so all six images are visible.
  // Back to day only 3 to 5 go.
  for (int e : {0, 1, 2, 3, 4, 5}) EXPECT_TRUE(k.shown("flapsind_vx", e)) << e;
  k.set("panel_night_lighting_on", 0);
  k.frames();
  for (int e : {3, 4, 5}) EXPECT_FALSE(k.shown("flapsind_vx", e));
  EXPECT_TRUE(k.shown("flapsind_vx", 1));
}

}  // namespace
