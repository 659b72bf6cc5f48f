// The crew's levers for the hydraulically worked surfaces and the brake pressure gauges, driven
// through a fresh copy of tarnopel.gau with the host's aircraft model off: the pressure each
// lever needs before it drives the host, the flap lever and its detent watch, the flap hold of
// the emergency lever panel, the gear lever with the emergency extension, the gear hold and
// the horn, the parachute, the parking brake lever and the two brake gauges.
// Cockpit sequences are in tests/scenarios/hyd_levers_*.scn.

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/host.h"
#include "tests/cockpit.h"

namespace {

// Token numbers for Cockpit::token(), through which the tests put the simulated aircraft into a
// state. The key_ constants further down are the opposite direction: ids of events the gauges
// send, read back with keys() and sent().
constexpr uint32_t on_ground = 0x3c;
constexpr uint32_t airspeed = 0x3d;
constexpr uint32_t brake_left = 0x140;
constexpr uint32_t brake_right = 0x141;
constexpr uint32_t parking_brake = 0x143;
constexpr uint32_t speed_brake = 0x145;
constexpr uint32_t flap_handle = 0x148;
constexpr uint32_t flap_angle = 0x38b;
constexpr uint32_t gear_handle = 0x14b;
constexpr uint32_t gear_nose = 0x14c;
constexpr uint32_t gear_left = 0x14d;
constexpr uint32_t gear_right = 0x14e;
constexpr uint32_t detent_lever = 0x338;
constexpr uint32_t engine_1_speed = 0x270;
constexpr uint32_t engine_2_speed = 0x283;
constexpr uint32_t engine_1_fuel_valve = 0x37f;

// The main flap lever and the flap hold work the handle pair, the emergency flap lever works
// key_flaps_up and key_flaps_down. key_parking_brake serves for setting and for releasing, so the
// tests tell the two apart by the lever's state and the event count, not by the id.
constexpr uint32_t key_speed_brakes_out = 0x10210;
constexpr uint32_t key_speed_brakes_in = 0x10211;
constexpr uint32_t key_handle_extend = 0x100DE;
constexpr uint32_t key_handle_retract = 0x100DF;
constexpr uint32_t key_flaps_up = 0x1003B;
constexpr uint32_t key_flaps_down = 0x10043;
constexpr uint32_t key_gear_up = 0x1021F;
constexpr uint32_t key_gear_down = 0x10220;
constexpr uint32_t key_parking_brake = 0x100D8;
constexpr uint32_t key_detent = 0x10305;

// Mouse points inside each box.
struct Point {
  int x, y;
};
constexpr Point speedbrake_in{24, 30}, speedbrake_out{24, 100};
constexpr Point flaps_down{30, 200}, flaps_up{30, 60};
constexpr Point gear_up{20, 60}, gear_neutral{20, 150}, gear_down{20, 200};
constexpr Point emerg_gear_stop{40, 150}, emerg_gear_down{40, 300};
constexpr Point emerg_bypass{200, 30}, emerg_bypass_lower{250, 250};
// The box under emerg_flaps_stop changes two variables: it sets flaps_emergency_bypass as well as
// putting the lever to its middle stop. The other two flap points move the lever only if the
// bypass is already set.
constexpr Point emerg_flaps_retract{150, 140}, emerg_flaps_stop{150, 250}, emerg_flaps_extend{150, 330};
constexpr Point parkb_down{10, 50}, parkb_up{10, 150};
constexpr Point parachute{26, 120};

// The shared cockpit (tests/cockpit.h) with the start panel toggle, which loads the sounds. The
// toggle stands on a window that stays closed: it is created, so the sounds load, but runs no
// frames, so it sends none of the events that make the host feel a hydraulic loss.
inline host::PanelConfig lever_panel(std::string_view gauge) {
  // For "flaps_lev_vx" the text is: window 10040 with toggle_pan_start, then window main with
  // flaps_lev_vx at 0 0. The gauge name must be spliced into the main window, since a gauge on the
  // closed one would run no frames and its levers would never update.
  return tarnopel_test::parse_panel("window 10040 \"Sounds\"\ngauge toggle_pan_start 0 0\nwindow main\ngauge " +
                                    std::string(gauge) + " 0 0\n");
}

// Each object starts from fresh state, so the table tests build one inside their loop and no case
// inherits levers, tokens or logged events from the case before. Where one object is shared by
// several steps, the order of the steps is part of the test.
struct Cockpit : tarnopel_test::Cockpit {
  explicit Cockpit(std::string_view gauge) : tarnopel_test::Cockpit(lever_panel(gauge)) {}

  // The result is click()'s own. The pressure table requires it to be true, because a click that
  // reached nothing would otherwise look just like a lever that rightly sent nothing.
  bool click_at(std::string_view gauge, Point p) { return click(gauge, p.x, p.y); }
  // Every key event since the last clear, in order.
  std::vector<uint32_t> sent() const {
    // Comparing this whole list also catches events a test did not expect, which keys(), counting
    // a single id, would miss. Reading does not empty the log, so ids pile up over clicks and
    // frames until clear().
    std::vector<uint32_t> out;
    for (const host::KeyEvent& e : host().key_events()) out.push_back(e.id);
    return out;
  }
  // Tells only whether the sound loops now. Read it together with plays(): a sound restarted in
  // every frame would loop as well, but its play count would grow, while one left alone stays at
  // 1.
  bool looping(std::string_view sound) const { return host().sound(sound).looping(); }
  uint32_t plays(std::string_view sound) const { return host().sound(sound).buffer.plays; }
  // The depths 1..last of a gauge that are shown.
  std::vector<int> shown_depths(std::string_view gauge, int last) const {
    // The result is in ascending order, so expected lists must be too. Depth 0 is never looked at;
    // the parachute test asks for it separately. Depths above `last` are ignored, which lets the
    // lamp test stop at 8 and leave out the lever images at 9 to 14 of the same gauge.
    std::vector<int> out;
    for (int d = 1; d <= last; ++d) {
      if (shown(gauge, d)) out.push_back(d);
    }
    return out;
  }
};

using Depths = std::vector<int>;

// ---------------------------------------------------------------------------------------------
// Only with pressure: a lever drives the host only while its system has pressure above the
// threshold; the lever itself moves either way.

// A box of a lever: the event it sends and the state variable of the lever it moves.
struct LeverBox {
  const char* gauge;
  Point at;
  // For a box that should stay silent this is the event that must not come.
  uint32_t event;
  const char* lever;
};
constexpr LeverBox speedbrake_out_box{"spdbrk_lev_vx", speedbrake_out, key_speed_brakes_out, "speedbrake_lever_state"};
constexpr LeverBox speedbrake_in_box{"spdbrk_lev_vx", speedbrake_in, key_speed_brakes_in, "speedbrake_lever_state"};
constexpr LeverBox flaps_down_box{"flaps_lev_vx", flaps_down, key_handle_extend, "flap_lever_position"};
constexpr LeverBox flaps_up_box{"flaps_lev_vx", flaps_up, key_handle_retract, "flap_lever_position"};
constexpr LeverBox gear_up_box{"gear_lev_vx", gear_up, key_gear_up, "gear_lever_state"};
constexpr LeverBox gear_down_box{"gear_lev_vx", gear_down, key_gear_down, "gear_lever_state"};
// This box sends nothing, so its event only fills the field. The check on the total number of
// events is what would catch any other id it sent.
constexpr LeverBox gear_neutral_box{"gear_lev_vx", gear_neutral, key_gear_up, "gear_lever_state"};
constexpr LeverBox emerg_gear_box{"emerg_lev_vx", emerg_gear_down, key_gear_down, "gear_emergency_lever"};
constexpr LeverBox emerg_up_box{"emerg_lev_vx", emerg_flaps_retract, key_flaps_up, "flaps_emergency_lever"};
constexpr LeverBox emerg_down_box{"emerg_lev_vx", emerg_flaps_extend, key_flaps_down, "flaps_emergency_lever"};
constexpr LeverBox parkb_set_box{"parkb_lev_vx", parkb_up, key_parking_brake, "parking_brake_lever"};
constexpr LeverBox parkb_release_box{"parkb_lev_vx", parkb_down, key_parking_brake, "parking_brake_lever"};

// State set before the click.
struct Before {
  // A null name means there is nothing to set, so an empty {} in the table leaves the lever as the
  // fresh cockpit has it. The second pair is for cases that need two variables, such as the bypass
  // set and the emergency lever already up.
  const char* name = nullptr;
  double value = 0;
  const char* name2 = nullptr;
  double value2 = 0;
};

struct PressureCase {
  const char* what;
  const LeverBox& box;
  int green, red;
  Before before;
  int sent;  // how many of the box's event the click sends at once
  // Read right after the click, before any frame. With green at 1751 the flap lever therefore
  // still stands at 0: the click only sends the handle event, and the lever catches up with the
  // host's handle in a later frame.
  double lever_after;
};

// Three limits are pinned down: green above 1750 for the normal levers, red above 950 for the
// emergency ones, and either green above 1400 or red above 950 for the parking brake.
TEST(LeverPressure, EachLeverSendsOnlyAboveItsThreshold) {
  const Before speedbrake_out_{"speedbrake_lever_state", 1};
  const Before flaps_at_3{"flap_lever_position", 3};
  const Before gear_down_{"gear_lever_state", 1};
  const Before emerg_out{"gear_emergency_lever", 1};
  const Before bypass{"flaps_emergency_bypass", 1};
  const Before bypass_lever_up{"flaps_emergency_bypass", 1, "flaps_emergency_lever", 1};
  const Before parkb_halfway{"parking_brake_lever", 1};
  const Before parkb_set{"parking_brake_lever", 2};
  // Cases come in pairs, one psi apart. For levers that depend on one system, the other system is
  // at 3000 where nothing may be sent and at 0 where the event must come, so pressure in the wrong
  // system can neither help nor be needed. For the parking brake both are just short together,
  // then each is over its limit alone.
  const PressureCase cases[] = {
      {"speed brakes out, green 1750", speedbrake_out_box, 1750, 3000, {}, 0, 2},
      {"speed brakes out, green 1751", speedbrake_out_box, 1751, 0, {}, 1, 1},
      {"speed brakes in, green 1750", speedbrake_in_box, 1750, 3000, speedbrake_out_, 0, 0},
      {"speed brakes in, green 1751", speedbrake_in_box, 1751, 0, speedbrake_out_, 1, 0},
      {"flaps down, green 1750: the lever alone", flaps_down_box, 1750, 3000, {}, 0, 1},
      {"flaps down, green 1751: the host's handle", flaps_down_box, 1751, 0, {}, 1, 0},
      {"flaps up, green 1750: the lever alone", flaps_up_box, 1750, 3000, flaps_at_3, 0, 2},
      {"flaps up, green 1751: the host's handle", flaps_up_box, 1751, 0, flaps_at_3, 1, 3},
      {"gear up, green 1750", gear_up_box, 1750, 3000, {}, 0, 2},
      {"gear up, green 1751", gear_up_box, 1751, 0, {}, 1, 2},
      {"gear down, green 1750", gear_down_box, 1750, 3000, {}, 0, 1},
      {"gear down, green 1751", gear_down_box, 1751, 0, {}, 1, 1},
      {"gear neutral sends nothing", gear_neutral_box, 3000, 3000, gear_down_, 0, 0},
      {"emergency gear, red 950", emerg_gear_box, 3000, 950, {}, 0, 1},
      {"emergency gear, red 951", emerg_gear_box, 0, 951, {}, 1, 1},
      {"emergency gear already out", emerg_gear_box, 0, 3000, emerg_out, 0, 1},
      {"emergency flaps up, red 950", emerg_up_box, 3000, 950, bypass, 0, 1},
      {"emergency flaps up, red 951", emerg_up_box, 0, 951, bypass, 1, 1},
      {"emergency flaps down, red 950", emerg_down_box, 3000, 950, bypass, 0, 2},
      {"emergency flaps down, red 951", emerg_down_box, 0, 951, bypass, 1, 2},
      {"emergency flaps need the bypass", emerg_down_box, 0, 3000, {}, 0, 0},
      {"emergency flaps move only from ARRET", emerg_down_box, 0, 3000, bypass_lever_up, 0, 1},
      {"parking brake set, green 1400", parkb_set_box, 1400, 950, parkb_halfway, 0, 2},
      {"parking brake set, green 1401", parkb_set_box, 1401, 0, parkb_halfway, 1, 2},
      {"parking brake set, red 951", parkb_set_box, 0, 951, parkb_halfway, 1, 2},
      {"parking brake released, green 1400", parkb_release_box, 1400, 950, parkb_set, 0, 1},
      {"parking brake released, green 1401", parkb_release_box, 1401, 0, parkb_set, 1, 1},
      {"parking brake released, red 951", parkb_release_box, 0, 951, parkb_set, 1, 1},
  };
  for (const PressureCase& c : cases) {
    SCOPED_TRACE(c.what);
    Cockpit k{c.box.gauge};
    k.set("hyd_press_green", c.green);
    k.set("hyd_press_red", c.red);
    if (c.before.name != nullptr) k.set(c.before.name, c.before.value);
    if (c.before.name2 != nullptr) k.set(c.before.name2, c.before.value2);
    // No frame runs before the checks below, so what they count comes from the mouse click itself
    // and not from the gauge's update. A frame here would let the gear and flap holds or the
    // detent watch add events of their own.
    ASSERT_TRUE(k.click_at(c.box.gauge, c.box.at));
    EXPECT_EQ(k.keys(c.box.event), c.sent) << "sent at once, by the click";
    EXPECT_EQ(k.sent().size(), static_cast<size_t>(c.sent)) << "and nothing else";
    EXPECT_EQ(k.get(c.box.lever), c.lever_after);
  }
}

// ---------------------------------------------------------------------------------------------
// Speed-brake lever

TEST(SpeedBrakeLever, PulledWithoutGreenStandsOutUntilPushedBackOrTheHostDeploys) {
  Cockpit k{"spdbrk_lev_vx"};
  k.set("hyd_press_green", 1700);
  k.frames();
  EXPECT_EQ(k.shown_depths("spdbrk_lev_vx", 4), Depths{2}) << "in, by day";
  k.click_at("spdbrk_lev_vx", speedbrake_out);
  // State 2 means out without the host, and it must last: five frames with the host's brakes still
  // in do not pull the lever back. State 1 means out together with the host, and only that one
  // follows the host back in.
  k.frames(5);
  EXPECT_EQ(k.get("speedbrake_lever_state"), 2);
  EXPECT_EQ(k.shown_depths("spdbrk_lev_vx", 4), Depths{1}) << "out, by day";
  EXPECT_TRUE(k.sent().empty());

  // The host's speed brakes come out after all: the lever is out with them, and goes in with them.
  k.token(speed_brake, 0.3);
  // The host's brakes move the lever from 2 to 1. That step is what makes the next one work: from
  // 1 the lever returns to 0 when the token drops to 0.0, whereas from 2 it would have stayed out.
  k.frames();
  EXPECT_EQ(k.get("speedbrake_lever_state"), 1);
  k.token(speed_brake, 0.0);
  k.frames();
  EXPECT_EQ(k.get("speedbrake_lever_state"), 0);
  EXPECT_EQ(k.shown_depths("spdbrk_lev_vx", 4), Depths{2});

  // Out again without green, then pushed back: in, and still nothing sent.
  k.click_at("spdbrk_lev_vx", speedbrake_out);
  k.set("panel_night_lighting_on", 1);
  k.frames();
  EXPECT_EQ(k.shown_depths("spdbrk_lev_vx", 4), Depths{3}) << "out, by night";
  k.click_at("spdbrk_lev_vx", speedbrake_in);
  k.frames();
  EXPECT_EQ(k.get("speedbrake_lever_state"), 0);
  EXPECT_EQ(k.shown_depths("spdbrk_lev_vx", 4), Depths{4}) << "in, by night";
  EXPECT_TRUE(k.sent().empty());
}

// ---------------------------------------------------------------------------------------------
// Flap lever

TEST(FlapLever, WithoutGreenItStepsAloneBetweenItsStops) {
  Cockpit k{"flaps_lev_vx"};
  k.set("hyd_press_green", 0);
  k.set("hyd_press_red", 0);
  // Six clicks for five steps: the last one repeats the stop, to show that the lever does not go
  // past it.
  for (float expected : {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 5.0f}) {
    k.click_at("flaps_lev_vx", flaps_down);
    EXPECT_EQ(k.get("flap_lever_position"), expected);
  }
  for (float expected : {4.0f, 3.0f, 2.0f, 1.0f, 0.0f, 0.0f}) {
    k.click_at("flaps_lev_vx", flaps_up);
    EXPECT_EQ(k.get("flap_lever_position"), expected);
  }
  // Between detents (the host's handle left it there): a step of one, and then the stop.
  k.set("flap_lever_position", 4.5);
  // A click short of the stop moves the lever a full step, even if that carries it past: 4.5 gives
  // 5.5. The next click finds it beyond 5 and sets it to 5.0. The same happens at the other end,
  // 0.5 to -0.5 and then 0.0.
  k.click_at("flaps_lev_vx", flaps_down);
  EXPECT_EQ(k.get("flap_lever_position"), 5.5);
  k.click_at("flaps_lev_vx", flaps_down);
  EXPECT_EQ(k.get("flap_lever_position"), 5.0);
  k.set("flap_lever_position", 0.5);
  k.click_at("flaps_lev_vx", flaps_up);
  EXPECT_EQ(k.get("flap_lever_position"), -0.5);
  k.click_at("flaps_lev_vx", flaps_up);
  EXPECT_EQ(k.get("flap_lever_position"), 0.0);
  k.frames(3);
  EXPECT_TRUE(k.sent().empty());
}

TEST(FlapLever, WithGreenItStandsWhereTheHostsHandleIs) {
  Cockpit k{"flaps_lev_vx"};
  k.set("hyd_press_green", 3000);
  // With green the detent watch is running too. 0.5 lies between its two limits, 0.09 and 0.7, so
  // it stays quiet here.
  k.token(detent_lever, 0.5);
  for (double handle : {0.0, 3200.0, 8000.0, 16000.0, 16384.0}) {
    k.token(flap_handle, handle);
    k.frames();
    // The handle's 16000 corresponds to lever position 5, so 3200 gives 1.0 and 8000 gives 2.5.
    // The handle's own end of 16384 gives 5.12: the following lever is not limited to 5 as the
    // clicked one is.
    EXPECT_FLOAT_EQ(k.get("flap_lever_position"), static_cast<float>(handle * 5.0 / 16000.0)) << handle;
  }
  // At 1750 psi the lever keeps its place.
  k.set("hyd_press_green", 1750);
  // The handle goes to 0 but the lever must keep 5.12, left by the last pass of the loop.
  // Reordering the handles above would change the value expected here.
  k.token(flap_handle, 0.0);
  k.frames();
  EXPECT_FLOAT_EQ(k.get("flap_lever_position"), 5.12f);
}

TEST(FlapLever, ImageBandsByDayAndByNight) {
  struct Case {
    float position;
    // The night image is the day image plus 3. Beyond 2.95 no image is shown, by day or by night,
    // and a position below 0 still uses the first one.
    int day, night;  // shown depth, 0 for none
  };
  const Case cases[] = {
      {0.0f, 3, 6},  {0.95f, 3, 6}, {0.96f, 2, 5}, {1.95f, 2, 5}, {1.96f, 1, 4},
      {2.95f, 1, 4}, {2.96f, 0, 0}, {5.0f, 0, 0},  {-1.0f, 3, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "position " << c.position);
    Cockpit k{"flaps_lev_vx"};
    // Without pressure the frame neither moves the lever to the host's handle nor runs the detent
    // watch, so the position set here is the one drawn.
    k.set("hyd_press_green", 0);
    k.set("hyd_press_red", 0);
    k.set("flap_lever_position", c.position);
    k.frames();
    EXPECT_EQ(k.shown_depths("flaps_lev_vx", 6), c.day == 0 ? Depths{} : Depths{c.day});
    k.set("panel_night_lighting_on", 1);
    k.frames();
    EXPECT_EQ(k.shown_depths("flaps_lev_vx", 6), c.night == 0 ? Depths{} : Depths{c.night});
  }
}

// The detent watch of the host's lever 0x338: one row a frame, in order.
struct DetentStep {
  double lever;
  double engines;  // the two turbine speeds together, percent
  int state_after;
  int events;  // 0x10305 sent in the frame
};

// The cockpit is passed by reference and its state carries on from row to row, so a row's expected
// state depends on all rows above it. The log is cleared before each frame, which makes `events`
// the count for that frame alone.
void run_detent_steps(Cockpit& k, const std::vector<DetentStep>& steps) {
  int row = 0;
  for (const DetentStep& s : steps) {
    SCOPED_TRACE(testing::Message() << "row " << ++row << ": lever " << s.lever << ", engines " << s.engines);
    k.token(detent_lever, s.lever);
    // The watch looks at the sum, so the total is split evenly: 19.9 becomes 9.95 for each engine
    // and stays just short of the limit of 20.
    k.token(engine_1_speed, s.engines / 2);
    k.token(engine_2_speed, s.engines / 2);
    k.clear();
    k.frames();
    EXPECT_EQ(k.get("throttle_detent_state"), s.state_after);
    EXPECT_EQ(k.keys(key_detent), s.events);
  }
}

// On green the watch knows two states, 0 and 6. It enters 6 with one event when the lever falls
// below 0.09 and goes back to 0 silently above 0.7. The wide gap keeps a lever hovering near one
// limit from sending again and again; after 0.71 the watch is armed, and 0.05 sends a second
// event.
TEST(FlapLever, DetentWatchWithGreen) {
  Cockpit k{"flaps_lev_vx"};
  k.set("hyd_press_green", 1751);
  run_detent_steps(k, {
                          {0.5, 0, 0, 0},
                          {0.09, 0, 0, 0},   // not below 0.09
                          {0.089, 0, 6, 1},  // below: once
                          {0.0, 0, 6, 0},
                          {0.7, 0, 6, 0},  // not above 0.7
                          {0.71, 0, 0, 0},
                          {0.05, 80, 6, 1},  // the engines play no part
                      });
}

// On red the watch has four states. From 0 it enters 1 at 0.7 or more with the engines at 20 or
// more, drops silently to 2 below 0.7, enters 3 at 0.1 or less and leaves it for 2 at 0.2 or more.
// Stopped engines reset 2 to 0 with an event but leave 3 alone. The jump from 1 to 3 in one frame
// sends one event, since the step through 2 is silent.
TEST(FlapLever, DetentWatchOnTheRedSystem) {
  Cockpit k{"flaps_lev_vx"};
  k.set("hyd_press_green", 1750);
  k.set("hyd_press_red", 951);
  run_detent_steps(k, {
                          {0.69, 20, 0, 0},
                          {0.7, 20, 1, 1},  // in at 0.7
                          {0.7, 20, 1, 0},
                          {0.69, 20, 2, 0},  // back below 0.7, silently
                          {0.11, 20, 2, 0},
                          {0.1, 20, 3, 1},  // in at 0.1
                          {0.19, 20, 3, 0},
                          {0.2, 20, 2, 1},    // out at 0.2
                          {0.9, 20, 2, 0},    // state 2 does not go back to 1
                          {0.9, 19.9, 0, 1},  // the engines stop: reset
                          {0.9, 19.9, 0, 0},
                          {0.7, 30, 1, 1},
                          {0.05, 30, 3, 1},  // from 1 through 2 to 3 in one frame
                          {0.05, 10, 3, 0},  // 3 stays when the engines stop
                      });
}

TEST(FlapLever, DetentWatchNeedsGreenOrRed) {
  Cockpit k{"flaps_lev_vx"};
  k.set("hyd_press_green", 1750);
  k.set("hyd_press_red", 950);
  run_detent_steps(k, {{0.9, 50, 0, 0}, {0.05, 50, 0, 0}});
  // Both pressures are exactly at their limits, which is not enough. A state set by hand must stay
  // as it is even with the engines at 0, so the watch is idle in every respect and not merely
  // short of a trigger.
  k.set("throttle_detent_state", 1);
  run_detent_steps(k, {{0.9, 0, 1, 0}});
}

// ---------------------------------------------------------------------------------------------
// The flap hold of the emergency lever panel

struct HoldCase {
  double angle, handle;
  uint32_t event;  // 0: none
};

// Without green, one frame a case: the one event the hold sends, or none.
void expect_hold(std::span<const HoldCase> cases) {
  // All cases share one cockpit on purpose of the check: the hold must decide from the current
  // angle and handle alone, so anything it remembered from the previous case would show as a wrong
  // event. The log is cleared for each case, and the full list is compared, so a second event in
  // the same frame fails as well.
  Cockpit k{"emerg_lev_vx"};
  k.set("hyd_press_green", 0);
  for (const HoldCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "angle " << c.angle << ", handle " << c.handle);
    k.token(flap_angle, c.angle);
    k.token(flap_handle, c.handle);
    k.clear();
    k.frames();
    EXPECT_EQ(k.sent(), c.event == 0 ? std::vector<uint32_t>{} : std::vector<uint32_t>{c.event});
  }
}

TEST(FlapHold, BandsAndTheirExactEdges) {
  // The flap angle picks the detent: below 3 degrees handle 0, from 3 the 5 degree one, from 8 the
  // 10, from 15 the 20, from 26 the 32, from 39 the 45. The handle is then compared with it, two
  // neighbouring values such as 1820 and 1821 both counting as on it. At 14.99 degrees handle 6555
  // is above 6554, so it retracts; at 15 the detent is the next one and 6554 extends.
  const HoldCase cases[] = {
      {-0.5, 1820, 0},
      {0, 0, 0},
      {0, 1, key_handle_retract},
      {2.99, 1820, key_handle_retract},
      {3, 0, key_handle_extend},
      {3, 1820, 0},
      {4.99, 1821, 0},
      {4.99, 1819, key_handle_extend},
      // Exactly 5 degrees is the first detent: the flaps standing there are held there.
      {5, 1820, 0},  // standing on the first detent: held there
      {5, 6553, key_handle_retract},
      {5, 1819, key_handle_extend},
      {5.01, 6553, key_handle_retract},
      {7.99, 1821, 0},
      {7.99, 1822, key_handle_retract},
      {8, 1821, key_handle_extend},
      {9.99, 6554, 0},
      // Exactly 10, 20 and 32 degrees, and 45 or more: nothing.
      {10, 0, 0},
      {10, 16384, 0},
      {10.01, 9830, key_handle_retract},
      {14.99, 6555, key_handle_retract},
      {15, 6554, key_handle_extend},
      {19.99, 9831, 0},
      {20, 0, 0},
      {20, 16384, 0},
      {20.01, 16384, key_handle_retract},
      {26, 9831, key_handle_extend},
      {31.99, 13108, 0},
      {32, 0, 0},
      {32, 16384, 0},
      {32.01, 16384, key_handle_retract},
      {38.99, 13107, 0},
      {39, 13108, key_handle_extend},
      {44.99, 16383, key_handle_extend},
      {44.99, 16384, 0},
      {45, 0, 0},
      {60, 0, 0},
  };
  expect_hold(cases);
}

// A handle on the far side of its detent is brought back to it, not driven on to its stop.
TEST(FlapHold, AHandleBeyondItsDetentComesBack) {
  // The direction comes from the handle against the detent, not from the flaps against it. Flaps
  // at 12 degrees are already past the 10 degree detent, yet a handle at 1820 is still below it
  // and must be extended.
  const HoldCase cases[] = {
      {4, 6553, key_handle_retract},     // flaps at 4 degrees, handle at the 10 degree detent
      {12, 1820, key_handle_extend},     // flaps at 12 degrees, handle at 5
      {12, 6552, key_handle_extend},     // just short of the 10 degree detent
      {25.99, 9829, key_handle_extend},  // just short of the 20 degree detent
      {30, 16384, key_handle_retract},   // handle at its stop, flaps at 30 degrees
      {36, 9830, key_handle_extend},     // flaps at 36 degrees, handle at 20
  };
  expect_hold(cases);
}

TEST(FlapHold, OnlyWhileNoSystemWorksTheFlaps) {
  struct Case {
    const char* what;
    int lever, bypass, green;
    int events;
  };
  // The hold gives way at green 1750, one psi before the flap lever itself starts to send at 1751.
  // The bypass makes the hold work again even with full green, and an emergency lever out of its
  // middle position stops it, with or without the bypass.
  const Case cases[] = {
      {"green at 1749", 0, 0, 1749, 1},          {"green at 1750 works them", 0, 0, 1750, 0},
      {"bypass set, green full", 0, 1, 3000, 1}, {"emergency lever up", 1, 1, 0, 0},
      {"emergency lever down", 2, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Cockpit k{"emerg_lev_vx"};
    k.set("flaps_emergency_lever", c.lever);
    k.set("flaps_emergency_bypass", c.bypass);
    k.set("hyd_press_green", c.green);
    // Flaps at 12 degrees belong to the 10 degree detent and the handle stands at 9830, above it,
    // so a working hold sends one retract event in the frame. Zero events therefore means the hold
    // was off, not that it had nothing to do.
    k.token(flap_angle, 12);
    k.token(flap_handle, 9830);
    k.frames();
    EXPECT_EQ(k.keys(key_handle_retract), c.events);
  }
}

TEST(EmergencyLevers, BoxesAndImages) {
  Cockpit k{"emerg_lev_vx"};
  k.set("hyd_press_green", 3000);  // no flap hold
  k.frames();
  // The seven depths form three groups with one image shown from each: 1 or 2 for the gear lever
  // in or out, 3, 4 or 5 for the flap lever up, stopped or down, 6 or 7 for the bypass set or not.
  EXPECT_EQ(k.shown_depths("emerg_lev_vx", 7), (Depths{1, 4, 7}));

  k.click_at("emerg_lev_vx", emerg_gear_down);
  k.frames();
  EXPECT_EQ(k.shown_depths("emerg_lev_vx", 7), (Depths{2, 4, 7}));
  k.click_at("emerg_lev_vx", emerg_gear_stop);
  EXPECT_EQ(k.get("gear_emergency_lever"), 0);

  // The lower "SECOURS MOTEUR" box sets the bypass first, then puts the flap lever to "ARRET".
  k.click_at("emerg_lev_vx", emerg_flaps_stop);
  EXPECT_EQ(k.get("flaps_emergency_bypass"), 1);
  k.click_at("emerg_lev_vx", emerg_flaps_retract);
  k.frames();
  EXPECT_EQ(k.shown_depths("emerg_lev_vx", 7), (Depths{1, 3, 6}));
  // Going from up to down takes this stop in between, because the flap lever moves only from its
  // middle position. The second click here also shows that the box sets the bypass and does not
  // toggle it: it is still 1 afterwards.
  k.click_at("emerg_lev_vx", emerg_flaps_stop);
  EXPECT_EQ(k.get("flaps_emergency_lever"), 0);
  EXPECT_EQ(k.get("flaps_emergency_bypass"), 1);
  k.click_at("emerg_lev_vx", emerg_flaps_extend);
  k.frames();
  EXPECT_EQ(k.shown_depths("emerg_lev_vx", 7), (Depths{1, 5, 6}));

  // Both bypass boxes toggle it.
  k.click_at("emerg_lev_vx", emerg_bypass);
  EXPECT_EQ(k.get("flaps_emergency_bypass"), 0);
  k.click_at("emerg_lev_vx", emerg_bypass_lower);
  EXPECT_EQ(k.get("flaps_emergency_bypass"), 1);
  k.click_at("emerg_lev_vx", emerg_bypass_lower);
  k.frames();
  // Clearing the bypass does not bring the flap lever back: depth 5 stays, and only the bypass
  // image changes.
  EXPECT_EQ(k.shown_depths("emerg_lev_vx", 7), (Depths{1, 5, 7}));
  EXPECT_EQ(k.host().sound("CLICK").buffer.plays, 0u) << "the levers make no sound";
}

// ---------------------------------------------------------------------------------------------
// Gear lever

// In flight without green.
void in_flight_without_green(Cockpit& k, int red) {
  // 1750 is the highest green pressure that still counts as none for the gear, so the tests built
  // on this sit right at the limit.
  k.token(on_ground, 0.0);
  k.set("hyd_press_green", 1750);
  k.set("hyd_press_red", red);
}

// With the emergency lever out and red above 950, the gear falls by itself and the gauge watches
// the left leg. gear_hyd_lost is cleared while the leg is on its way, and a leg that rises again
// gets one more gear-down event.
TEST(GearLever, EmergencyExtensionOnRed) {
  Cockpit k{"gear_lev_vx"};
  in_flight_without_green(k, 951);
  k.set("gear_emergency_lever", 1);
  k.set("gear_hyd_lost", 1);
  struct Step {
    double left;
    // `highest` follows the leg down as well: after the drop from 8000 to 7000 it is 7000, so the
    // next frame at 7000 counts as standing still and sends nothing. At 16300 the leg is locked
    // and the mark is no longer moved, while gear_position_seen still takes the new value.
    int hyd_lost, highest, events;
  };
  const Step steps[] = {
      {0, 1, 0, 0},          // not moving yet: the flag stays
      {4000, 0, 4000, 0},    // falling
      {8000.7, 0, 8000, 0},  // the position is taken whole
      {7000, 0, 7000, 1},    // going back up: sent down again
      {7000, 0, 7000, 0},   {7500, 0, 7500, 0}, {16299, 0, 16299, 0}, {16300, 1, 16299, 0},  // down and locked
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "left gear " << s.left);
    k.token(gear_left, s.left);
    k.clear();
    k.frames();
    EXPECT_EQ(k.get("gear_hyd_lost"), s.hyd_lost);
    EXPECT_EQ(k.get("gear_highest_seen"), s.highest);
    EXPECT_EQ(k.keys(key_gear_down), s.events);
  }
  EXPECT_EQ(k.get("gear_position_seen"), 16300);
}

TEST(GearLever, HeldWhereItIsWithoutGreenInFlight) {
  struct Case {
    const char* what;
    int red, emergency_lever;
    double nose, left;
    std::vector<uint32_t> events;
  };
  // A left leg below 5000 is driven up and one above 15000 is driven down; between them, limits
  // included, nothing is sent. A nose leg at 0 or legs fully down at 16383 need no holding. The
  // last case shows that the emergency lever changes nothing while red is at 950.
  const Case cases[] = {
      {"nearly up", 3000, 0, 100, 4999, {key_gear_up}},
      {"left at 5000", 3000, 0, 100, 5000, {}},
      {"nose up", 3000, 0, 0, 100, {}},
      {"nearly down", 3000, 0, 16383, 15001, {key_gear_down}},
      {"left at 15000", 3000, 0, 16383, 15000, {}},
      {"fully down", 3000, 0, 16383, 16383, {}},
      {"emergency lever out without red", 950, 1, 100, 4999, {key_gear_up}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Cockpit k{"gear_lev_vx"};
    in_flight_without_green(k, c.red);
    k.set("gear_emergency_lever", c.emergency_lever);
    k.set("gear_lever_state", 2);
    k.token(gear_nose, c.nose);
    k.token(gear_left, c.left);
    k.token(gear_right, c.left);
    // With green a handle above 0 would put the lever to 1. Here it must stay at 2, so this token
    // makes sure there is something the lever could wrongly follow.
    k.token(gear_handle, 1.0);
    k.frames(3);
    std::vector<uint32_t> every_frame;
    // The hold repeats its event in every frame, so three frames give the case's list three times
    // over. Checking the full list rather than a count also rules out an opposite event slipping
    // in between.
    for (int f = 0; f < 3; ++f) every_frame.insert(every_frame.end(), c.events.begin(), c.events.end());
    EXPECT_EQ(k.sent(), every_frame);
    EXPECT_EQ(k.get("gear_hyd_lost"), 1);
    EXPECT_EQ(k.get("gear_lever_state"), 2) << "the lever does not follow the host";
  }
}

TEST(GearLever, FollowsTheHostWithGreenOrOnTheGround) {
  struct Case {
    const char* what;
    double ground;
    int green;
    double handle, nose, left, right;
    int lever;
    Depths day, night;
  };
  // The handle comes first: above 0 it gives lever 1, which has no image. With the handle at 0 the
  // legs decide: all at 0 give 0, and a single leg at 1 is enough for 2. On the ground this holds
  // even without green.
  const Case cases[] = {
      {"handle down", 0, 1751, 0.5, 0, 0, 0, 1, {}, {}},
      {"gear up", 0, 1751, 0, 0, 0, 0, 0, {1}, {3}},
      {"gear moving", 0, 1751, 0, 0, 0, 1, 2, {2}, {4}},
      {"on the ground without green", 1, 0, 0, 16383, 16383, 16383, 2, {2}, {4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Cockpit k{"gear_lev_vx"};
    k.set("hyd_press_green", c.green);
    k.set("gear_hyd_lost", 1);
    // Start from a different valid state, 2 for an expected 1 and 0 for an expected 2, so the
    // check proves that the frame wrote the lever. gear_hyd_lost starts at 1 for the same reason.
    k.set("gear_lever_state", (c.lever + 1) % 3);  // anything else
    k.token(on_ground, c.ground);
    k.token(gear_handle, c.handle);
    k.token(gear_nose, c.nose);
    k.token(gear_left, c.left);
    k.token(gear_right, c.right);
    k.frames();
    EXPECT_EQ(k.get("gear_lever_state"), c.lever);
    EXPECT_EQ(k.get("gear_hyd_lost"), 0);
    EXPECT_EQ(k.shown_depths("gear_lev_vx", 4), c.day);
    k.set("panel_night_lighting_on", 1);
    k.frames();
    EXPECT_EQ(k.shown_depths("gear_lev_vx", 4), c.night);
    EXPECT_TRUE(k.sent().empty());
  }
}

// ---------------------------------------------------------------------------------------------
// Gear horn

struct Horn : Cockpit {
  // A quiet starting point: power on, full green so that the gear hold stays out of it, in flight
  // with all legs down. A test then adds a single cause for the horn. The flap angle is not set
  // here, so tests that depend on it set it themselves.
  Horn() : Cockpit("gear_lev_vx") {
    set("bus_pp11_powered", 1);
    set("hyd_press_green", 3000);
    token(on_ground, 0.0);
    legs(16383, 16383, 16383);
  }
  void legs(double nose, double left, double right) {
    token(gear_nose, nose);
    token(gear_left, left);
    token(gear_right, right);
  }
  bool sounding() const { return looping("KLAXONGEAR"); }
};

TEST(GearHorn, FlapsOutWithALegNotLocked) {
  Horn k;
  k.token(flap_angle, 25);
  k.legs(16300, 16300, 16300);
  k.frames(3);
  EXPECT_FALSE(k.sounding()) << "down and locked";
  EXPECT_EQ(k.get("gear_horn_cause"), 0);

  // One leg at a time is unlocked, at 16000 against 16300 for a locked one, so a horn that watched
  // only one or two of them would fail.
  for (int leg = 0; leg < 3; ++leg) {
    SCOPED_TRACE(testing::Message() << "leg " << leg);
    k.legs(leg == 0 ? 16000 : 16300, leg == 1 ? 16000 : 16300, leg == 2 ? 16000 : 16300);
    // The play count has to restart here too: the horn starts anew for each leg, and without the
    // clearing the second leg would find 2 instead of 1.
    k.clear();
    k.frames(10);
    EXPECT_TRUE(k.sounding());
    EXPECT_EQ(k.plays("KLAXONGEAR"), 1u) << "started once, then left looping";
    k.legs(16300, 16300, 16300);
    k.frames();
    EXPECT_FALSE(k.sounding());
  }
  // Flaps at 20 degrees: no cause.
  k.legs(16000, 16000, 16000);
  k.token(flap_angle, 20);
  k.frames();
  EXPECT_FALSE(k.sounding());
  // The limit is above 20 degrees, not at it: 20 is silent and 20.5 sounds, with the legs unlocked
  // in both.
  k.token(flap_angle, 20.5);
  k.frames();
  EXPECT_TRUE(k.sounding());
}

TEST(GearHorn, SilencedUntilTheCauseGoes) {
  Horn k;
  k.token(flap_angle, 25);
  k.legs(16383, 16000, 16383);
  k.frames();
  ASSERT_TRUE(k.sounding());
  k.set("gear_horn_silenced", 1);  // the silence button of the start panel
  k.frames(5);
  EXPECT_FALSE(k.sounding());
  EXPECT_EQ(k.get("gear_horn_silenced"), 1) << "kept while the cause holds";
  // While silenced, the other two causes are muted as well. They are taken back before the leg
  // locks, so that what follows depends on the gear cause alone.
  k.set("overspeed_warning", 1);
  k.set("warning_horn_test", 1);
  k.frames();
  EXPECT_FALSE(k.sounding()) << "silenced, whatever calls it";
  k.set("overspeed_warning", 0);
  k.set("warning_horn_test", 0);

  // The leg locks: the cause goes, and the silence with it.
  k.legs(16383, 16383, 16383);
  // The silence belongs to the cause and ends with it, in the same frame. Otherwise a button
  // pressed once would keep the horn quiet for the next unlocked leg too.
  k.frames();
  EXPECT_EQ(k.get("gear_horn_silenced"), 0);
  EXPECT_EQ(k.get("gear_horn_cause"), 0);
  k.legs(16383, 16000, 16383);
  k.frames();
  EXPECT_TRUE(k.sounding()) << "armed again";
  // Flaps in: the same.
  k.set("gear_horn_silenced", 1);
  k.frames();
  EXPECT_FALSE(k.sounding());
  k.token(flap_angle, 10);
  k.frames();
  EXPECT_EQ(k.get("gear_horn_silenced"), 0);
}

TEST(GearHorn, TestOverspeedAndPower) {
  struct Case {
    const char* what;
    int pp11, overspeed, test, silenced;
    bool sounding;
  };
  const Case cases[] = {
      {"quiet", 1, 0, 0, 0, false},
      {"overspeed", 1, 1, 0, 0, true},
      {"test", 1, 0, 1, 0, true},
      {"overspeed without PP.11", 0, 1, 0, 0, false},
      {"test without PP.11", 0, 0, 1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Horn k;
    k.token(flap_angle, 0);
    k.set("bus_pp11_powered", c.pp11);
    k.set("overspeed_warning", c.overspeed);
    k.set("warning_horn_test", c.test);
    k.frames(4);
    EXPECT_EQ(k.sounding(), c.sounding);
    EXPECT_EQ(k.plays("KLAXONGEAR"), c.sounding ? 1u : 0u);
  }
  // Sounding, then PP.11 goes: it stops.
  Horn k;
  k.set("overspeed_warning", 1);
  k.frames();
  ASSERT_TRUE(k.sounding());
  k.set("bus_pp11_powered", 0);
  k.frames();
  EXPECT_FALSE(k.sounding());
  k.set("bus_pp11_powered", 1);
  k.frames();
  EXPECT_TRUE(k.sounding());
  EXPECT_EQ(k.plays("KLAXONGEAR"), 2u);
}

// ---------------------------------------------------------------------------------------------
// Parachute

TEST(Parachute, DeploysOnlyOnTheGroundWithTheParkingBrakeOffAndStowsAlways) {
  Cockpit k{"parachute_vx"};
  k.frames();
  EXPECT_TRUE(k.shown("parachute_vx", 0));
  EXPECT_EQ(k.shown_depths("parachute_vx", 3), Depths{});

  // One condition at a time is wrong: first the ground flag, then the parking brake, then a ground
  // flag of 0.5 with the brake off. The click writes both chute_deployed and the host's
  // Chute_deploy at once, with no frame in between.
  k.token(on_ground, 0.0);
  k.click_at("parachute_vx", parachute);
  EXPECT_EQ(k.get("chute_deployed"), 0) << "in flight";
  k.token(on_ground, 1.0);
  k.token(parking_brake, 0.5);
  k.click_at("parachute_vx", parachute);
  EXPECT_EQ(k.get("chute_deployed"), 0) << "parking brake on";
  EXPECT_EQ(k.host().named("Chute_deploy"), 0.0);
  k.token(on_ground, 0.5);
  k.token(parking_brake, 0.0);
  k.click_at("parachute_vx", parachute);
  EXPECT_EQ(k.get("chute_deployed"), 0) << "the ground flag is exactly 1.0";

  k.token(on_ground, 1.0);
  k.click_at("parachute_vx", parachute);
  EXPECT_EQ(k.get("chute_deployed"), 1);
  EXPECT_EQ(k.host().named("Chute_deploy"), 1.0);
  k.frames();
  EXPECT_FALSE(k.shown("parachute_vx", 0));
  // The images are 0 for stowed and 1 for deployed by day, 2 and 3 for the same by night. Depth 0
  // needs its own check because shown_depths() starts at 1.
  EXPECT_EQ(k.shown_depths("parachute_vx", 3), Depths{1});
  k.set("panel_night_lighting_on", 1);
  k.frames();
  EXPECT_FALSE(k.shown("parachute_vx", 0));
  EXPECT_EQ(k.shown_depths("parachute_vx", 3), Depths{3});

  // Stowed whatever the conditions.
  k.token(on_ground, 0.0);
  k.token(parking_brake, 1.0);
  k.click_at("parachute_vx", parachute);
  EXPECT_EQ(k.get("chute_deployed"), 0);
  EXPECT_EQ(k.host().named("Chute_deploy"), 0.0);
  k.frames();
  EXPECT_FALSE(k.shown("parachute_vx", 0));
  EXPECT_EQ(k.shown_depths("parachute_vx", 3), Depths{2}) << "stowed, by night";
  EXPECT_TRUE(k.sent().empty());
}

// ---------------------------------------------------------------------------------------------
// Parking brake lever

TEST(ParkingBrakeLever, PassesThroughIntermediateBothWays) {
  // No frame may run between these clicks. The host's brake does not come on in this test, and a
  // frame would put a lever standing at 2 back to 0 and break the sequence.
  Cockpit k{"parkb_lev_vx"};
  k.set("hyd_press_green", 3000);
  const auto lever = [&] { return k.get("parking_brake_lever"); };
  k.click_at("parkb_lev_vx", parkb_up);
  EXPECT_EQ(lever(), 1);
  EXPECT_EQ(k.keys(key_parking_brake), 0);
  // The event goes out on the steps between 1 and 2, in both directions; those between 0 and 1 are
  // silent. Clicks against either stop send nothing, so two full passes make exactly two events.
  k.click_at("parkb_lev_vx", parkb_up);
  EXPECT_EQ(lever(), 2);
  EXPECT_EQ(k.keys(key_parking_brake), 1);
  k.click_at("parkb_lev_vx", parkb_up);
  EXPECT_EQ(lever(), 2);
  EXPECT_EQ(k.keys(key_parking_brake), 1);
  k.click_at("parkb_lev_vx", parkb_down);
  EXPECT_EQ(lever(), 1);
  EXPECT_EQ(k.keys(key_parking_brake), 2);
  k.click_at("parkb_lev_vx", parkb_down);
  EXPECT_EQ(lever(), 0);
  k.click_at("parkb_lev_vx", parkb_down);
  EXPECT_EQ(lever(), 0);
  EXPECT_EQ(k.keys(key_parking_brake), 2);
}

TEST(ParkingBrakeLever, FollowsTheHostsBrake) {
  struct Case {
    const char* what;
    int lever;
    double parking;
    int lever_after;
    int day_image;  // depth of the lever image shown by day
  };
  // A brake of 0.4 takes a released lever to 2, and one of 0.0 drops a set lever to 0, but a lever
  // halfway is left where it is. The image can differ from the lever: halfway with the host's
  // brake on is drawn as set, and the set lever that is released in this frame is still drawn with
  // image 9.
  const Case cases[] = {
      {"released", 0, 0.0, 0, 11},
      {"set by the host", 0, 0.4, 2, 9},
      {"set", 2, 0.4, 2, 9},
      {"set without the host's brake: released, drawn set this frame", 2, 0.0, 0, 9},
      {"halfway, host released", 1, 0.0, 1, 10},
      {"halfway, host set", 1, 0.4, 1, 9},
      {"released, host below 0", 0, -1.0, 0, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Cockpit k{"parkb_lev_vx"};
    k.set("parking_brake_lever", c.lever);
    k.token(parking_brake, c.parking);
    k.frames();
    EXPECT_EQ(k.get("parking_brake_lever"), c.lever_after);
    // Depths up to 14 take in the lamps at 1 to 8 as well. They stay dark because PP.11 is not
    // switched on here; with power the list would hold more than the lever image.
    EXPECT_EQ(k.shown_depths("parkb_lev_vx", 14), Depths{c.day_image});
    // The day frame may have changed the lever, so it is put back before the night frame. In the
    // case released in its first frame, the lever would otherwise start at 0 and show 14, not the
    // 12 that goes with its day image of 9.
    k.set("parking_brake_lever", c.lever);
    k.set("panel_night_lighting_on", 1);
    k.frames();
    EXPECT_EQ(k.shown_depths("parkb_lev_vx", 14), Depths{c.day_image + 3});
  }
}

TEST(ParkingBrakeLever, Lamps) {
  struct Case {
    const char* what;
    int pp11;
    double host_valve;
    int lever_valve, night;
    Depths lamps;
  };
  // The images come in pairs, dark at 1 and 3 and lit at 2 and 4, with 4 added by night. Lit needs
  // the host's valve at exactly 1.0 and the valve lever open; without PP.11 neither kind is shown.
  const Case cases[] = {
      {"lit", 1, 1.0, 1, 0, {2, 4}},
      {"lit by night", 1, 1.0, 1, 1, {6, 8}},
      {"host valve shut", 1, 0.0, 1, 0, {1, 3}},
      {"host valve only exactly open", 1, 0.5, 1, 0, {1, 3}},
      {"valve lever shut, by night", 1, 1.0, 0, 1, {5, 7}},
      {"without PP.11", 0, 1.0, 1, 0, {}},
      {"without PP.11, by night", 0, 1.0, 1, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Cockpit k{"parkb_lev_vx"};
    k.set("bus_pp11_powered", c.pp11);
    k.set("fuel_valve_left_2", c.lever_valve);
    k.set("panel_night_lighting_on", c.night);
    k.token(engine_1_fuel_valve, c.host_valve);
    k.frames();
    EXPECT_EQ(k.shown_depths("parkb_lev_vx", 8), c.lamps);
  }
}

// ---------------------------------------------------------------------------------------------
// Brake gauges

struct BrakeCase {
  const char* what;
  double ground;
  int power;  // PP.11 for the normal gauge, the safety-battery bus for the standby one
  int green, red, lost, lever;
  // Raw host values, 20 to one psi on the dial: 8000 reads 400, 5000 reads 250 and 20000 reads
  // 1000. The result is cut, not rounded: 8019 is 400.95 and still gives 400.
  double parking, left, right;
  int left_after, right_after;  // from 100/200 before the frame
};

void run_brake_case(const char* gauge, const char* left, const char* right, const char* power, const BrakeCase& c) {
  SCOPED_TRACE(std::string(gauge) + ": " + c.what);
  Cockpit k{gauge};
  k.set(power, c.power);
  k.set("hyd_press_green", c.green);
  k.set("hyd_press_red", c.red);
  k.set("brake_pressure_lost", c.lost);
  k.set("parking_brake_lever", c.lever);
  // 100 and 200 are values no case would compute, so finding them again after the frame means the
  // gauge kept its needles, while 0 means it dropped them on purpose.
  k.set(left, 100);
  k.set(right, 200);
  k.token(on_ground, c.ground);
  k.token(parking_brake, c.parking);
  k.token(brake_left, c.left);
  k.token(brake_right, c.right);
  k.frames();
  EXPECT_EQ(k.get(left), c.left_after);
  EXPECT_EQ(k.get(right), c.right_after);
  // The variable and the needle are checked separately: elements 1 and 2 must show what the frame
  // has just written, not the value from before it.
  EXPECT_EQ(k.element(gauge, 1).value[0], c.left_after);
  EXPECT_EQ(k.element(gauge, 2).value[0], c.right_after);
}

TEST(BrakeGauges, NormalBrakesOnGreen) {
  // Pedals show only on the ground with green above 1400 and the loss state not 1. A parking brake
  // above 0.1 replaces both pedals with its own value, so 20000 puts both needles at 1000. Without
  // power, or with a ground flag of 0.5, nothing is computed and the old values stay.
  const BrakeCase cases[] = {
      {"airborne", 0, 1, 3000, 0, 0, 0, 0, 8000, 8000, 0, 0},
      {"brakes lost", 1, 1, 3000, 0, 1, 0, 0, 8000, 8000, 0, 0},
      {"lost state 2 is not lost", 1, 1, 3000, 0, 2, 0, 0, 8000, 5000, 400, 250},
      {"pedals", 1, 1, 1401, 0, 0, 0, 0, 8019, 5000, 400, 250},
      {"parking brake", 1, 1, 1401, 0, 0, 0, 20000, 8000, 5000, 1000, 1000},
      {"parking brake at 0.1 is off", 1, 1, 1401, 0, 0, 0, 0.1, 8000, 5000, 400, 250},
      {"green at 1400", 1, 1, 1400, 3000, 0, 0, 20000, 8000, 5000, 0, 0},
      {"without PP.11: kept", 1, 0, 3000, 0, 0, 0, 0, 8000, 5000, 100, 200},
      {"ground flag neither 0 nor 1: kept", 0.5, 1, 3000, 0, 0, 0, 0, 8000, 5000, 100, 200},
      {"a position below 0 reads 0", 1, 1, 3000, 0, 0, 0, 0, -500, 5000, 0, 250},
  };
  for (const BrakeCase& c : cases)
    run_brake_case("hydrau_brakes_norm_vx", "norm_brake_left", "norm_brake_right", "bus_pp11_powered", c);
}

TEST(BrakeGauges, StandbyBrakesOnRed) {
  // The pedals need red above 1400 and, besides, either the lever out or green below 1400: with
  // the lever released, green 1399 shows them and 1400 does not. The parking brake needs far less,
  // as red at 50 already gives 1000 on both needles.
  const BrakeCase cases[] = {
      {"airborne", 0, 1, 0, 3000, 0, 2, 0, 8000, 8000, 0, 0},
      {"brakes lost", 1, 1, 0, 3000, 1, 2, 0, 8000, 8000, 0, 0},
      {"parking brake", 1, 1, 3000, 51, 0, 0, 20000, 8000, 5000, 1000, 1000},
      {"lever out, red 1401: pedals", 1, 1, 3000, 1401, 0, 1, 0, 8000, 5000, 400, 250},
      {"lever out, red 1400", 1, 1, 3000, 1400, 0, 1, 0, 8000, 5000, 0, 0},
      {"lever released, green 1399: pedals", 1, 1, 1399, 1401, 0, 0, 0, 8000, 5000, 400, 250},
      {"lever released, green 1400", 1, 1, 1400, 1401, 0, 0, 0, 8000, 5000, 0, 0},
      {"red at 40, parking brake 0.0", 1, 1, 0, 40, 0, 2, 0, 8000, 5000, 0, 0},
      {"red at 50, parking brake on", 1, 1, 0, 50, 0, 2, 20000, 8000, 5000, 1000, 1000},
      {"without the safety-battery bus: kept", 1, 0, 0, 3000, 0, 2, 0, 8000, 5000, 100, 200},
  };
  for (const BrakeCase& c : cases)
    run_brake_case("hydrau_brakes_stby_vx", "stby_brake_pressure_left", "stby_brake_pressure_right",
                   "bus_bat_secu_powered", c);
}

TEST(BrakeGauges, AccumulatorsAndTheDialLimits) {
  struct Gauge {
    const char* name;
    const char* left;
    const char* accumulator;
    const char* pressure;
  };
  for (const Gauge g :
       {Gauge{"hydrau_brakes_norm_vx", "norm_brake_left", "norm_brake_accumulator", "hyd_press_green"},
        Gauge{"hydrau_brakes_stby_vx", "stby_brake_pressure_left", "stby_brake_accumulator", "hyd_press_red"}}) {
    SCOPED_TRACE(g.name);
    Cockpit k{g.name};
    k.set("bus_pp11_powered", 1);
    k.set("bus_bat_secu_powered", 1);
    k.set("hyd_press_green", 3000);
    k.set("hyd_press_red", 3000);
    k.token(on_ground, 1.0);
    // 60000 divided by 20 is 3000, well over the 2000 at which the brake needles end.
    k.token(parking_brake, 60000);  // 3000: past the dial's end
    k.frames();
    EXPECT_EQ(k.get(g.accumulator), 3000);
    EXPECT_EQ(k.get(g.left), 2000) << "limited in place";
    EXPECT_EQ(k.element(g.name, 1).value[0], 2000);
    k.set(g.pressure, 3500);
    k.frames();
    EXPECT_EQ(k.get(g.accumulator), 3000) << "limited in place";
    EXPECT_EQ(k.element(g.name, 3).value[0], 3000);
    EXPECT_EQ(k.get(g.pressure), 3500) << "the system's pressure itself is left alone";
  }
}

TEST(BrakeGauges, SquealOfTheNormalBrakes) {
  struct Case {
    const char* what;
    double ground, parking, speed, left, right;
    bool squeal;
  };
  // The limits are in raw pedal units: more than 1000, which is 50 psi on the dial, on either side
  // alone. The speed must be at least 30, the aircraft on the ground, and even 0.01 of parking
  // brake keeps it quiet.
  const Case cases[] = {
      {"left hard at 30 kt", 1, 0, 30, 1001, 0, true},    {"right hard at speed", 1, 0, 120, 0, 1001, true},
      {"at 29.9 kt", 1, 0, 29.9, 1001, 1001, false},      {"at 1000", 1, 0, 120, 1000, 1000, false},
      {"parking brake", 1, 0.01, 120, 5000, 5000, false}, {"airborne", 0, 0, 120, 5000, 5000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Cockpit k{"hydrau_brakes_norm_vx"};
    // Squeal does not ask for pressure or power.
    k.set("hyd_press_green", 0);
    k.token(on_ground, c.ground);
    k.token(parking_brake, c.parking);
    k.token(airspeed, c.speed);
    k.token(brake_left, c.left);
    k.token(brake_right, c.right);
    // Five frames with one play show that the squeal is started once and then left looping.
    k.frames(5);
    EXPECT_EQ(k.looping("BRAKESSND"), c.squeal);
    EXPECT_EQ(k.plays("BRAKESSND"), c.squeal ? 1u : 0u);
    // Slowing to 10 with the pedals still pressed must end the loop, so the sound depends on the
    // speed throughout and not only when it starts.
    k.token(airspeed, 10);
    k.frames();
    EXPECT_FALSE(k.looping("BRAKESSND"));
  }
  // The standby gauge never squeals.
  Cockpit k{"hydrau_brakes_stby_vx"};
  k.token(on_ground, 1.0);
  k.token(airspeed, 100);
  k.token(brake_left, 5000);
  k.frames(3);
  EXPECT_EQ(k.plays("BRAKESSND"), 0u);
}

}  // namespace
