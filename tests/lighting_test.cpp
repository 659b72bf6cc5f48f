// The lighting through a fresh copy of tarnopel.gau with the host's aircraft model off: the
// panel lighting knobs and the night engine with its buses, the host's panel lighting, the
// load shedding of the host's lights, the exterior light switches and their host events, the
// navigation flasher against a host that answers its events, the landing lights and the trim
// panel decal. The night images of the cockpit are in tests/night_images_test.cpp; the
// cockpit sequences in tests/scenarios/lights_*.scn.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "host/host.h"
#include "tests/cockpit.h"

namespace {

// Token ids: what the gauges read from the host. The tests write them with token() to play the
// host's side.
constexpr uint32_t ticks = 0x1;
constexpr uint32_t panel_lights = 0xa;
constexpr uint32_t flash_light = 0xb;
constexpr uint32_t landing_lights = 0xe;
constexpr uint32_t nav_lights = 0x26b;
constexpr uint32_t shed_light_a = 0x26c;
constexpr uint32_t shed_light_b = 0x26e;
// The cabin light is read through a calculator expression and not through a token id, so a test
// sets it with set_calculator.
constexpr const char* cabin_light = "(A:Light cabin,bool)";

// Event ids: what the gauges send to the host. The panel, flash and landing lights have separate
// on and off events; the others are single events, counted by the tests as they go out.
constexpr uint32_t key_panel_lights_on = 0x10208, key_panel_lights_off = 0x10209;
constexpr uint32_t key_flash_on = 0x10204, key_flash_off = 0x10205;
constexpr uint32_t key_landing_on = 0x1020B, key_landing_off = 0x1020C;
constexpr uint32_t key_nav_lights = 0x1034B;
constexpr uint32_t key_shed_a = 0x10348, key_shed_b = 0x10349, key_cabin_light = 0x10413;
constexpr uint32_t key_window_toggle = 0x103CA;
// The value sent along with the window toggle, which tells the host which window is meant.
constexpr int32_t redrawn_window = 10130;

// The sounds (toggle_pan_start) and the gauges a test is about, alone: nothing else computes
// the buses they read.
std::vector<std::string_view> with_sounds(std::initializer_list<std::string_view> gauges) {
  // Every cockpit here gets the sounds first, so that clicks() has something to count, also where
  // a test expects silence.
  std::vector<std::string_view> placed{"toggle_pan_start"};
  placed.insert(placed.end(), gauges.begin(), gauges.end());
  return placed;
}

class Cockpit : public tarnopel_test::Cockpit {
 public:
  // The list of gauges is widened before the base class builds the cockpit, as the base places
  // them in its constructor.
  Cockpit(std::initializer_list<std::string_view> gauges) : tarnopel_test::Cockpit(with_sounds(gauges)) {}

  // The buses of the lighting, all powered or all dead.
  void buses(int powered) {
    // Tests that need one bus different call this first and then set that bus; the other way round
    // this loop would overwrite it.
    for (const char* bus : {"bus_pp11_powered", "bus_pp31_powered", "bus_pp41_powered", "bus_pp42_powered",
                            "bus_bat_secu_powered", "bus_generators_powered", "ac_main_instr_powered"})
      set(bus, powered);
  }
};

// ---------------------------------------------------------------------------------------------
// The panel lighting knobs

TEST(PanelLightingKnobs, EveryKnobAsksForItsModeAndAllPointersFollowWithoutASound) {
  // Each box is tried at two opposite corners. On the left knob x 48 still asks for 1 and x 49
  // already asks for 3, so the two boxes meet without a gap.
  struct Case {
    PIXPOINT at;  // a corner of the box
    int state, angle;
  };
  // Left knob "-", "+", right knob "-", "+"; each box from a state it changes and from one it
  // repeats: a knob asks for its mode even when the panel is in it.
  const Case cases[] = {
      {{49, 13}, 3, 0},  {{6, 13}, 1, 180},   {{91, 83}, 3, 0},  {{48, 83}, 1, 180},
      {{166, 13}, 3, 0}, {{123, 13}, 1, 180}, {{208, 83}, 3, 0}, {{165, 83}, 1, 180},
  };
  Cockpit k{"elec_panlight_vx"};
  k.frames();
  EXPECT_EQ(k.get("panel_light_knob_angle"), 180) << "turned off at load";
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.at.x << "," << c.at.y << ")");
    // The night engine is not placed in this cockpit, so nothing turns a request into its mode.
    // The test sets the mode by hand: 5 before a request for night, 0 before one for day.
    k.set("panel_light_state", c.state == 3 ? 5 : 0);  // the mode the request leaves
    EXPECT_TRUE(k.click("elec_panlight_vx", c.at));
    EXPECT_EQ(k.get("panel_light_state"), c.state);
    k.frames();
    // Elements 1 and 2 are the two pointers. Both are read after a frame because the angle follows
    // the state only when the gauge updates.
    EXPECT_EQ(k.value("elec_panlight_vx", 1), c.angle);
    EXPECT_EQ(k.value("elec_panlight_vx", 2), c.angle);
  }
  EXPECT_EQ(k.clicks(), 0u);
  // The boxes reach from x 6 to 91 and from 123 to 208, and down to y 83. These two points lie
  // just outside them.
  EXPECT_FALSE(k.click("elec_panlight_vx", {100, 40})) << "between the knobs";
  EXPECT_FALSE(k.click("elec_panlight_vx", {60, 84})) << "below the knobs";
}

// The second pair, on eclairsup_vx, acts on the same request: a knob of one panel turned, the
// pointers of both follow.
TEST(PanelLightingKnobs, TheSecondPairSharesTheRequest) {
  // The cases alternate between 3 and 1, so every click has to move the pointers. The last one
  // comes from the other panel, to show that the request works in both directions.
  struct Case {
    const char* gauge;
    PIXPOINT at;
    int state, angle;
  } cases[] = {
      {"eclairsup_vx", {79, 20}, 3, 0},    {"eclairsup_vx", {33, 20}, 1, 180},   {"eclairsup_vx", {219, 84}, 3, 0},
      {"eclairsup_vx", {173, 84}, 1, 180}, {"elec_panlight_vx", {49, 13}, 3, 0},
  };
  Cockpit k{"elec_panlight_vx", "eclairsup_vx"};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.gauge << " (" << c.at.x << "," << c.at.y << ")");
    EXPECT_TRUE(k.click(c.gauge, c.at));
    EXPECT_EQ(k.get("panel_light_state"), c.state);
    k.frames();
    // Checks both gauges after each click, whichever of them was clicked: they keep no angle of
    // their own apart from the shared request.
    for (const char* g : {"elec_panlight_vx", "eclairsup_vx"}) {
      EXPECT_EQ(k.value(g, 1), c.angle) << g;
      EXPECT_EQ(k.value(g, 2), c.angle) << g;
    }
  }
  EXPECT_FALSE(k.click("eclairsup_vx", {125, 40})) << "between the knobs";
}

// ---------------------------------------------------------------------------------------------
// The night engine

struct NightCase {
  // One frame of the engine: the state and the two buses set before it, then the state, the night
  // flag and the number of window toggles expected after it.
  const char* what;
  int state_before;
  int pp42, pp11;
  int state_after, night;
  int window_toggles;
};

// States 3, 4 and 5 lead to night and 1, 2 and 0 to day: a request, the passage, the mode. A
// request runs through in one frame with two toggles, and a start in the passage has one left.
// Either bus is enough for night; day needs none. When night loses both buses it falls back to the
// request, 3, so that it returns with the power.
TEST(NightEngine, OneFrameOfTheModeOnItsBuses) {
  const NightCase cases[] = {
      {"day stays day", 0, 1, 1, 0, 0, 0},
      {"night asked, PP.42", 3, 1, 0, 5, 1, 2},
      {"night asked, PP.11", 3, 0, 1, 5, 1, 2},
      {"night asked, no power: the request waits", 3, 0, 0, 3, 0, 0},
      {"passing to night completes", 4, 1, 0, 5, 1, 1},
      {"night stays night", 5, 0, 1, 5, 1, 0},
      {"night asked again at night", 3, 1, 1, 5, 1, 2},
      {"night loses its power", 5, 0, 0, 3, 0, 2},
      {"day asked at night", 1, 1, 1, 0, 0, 2},
      {"day asked without power", 1, 0, 0, 0, 0, 2},
      {"passing to day completes", 2, 1, 1, 0, 0, 1},
  };
  for (const NightCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new cockpit for each case, so that the event counts start from nothing.
    Cockpit k{"panelnight_vx"};
    k.set("bus_pp42_powered", c.pp42);
    k.set("bus_pp11_powered", c.pp11);
    k.set("panel_light_state", c.state_before);
    k.frames();
    EXPECT_EQ(k.get("panel_light_state"), c.state_after);
    EXPECT_EQ(k.get("panel_night_lighting_on"), c.night);
    EXPECT_EQ(k.shown("panelnight_vx", 0), c.night == 1) << "the main panel's night overlay";
    // The same count is asked twice, once for the one window and once for any value. If they
    // agree, no toggle went to another window.
    EXPECT_EQ(k.keys(key_window_toggle, redrawn_window), c.window_toggles);
    EXPECT_EQ(k.keys(key_window_toggle), c.window_toggles) << "no other window";
  }
}

TEST(NightEngine, AKnobTurnedOnWithoutPowerGoesToNightWhenPP11Returns) {
  Cockpit k{"panelnight_vx", "elec_panlight_vx"};
  k.set("bus_pp42_powered", 0);
  k.set("bus_pp11_powered", 0);
  // This click only writes the request, 3. With both buses dead the engine must keep it through
  // the five frames without touching the window.
  k.click("elec_panlight_vx", {49, 13});
  k.frames(5);
  EXPECT_EQ(k.get("panel_light_state"), 3);
  EXPECT_EQ(k.get("panel_night_lighting_on"), 0);
  EXPECT_EQ(k.keys(key_window_toggle), 0);
  k.set("bus_pp11_powered", 1);
  k.frames();
  EXPECT_EQ(k.get("panel_light_state"), 5);
  EXPECT_EQ(k.get("panel_night_lighting_on"), 1);
  EXPECT_EQ(k.keys(key_window_toggle, redrawn_window), 2);
  // Both toggles went out in the one frame.
  std::vector<uint64_t> toggle_frames;
  // The host stamps each event with its frame. Two toggles in the same frame return the window to
  // its former state before the next frame begins.
  for (const host::KeyEvent& e : k.host().key_events()) {
    if (e.id == key_window_toggle) toggle_frames.push_back(e.frame);
  }
  // An assertion that stops the test, because the two lines after it index the vector.
  ASSERT_EQ(toggle_frames.size(), 2u);
  EXPECT_EQ(toggle_frames[0], toggle_frames[1]);
  k.frames(3);
  EXPECT_EQ(k.keys(key_window_toggle), 2) << "nothing more once at night";
}

TEST(NightEngine, TheHostsPanelLightingFollowsTheRequestOnTheInstrumentSupplyOrPP11) {
  // The host's panel lighting is wanted when the state is 3 or 5 and the instrument supply or
  // PP.11 is live. PP.42 does not count for it, although it is enough for the panel's own night
  // images. The event goes out only when the host reads exactly the opposite, 0.0 or 1.0.
  struct Case {
    const char* what;
    int state;
    int ac_instr, pp11, pp42;
    double host;
    int on_events, off_events;
  };
  const Case cases[] = {
      {"night on PP.11, host off", 5, 0, 1, 0, 0.0, 1, 0},
      {"night on the instrument supply alone, host off", 3, 1, 0, 0, 0.0, 1, 0},
      {"night, host already on", 5, 1, 1, 1, 1.0, 0, 0},
      {"night asked, no supply, host on", 3, 0, 0, 1, 1.0, 0, 1},
      {"day, host on", 0, 1, 1, 1, 1.0, 0, 1},
      {"day, host off", 0, 1, 1, 1, 0.0, 0, 0},
      {"day asked, host on", 1, 1, 1, 1, 1.0, 0, 1},
      {"host half way: neither", 5, 1, 1, 1, 0.5, 0, 0},
      {"host half way by day: neither", 0, 1, 1, 1, 0.5, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Cockpit k{"panelnight_vx"};
    k.set("ac_main_instr_powered", c.ac_instr);
    k.set("bus_pp11_powered", c.pp11);
    k.set("bus_pp42_powered", c.pp42);
    k.set("panel_light_state", c.state);
    // The host's side is fixed by hand, as the host here does not act on the events by itself. One
    // frame therefore shows one decision.
    k.token(panel_lights, c.host);
    k.frames();
    EXPECT_EQ(k.keys(key_panel_lights_on), c.on_events);
    EXPECT_EQ(k.keys(key_panel_lights_off), c.off_events);
  }
}

// The main converter's instrument supply keeps the host's panel lighting on while the panel
// itself, without PP.42 and PP.11, is back to its day images.
TEST(NightEngine, WithoutPP42AndPP11TheHostsPanelLightingStaysOnTheInstrumentSupply) {
  Cockpit k{"panelnight_vx"};
  // All buses live, so the panel first reaches night in the ordinary way before the two buses are
  // taken away.
  k.buses(1);
  k.set("panel_light_state", 3);
  k.frames();
  ASSERT_EQ(k.get("panel_night_lighting_on"), 1);
  // Answers for the host that its panel lighting is now on. Otherwise it would still read off, and
  // no off event could be expected later.
  k.token(panel_lights, 1.0);
  k.set("bus_pp42_powered", 0);
  k.set("bus_pp11_powered", 0);
  // Drops the events of the first frame, so that the counts below cover only the time after the
  // buses failed.
  k.clear();
  k.frames(3);
  EXPECT_EQ(k.get("panel_night_lighting_on"), 0);
  // The request stays at 3, and with the instrument supply live that is enough to keep the host's
  // lighting on.
  EXPECT_EQ(k.get("panel_light_state"), 3);
  EXPECT_FALSE(k.shown("panelnight_vx", 0));
  EXPECT_EQ(k.keys(key_panel_lights_off), 0);
  k.set("ac_main_instr_powered", 0);
  k.frames();
  EXPECT_EQ(k.keys(key_panel_lights_off), 1);
}

// Each light is judged alone and only when it reads exactly 1.0. As the host does not answer, a
// light that is on is sent its event again in the second frame, which gives 2. A light already off
// gets nothing, so shedding cannot switch one on.
TEST(NightEngine, TheDeadGeneratorBusPutsOutThreeHostLightsEveryFrameAndNothingPutsThemOn) {
  struct Case {
    const char* what;
    int generators;
    double light_a, light_b, cabin;
    int a_events, b_events, cabin_events;  // over two frames
  };
  const Case cases[] = {
      {"generators: nothing shed", 1, 1.0, 1.0, 1.0, 0, 0, 0},
      {"dead generator bus, all on", 0, 1.0, 1.0, 1.0, 2, 2, 2},
      {"dead generator bus, all off", 0, 0.0, 0.0, 0.0, 0, 0, 0},
      {"dead generator bus, one on", 0, 0.0, 1.0, 0.0, 0, 2, 0},
      {"only exactly 1.0 is on", 0, 0.99, 2.0, 0.5, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Cockpit k{"panelnight_vx"};
    k.buses(1);
    // Set after all the buses were powered, so the generator bus is the only difference between
    // the cases.
    k.set("bus_generators_powered", c.generators);
    k.token(shed_light_a, c.light_a);
    k.token(shed_light_b, c.light_b);
    k.host().set_calculator(cabin_light, c.cabin);
    k.frames(2);  // the model is off: the host lights stay as they are
    EXPECT_EQ(k.keys(key_shed_a), c.a_events);
    EXPECT_EQ(k.keys(key_shed_b), c.b_events);
    EXPECT_EQ(k.keys(key_cabin_light), c.cabin_events);
  }
}

// ---------------------------------------------------------------------------------------------
// The switches of one position "M" and their host lights

struct OnOffSwitch {
  // The description of one switch, shared by the tests below: where to click for each position,
  // which images belong to it, and which bus, host token and toggle event its light uses.
  const char* gauge;
  const char* field;
  std::vector<PIXPOINT> to_m, to_a;  // box corners
  std::vector<int> a_images, m_images;
  const char* bus;
  uint32_t token, toggle;
};

// In each gauge the box for "M" lies directly below the one for "A": on lights_nac_vx "A" ends at
// y 43 and "M" starts at 44. The taxi switch has two images for each position and the others have
// one. A new switch of this kind needs only a row here.
const OnOffSwitch on_off_switches[] = {
    {"lights_nac_vx",
     "exit_lighting_switch",
     {{89, 44}, {133, 73}},
     {{89, 14}, {133, 43}},
     {1},
     {2},
     "bus_pp31_powered",
     0x26d,
     0x1034A},
    {"lights_taxi_vx",
     "taxi_lights_switch",
     {{10, 45}, {99, 74}},
     {{10, 15}, {99, 44}},
     {1, 2},
     {3, 4},
     "bus_bat_secu_powered",
     0x171,
     0x102C0},
    {"lights_beacon_vx",
     "beacon_lights_switch",
     {{74, 45}, {118, 74}},
     {{74, 15}, {118, 44}},
     {1},
     {2},
     "bus_pp41_powered",
     0x170,
     0x102BF},
};

// Each round starts and ends at "A", so both corners of every box are tried from the opposite
// position. A click counts as a sound only when the switch really moves.
TEST(LightSwitches, TheBoxesMoveTheSwitchWithOneClickAndTheLeversFollow) {
  for (const OnOffSwitch& sw : on_off_switches) {
    SCOPED_TRACE(sw.gauge);
    Cockpit k{sw.gauge};
    k.frames();
    for (int d : sw.a_images) EXPECT_TRUE(k.shown(sw.gauge, d)) << "at \"A\" at load";
    for (int d : sw.m_images) EXPECT_FALSE(k.shown(sw.gauge, d));
    // The running total of sounds. It is raised inside the checks, which is sound because
    // EXPECT_EQ evaluates each argument once.
    unsigned clicks = 0;
    for (size_t i = 0; i < sw.to_m.size(); ++i) {
      EXPECT_TRUE(k.click(sw.gauge, sw.to_m[i]));
      EXPECT_EQ(k.get(sw.field), 1);
      EXPECT_EQ(k.clicks(), ++clicks);
      k.click(sw.gauge, sw.to_m[i]);
      EXPECT_EQ(k.clicks(), clicks) << "already at \"M\"";
      // The images follow at the next update, so a frame must pass between the click and the look
      // at the levers.
      k.frames();
      for (int d : sw.a_images) EXPECT_FALSE(k.shown(sw.gauge, d));
      for (int d : sw.m_images) EXPECT_TRUE(k.shown(sw.gauge, d));
      EXPECT_TRUE(k.click(sw.gauge, sw.to_a[i]));
      EXPECT_EQ(k.get(sw.field), 0);
      EXPECT_EQ(k.clicks(), ++clicks);
      k.frames();
      for (int d : sw.a_images) EXPECT_TRUE(k.shown(sw.gauge, d));
      for (int d : sw.m_images) EXPECT_FALSE(k.shown(sw.gauge, d));
    }
  }
}

TEST(LightSwitches, TheHostsLightIsToggledOnlyWhileItDisagreesWithTheSwitchAndTheBus) {
  struct Case {
    int position, bus;
    double host;
    int toggles;
  };
  const Case cases[] = {
      {1, 1, 0.0, 1}, {1, 1, 1.0, 0}, {1, 0, 1.0, 1}, {1, 0, 0.0, 0}, {0, 1, 1.0, 1},
      {0, 1, 0.0, 0}, {0, 0, 1.0, 1}, {1, 1, 0.5, 0}, {0, 1, 0.5, 0},
  };
  for (const OnOffSwitch& sw : on_off_switches) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << sw.gauge << ": switch " << c.position << ", bus " << c.bus << ", host "
                                      << c.host);
      Cockpit k{sw.gauge};
      // All buses first, then the switch's own, so that a missing toggle can only come from that
      // one bus.
      k.buses(1);
      k.set(sw.bus, c.bus);
      k.set(sw.field, c.position);
      k.token(sw.token, c.host);
      k.frames();
      EXPECT_EQ(k.keys(sw.toggle), c.toggles);
      // Compared with the total on the line before: equal counts mean that no toggle carried
      // another value.
      EXPECT_EQ(k.keys(sw.toggle, 0), c.toggles) << "sent with value 0";
    }
  }
}

// Only its own bus: every other one dead, the light still burns on it.
TEST(LightSwitches, EachLightNeedsItsOwnBusOnly) {
  for (const OnOffSwitch& sw : on_off_switches) {
    SCOPED_TRACE(sw.gauge);
    Cockpit k{sw.gauge};
    // All dead first, then the one bus. The host's token is left alone and reads off, so a working
    // light shows as exactly one toggle.
    k.buses(0);
    k.set(sw.bus, 1);
    k.set(sw.field, 1);
    k.frames();
    EXPECT_EQ(k.keys(sw.toggle), 1);
  }
}

// ---------------------------------------------------------------------------------------------
// The navigation lights

TEST(NavigationLights, TheLeverImagesAndTheBoxes) {
  struct Case {
    PIXPOINT at;
    int position;
    int shown;  // 1 up "CLIGNOT.", 2 middle "A", 3 down "FIXE"
  };
  // The three boxes lie one below another: y 2 to 26 asks for 2, 27 to 51 for 0, and 52 on for 1.
  // Each click goes to a position other than the last, so every one must make a sound.
  const Case cases[] = {{{52, 2}, 2, 1}, {{96, 51}, 0, 2}, {{52, 52}, 1, 3}, {{96, 26}, 2, 1}, {{52, 27}, 0, 2}};
  Cockpit k{"lights_nav_vx"};
  EXPECT_FALSE(k.shown("lights_nav_vx", 1));
  EXPECT_FALSE(k.shown("lights_nav_vx", 2)) << "all three hidden until the first frame";
  EXPECT_FALSE(k.shown("lights_nav_vx", 3));
  k.frames();
  EXPECT_TRUE(k.shown("lights_nav_vx", 2));
  unsigned clicks = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.at.x << "," << c.at.y << ")");
    k.click("lights_nav_vx", c.at);
    EXPECT_EQ(k.get("nav_lights_switch"), c.position);
    EXPECT_EQ(k.clicks(), ++clicks);
    k.frames();
    // Exactly one of the three images may be shown, so the other two are checked as hidden too.
    for (int d = 1; d <= 3; ++d) EXPECT_EQ(k.shown("lights_nav_vx", d), d == c.shown) << d;
  }
  k.set("nav_lights_switch", 7);
  k.frames();
  EXPECT_TRUE(k.shown("lights_nav_vx", 2)) << "a position the switch does not have shows the middle";
}

// The nav lights have one toggle event, while the flash light has separate on and off events. That
// is why the expected counts are one number for the first and two for the second.
struct NavCase {
  const char* what;
  int position, pp11, pp42;
  double nav_host, flash_host;
  int nav_toggles, flash_on, flash_off;
};

// PP.11 feeds both lights: without it both are sent out, whatever the switch says. PP.42 drives
// the flasher: without it position 2 behaves like the steady position 1. With both live, position
// 2 starts with the flash light on and the nav lights off, so a host showing the opposite gets one
// event for each.
TEST(NavigationLights, OneFrameOfTheHostsLightsBySwitchAndBus) {
  const NavCase cases[] = {
      {"FIXE: nav lights on", 1, 1, 1, 0.0, 0.0, 1, 0, 0},
      {"FIXE: the flash light goes out", 1, 1, 1, 1.0, 1.0, 0, 0, 1},
      {"A: both go out", 0, 1, 1, 1.0, 1.0, 1, 0, 1},
      {"A: both out already", 0, 1, 1, 0.0, 0.0, 0, 0, 0},
      {"another position counts as A", 5, 1, 1, 1.0, 0.0, 1, 0, 0},
      {"no PP.11, FIXE: both go out", 1, 0, 1, 1.0, 1.0, 1, 0, 1},
      {"no PP.11, CLIGNOT.: both go out", 2, 0, 1, 1.0, 1.0, 1, 0, 1},
      {"no PP.11: nothing once they are out", 1, 0, 1, 0.0, 0.0, 0, 0, 0},
      {"CLIGNOT. without PP.42: steady nav lights", 2, 1, 0, 0.0, 1.0, 1, 0, 1},
      {"CLIGNOT.: the first phase is the flash light alone", 2, 1, 1, 1.0, 0.0, 1, 1, 0},
  };
  for (const NavCase& c : cases) {
    SCOPED_TRACE(c.what);
    Cockpit k{"lights_nav_vx"};
    k.set("nav_lights_switch", c.position);
    k.set("bus_pp11_powered", c.pp11);
    k.set("bus_pp42_powered", c.pp42);
    k.token(nav_lights, c.nav_host);
    k.token(flash_light, c.flash_host);
    k.frames();
    EXPECT_EQ(k.keys(key_nav_lights), c.nav_toggles);
    EXPECT_EQ(k.keys(key_flash_on), c.flash_on);
    EXPECT_EQ(k.keys(key_flash_off), c.flash_off);
  }
}

// Without PP.11 the switch cannot bring the lights back: once out they stay out, frame after
// frame, whatever the switch says.
TEST(NavigationLights, WithoutPP11TheLightsStayOut) {
  for (int position : {1, 2}) {
    SCOPED_TRACE(position);
    Cockpit k{"lights_nav_vx"};
    k.set("nav_lights_switch", position);
    k.set("bus_pp11_powered", 0);
    k.set("bus_pp42_powered", 1);
    // Twenty frames, not one, to catch an event that would only come with a later update.
    k.frames(20);
    EXPECT_EQ(k.keys(key_nav_lights), 0);
    EXPECT_EQ(k.keys(key_flash_on), 0);
    EXPECT_EQ(k.get("nav_flash_started"), 0);
  }
}

// A host that answers the light events as the simulator does, on its next frame.
class FlasherCockpit : public Cockpit {
 public:
  // Both buses are live from the start, so the flasher runs as soon as the switch asks for it.
  FlasherCockpit() : Cockpit({"lights_nav_vx"}) {
    set("bus_pp11_powered", 1);
    set("bus_pp42_powered", 1);
  }

  struct Lights {
    bool nav, flash;
  };

  // One frame, the host's lights after it, as the next frame sees them.
  Lights frame() {
    // The events are applied only after the frame has ended, so the gauge sees their effect one
    // frame later. The nav event flips the token's current value, while the two flash events set a
    // fixed one.
    frames();
    for (const host::KeyEvent& e : host().key_events()) {
      if (e.id == key_nav_lights) token(nav_lights, host().tokens().get(nav_lights) == 1.0 ? 0.0 : 1.0);
      if (e.id == key_flash_on) token(flash_light, 1.0);
      if (e.id == key_flash_off) token(flash_light, 0.0);
    }
    // Without this the same events would be applied again after the next frame, and the nav light
    // would flip back.
    clear();
    return Lights{host().tokens().get(nav_lights) == 1.0, host().tokens().get(flash_light) == 1.0};
  }
};

// The first phase is flash light at frames 0 to 29, the second nav lights at 30 to 59, and so on
// in periods of 60. Over 200 frames the flash light therefore starts at 0, 60, 120 and 180, and
// the nav lights at 30, 90 and 150.
TEST(NavigationFlasher, ThirtyTicksOfFlashLightThenThirtyOfNavigationLights) {
  FlasherCockpit k;
  k.set("nav_lights_switch", 1);
  // Two frames at the steady position: the first sends the toggle and answers it, and the second
  // must leave the light on.
  k.frame();
  ASSERT_TRUE(k.frame().nav) << "steady first";
  k.set("nav_lights_switch", 2);
  const double start = k.host().tokens().get(ticks) + 1.0;  // the tick the next frame sees
  std::vector<int> flash_starts, nav_starts;
  // Matches the steady state just reached, so the nav lights that are already on are not counted
  // as a start at frame 0.
  bool flash = false, nav = true;
  for (int i = 0; i < 200; ++i) {
    const FlasherCockpit::Lights l = k.frame();
    EXPECT_FALSE(l.flash && l.nav) << "never both, frame " << i;
    if (l.flash && !flash) flash_starts.push_back(i);
    if (l.nav && !nav) nav_starts.push_back(i);
    flash = l.flash;
    nav = l.nav;
  }
  EXPECT_EQ(k.get("nav_flash_start_tick"), start);
  EXPECT_EQ(flash_starts, (std::vector<int>{0, 60, 120, 180}));
  EXPECT_EQ(nav_starts, (std::vector<int>{30, 90, 150}));
  // Frame 199 lies in the phase that began at 180, and the phase tick holds the start of that
  // phase, not the current tick.
  EXPECT_EQ(k.get("nav_flash_phase_tick"), start + 180);
  // The parity changes with each full period; 180 ticks are three of them, an odd number.
  EXPECT_EQ(k.get("nav_flash_period_parity"), 1) << "three periods";
  EXPECT_EQ(k.get("nav_flash_enabled"), 1);

  // Back to steady: the flasher stops and the navigation lights burn.
  k.set("nav_lights_switch", 1);
  // The loop ended in a flash light phase, so this single frame has to put the flash light out and
  // bring the nav lights back.
  const FlasherCockpit::Lights l = k.frame();
  EXPECT_TRUE(l.nav);
  EXPECT_FALSE(l.flash);
  EXPECT_EQ(k.get("nav_flash_started"), 0);
  EXPECT_EQ(k.get("nav_flash_period_parity"), 0);
}

TEST(NavigationFlasher, RestartsFromItsFirstPhaseAfterAStopAndWhenTheTickCounterGoesBack) {
  FlasherCockpit k;
  k.set("nav_lights_switch", 2);
  // Calls frames() and not frame(), so the events pile up without an answer and both tokens stay
  // off. Forty ticks reach beyond the first 30 of flash light.
  k.frames(40);  // into the navigation lights' phase; the host has not answered
  const double first = k.get("nav_flash_start_tick");
  // Throws away the events of those forty frames; otherwise the next frame() would apply them all
  // at once.
  k.clear();

  // PP.42 lost for a frame: steady lights; back, the flash light comes first again.
  k.set("bus_pp42_powered", 0);
  EXPECT_TRUE(k.frame().nav);
  EXPECT_EQ(k.get("nav_flash_started"), 0);
  k.set("bus_pp42_powered", 1);
  FlasherCockpit::Lights l = k.frame();
  EXPECT_TRUE(l.flash);
  EXPECT_FALSE(l.nav);
  // The first 40 frames ran on ticks first to first + 39, the frame without PP.42 on first + 40,
  // so the restart falls on first + 41.
  EXPECT_EQ(k.get("nav_flash_start_tick"), first + 41);

  // The counter goes back: the flasher stops that frame and starts again on the next.
  k.token(ticks, 9.0);  // the next frame sees 10
  k.frame();
  EXPECT_EQ(k.get("nav_flash_started"), 0);
  k.frame();
  EXPECT_EQ(k.get("nav_flash_started"), 1);
  EXPECT_EQ(k.get("nav_flash_start_tick"), 11);
  EXPECT_EQ(k.get("nav_flash_phase_tick"), 11);
}

// ---------------------------------------------------------------------------------------------
// The landing lights

class LandingCockpit : public Cockpit {
 public:
  // The frame run here lets the gauge set its lever images, but it may also leave events behind. A
  // test that counts them clears them first or expects none from it.
  LandingCockpit() : Cockpit({"lights_land_vx"}) {
    set("bus_pp42_powered", 1);
    frames();
  }
  int motion() const { return static_cast<int>(get("landing_lights_motion")); }
  int switched_on() const { return static_cast<int>(get("landing_lights_on_switch")); }
  int extended() const { return static_cast<int>(get("landing_lights_extended")); }
  // The upper levers' image: 1 "RENTRE", 2 "A", 3 "SORTI" (lever 1 at depths 1 to 3, lever 2
  // at 4 to 6, always alike); 0 when they disagree.
  int upper() const {
    // Stays 0 if no image is shown and becomes -1 if one lever shows more than one at once, so
    // neither passes for a valid position.
    int shown = 0;
    for (int d = 1; d <= 3; ++d) {
      if (shown_exactly(d) != shown_exactly(d + 3)) return 0;
      if (shown_exactly(d)) shown = shown == 0 ? d : -1;
    }
    return shown;
  }
  // The lower levers: 1 "ETEINT", 2 "ALLUME".
  int lower() const {
    // Images 7 and 9 are "ETEINT", 8 and 10 "ALLUME", one of each for each lever. The result is 0
    // when the levers differ, or when a lever shows both images or none.
    if (shown_exactly(7) != shown_exactly(9) || shown_exactly(8) != shown_exactly(10)) return 0;
    if (shown_exactly(7) == shown_exactly(8)) return 0;
    return shown_exactly(7) ? 1 : 2;
  }

 private:
  bool shown_exactly(int d) const { return shown("lights_land_vx", d); }
};

// Points of the boxes of each lever, clear of the five pixels by which each box overlaps the
// next: "RENTRE" (top 15), "A" (40), "SORTI" (65), "ETEINT" (90), "ALLUME" (120).
constexpr int retract_y = 15, rest_y = 45, extend_y = 70, off_y = 95, on_y = 149;
constexpr int lever_1_x = 10, lever_2_x = 55;

// The motion is set to 100 to extend, -100 to retract and 0 at "A". "RENTRE" also clears the
// switch; "SORTI" sets it on lever 2 only. "ETEINT" and "ALLUME" act only when they change the
// switch, and then also start the travel. A click makes one sound if it changes something and none
// if it does not. No frame runs in between, so the values are those the click left.
TEST(LandingLights, TheBoxesOfBothLeversAndTheirClicks) {
  struct Case {
    const char* what;
    int motion, on_switch;  // before the click
    int x, y;
    int motion_after, on_switch_after;
    unsigned clicks;
  };
  const Case cases[] = {
      {"RENTRE also switches off", 0, 1, lever_1_x, retract_y, -100, 0, 1},
      {"RENTRE, lever 2", 40, 0, lever_2_x, retract_y, -100, 0, 1},
      {"RENTRE again before a frame", -100, 0, lever_1_x, retract_y, -100, 0, 0},
      {"A stops the travel", 60, 1, lever_1_x, rest_y, 0, 1, 1},
      {"A at A", 0, 1, lever_2_x, rest_y, 0, 1, 0},
      {"SORTI on lever 1 leaves the switch", 0, 0, lever_1_x, extend_y, 100, 0, 1},
      {"SORTI on lever 2 switches on", 0, 0, lever_2_x, extend_y, 100, 1, 1},
      {"SORTI on lever 2, switch on already", 0, 1, lever_2_x, extend_y, 100, 1, 1},
      {"ETEINT retracts", 0, 1, lever_1_x, off_y, -100, 0, 1},
      {"ETEINT when off: nothing", 30, 0, lever_2_x, off_y, 30, 0, 0},
      {"ALLUME extends", 0, 0, lever_2_x, on_y, 100, 1, 1},
      {"ALLUME when on: nothing", -30, 1, lever_1_x, on_y, -30, 1, 0},
      // The boxes overlap by five pixels: the upper box of the two takes the click.
      {"A over SORTI", 90, 0, lever_1_x, 66, 0, 0, 1},
      {"RENTRE over A", 0, 1, lever_1_x, 44, -100, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LandingCockpit k;
    k.set("landing_lights_motion", c.motion);
    k.set("landing_lights_on_switch", c.on_switch);
    EXPECT_TRUE(k.click("lights_land_vx", {c.x, c.y}));
    EXPECT_EQ(k.motion(), c.motion_after);
    EXPECT_EQ(k.switched_on(), c.on_switch_after);
    EXPECT_EQ(k.clicks(), c.clicks);
  }
}

// The motion shrinks by 2 each frame: 100 becomes 98 after the first, 2 after the 49th and 0 after
// the 50th. The image stays at the end position while the motion is not 0. The lights themselves
// change at the first frame, and the lever springing back does not undo that.
TEST(LandingLights, TheUpperLeversSpringBackIn50FramesAndTheLightsTravelOnPP42) {
  LandingCockpit k;
  EXPECT_EQ(k.upper(), 2);
  EXPECT_EQ(k.lower(), 1);
  k.click("lights_land_vx", {lever_1_x, extend_y});
  k.frames();
  EXPECT_EQ(k.motion(), 98);
  EXPECT_EQ(k.upper(), 3);
  EXPECT_EQ(k.extended(), 1) << "extended at the first frame";
  k.frames(48);
  EXPECT_EQ(k.motion(), 2);
  EXPECT_EQ(k.upper(), 3) << "49 frames at SORTI";
  k.frames();
  EXPECT_EQ(k.motion(), 0);
  EXPECT_EQ(k.upper(), 2);
  EXPECT_EQ(k.extended(), 1) << "an extension stays";

  k.click("lights_land_vx", {lever_2_x, retract_y});
  k.frames();
  EXPECT_EQ(k.upper(), 1);
  EXPECT_EQ(k.extended(), 0);
  k.frames(49);
  EXPECT_EQ(k.upper(), 2);

  // Odd motions: a value of 1 either way is at rest after one frame.
  for (int m : {1, -1}) {
    // A plain step of 2 would carry 1 to -1 and back again without end, so the last step has to
    // stop at 0.
    k.set("landing_lights_motion", m);
    k.frames();
    EXPECT_EQ(k.motion(), 0) << m;
  }
}

// The levers and the switch move without power; the lights do not. After 10 frames the motion is
// still well above 0, so the request is alive when the bus returns, and one frame both extends the
// lights and sends the on event.
TEST(LandingLights, ALLUMEWithoutPP42ShowsTheLeversButNeitherExtendsNorLights) {
  LandingCockpit k;
  k.set("bus_pp42_powered", 0);
  k.click("lights_land_vx", {lever_1_x, on_y});
  k.frames(10);
  EXPECT_EQ(k.lower(), 2);
  EXPECT_EQ(k.upper(), 3);
  EXPECT_EQ(k.extended(), 0);
  EXPECT_EQ(k.keys(key_landing_on), 0);
  // PP.42 back within the 49 frames of SORTI: the lights extend at once and come on.
  k.set("bus_pp42_powered", 1);
  k.frames();
  EXPECT_EQ(k.extended(), 1);
  EXPECT_EQ(k.keys(key_landing_on), 1);
}

// All three must hold: switch at 1, lights extended, PP.42 live. If one is missing and the host
// reads exactly 1.0, one off event goes out. A reading of 0.5 sends nothing. The fields are set
// directly with the motion at 0, so the frame does not change the extended state.
TEST(LandingLights, TheHostsLandingLightsBurnSwitchedOnExtendedAndOnPP42) {
  struct Case {
    int on_switch, extended, pp42;
    double host;
    int on_events, off_events;
  };
  const Case cases[] = {
      {1, 1, 1, 0.0, 1, 0}, {1, 1, 1, 1.0, 0, 0}, {1, 0, 1, 1.0, 0, 1}, {1, 1, 0, 1.0, 0, 1},
      {0, 1, 1, 1.0, 0, 1}, {0, 1, 1, 0.0, 0, 0}, {1, 0, 1, 0.0, 0, 0}, {1, 1, 1, 0.5, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "switch " << c.on_switch << ", extended " << c.extended << ", PP.42 " << c.pp42
                                    << ", host " << c.host);
    LandingCockpit k;
    // Removes whatever the constructor's own frame sent, so the counts belong to the case alone.
    k.clear();
    k.set("landing_lights_on_switch", c.on_switch);
    k.set("landing_lights_extended", c.extended);
    k.set("bus_pp42_powered", c.pp42);
    k.token(landing_lights, c.host);
    k.frames();
    EXPECT_EQ(k.keys(key_landing_on, 0), c.on_events);
    EXPECT_EQ(k.keys(key_landing_off, 0), c.off_events);
    // The lower levers follow the switch alone, also where the bus is dead or the lights are
    // retracted.
    EXPECT_EQ(k.lower(), c.on_switch == 1 ? 2 : 1);
  }
}

// ---------------------------------------------------------------------------------------------
// The trim panel decal

TEST(TrimPanelDecal, TheLampTestRunsOnPP11) {
  // The counter runs the same with and without PP.11; only the lamp depends on the bus. That is
  // why the counter is checked for both values and the image against the bus.
  for (int pp11 : {1, 0}) {
    SCOPED_TRACE(pp11);
    Cockpit k{"decal_trimpa_vx"};
    k.set("bus_pp11_powered", pp11);
    k.hold("decal_trimpa_vx", {5, 5}, 1);
    EXPECT_EQ(k.get("trimpa_lamp_test_counter"), 11) << "12, then one frame";
    EXPECT_EQ(k.shown("decal_trimpa_vx", 0), pp11 == 1);
    // Takes the counter from 11 to 1, where the lamp is still lit. The single frame after it
    // reaches 0 and puts it out.
    k.frames(10);
    EXPECT_EQ(k.shown("decal_trimpa_vx", 0), pp11 == 1) << "12 frames of lamp";
    k.frames();
    EXPECT_EQ(k.get("trimpa_lamp_test_counter"), 0);
    EXPECT_FALSE(k.shown("decal_trimpa_vx", 0));
    // Thirty frames are more than the 12 that one press gives, so the lamp can only be lit at the
    // end if the held button keeps renewing the counter.
    k.hold("decal_trimpa_vx", {29, 29}, 30);
    EXPECT_EQ(k.shown("decal_trimpa_vx", 0), pp11 == 1) << "lit while held";
    EXPECT_EQ(k.clicks(), 0u);
  }
}

// Each click flips the icons between shown and hidden. The overview mode is raised from 0 to 1,
// while 1, 2 and 10 stay as they are, and the second click does not take it back.
TEST(TrimPanelDecal, TheDecalShowsAndHidesTheToggleIconsAndKeepsTheOverviewOpen) {
  struct Case {
    int overview_before, overview_after;
  };
  for (const Case c : {Case{0, 1}, Case{1, 1}, Case{2, 2}, Case{10, 10}}) {
    SCOPED_TRACE(c.overview_before);
    // The clock's toggle icon stands for the toggle icons in general: its image shows whether
    // another gauge follows the shared field.
    Cockpit k{"decal_trimpa_vx", "toggle_pan_clock"};
    k.set("overview_mode", c.overview_before);
    k.frames();
    EXPECT_FALSE(k.shown("toggle_pan_clock", 0));
    EXPECT_TRUE(k.click("decal_trimpa_vx", {52, 0}));
    EXPECT_EQ(k.get("panel_toggle_icons_shown"), 1);
    EXPECT_EQ(k.get("overview_mode"), c.overview_after);
    k.frames();
    EXPECT_TRUE(k.shown("toggle_pan_clock", 0));
    EXPECT_TRUE(k.click("decal_trimpa_vx", {105, 33}));
    EXPECT_EQ(k.get("panel_toggle_icons_shown"), 0);
    EXPECT_EQ(k.get("overview_mode"), c.overview_after);
    k.frames();
    EXPECT_FALSE(k.shown("toggle_pan_clock", 0));
    EXPECT_FALSE(k.shown("decal_trimpa_vx", 0)) << "the decal does not light the lamp";
    EXPECT_EQ(k.clicks(), 0u);
  }
  Cockpit k{"decal_trimpa_vx"};
  // The click compares with 1 and does not simply negate the field, so from 2 it goes to shown.
  k.set("panel_toggle_icons_shown", 2);
  k.click("decal_trimpa_vx", {60, 10});
  EXPECT_EQ(k.get("panel_toggle_icons_shown"), 1) << "any value but 1 counts as hidden";
}

}  // namespace
