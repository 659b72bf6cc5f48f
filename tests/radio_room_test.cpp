// The smaller panels of the radio room through a freshly loaded module: the transponder (its
// digit buttons and events, its code drums, its reply lamp), the marker switch and the host's
// marker audio, the weather radar box whose tilt knob is the master volume of every sound, the
// radio load-shedding selector, the passenger signs and their chimes, and the HF box.
//
// The aircraft model is off: each test holds the host's tokens and the bus flags itself and
// counts the key events the panels send, as the host would receive them. The start panel
// toggle stands on a window that stays closed: it is created, so the sounds load, but runs no
// frames, so it sends none of its own events.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/host.h"
#include "host/sound_system.h"
#include "tests/cockpit.h"

namespace {

constexpr std::string_view tsp = "radio_tsp_vx";
constexpr std::string_view selcal = "radio_selcal_vx";
constexpr std::string_view radar = "radar_set_vx";
constexpr std::string_view delest = "radio_delest_vx";
constexpr std::string_view signs = "callsigns_vx";
constexpr std::string_view hfbox = "hfbox_vx";

constexpr uint32_t code_token = 0x26;
constexpr uint32_t marker_audio_token = 0x371;
constexpr uint32_t key_marker_audio = 0x103ae;

// The longest straight roll of a code drum, seven characters at four updates each, and more.
constexpr int settle_frames = 40;

using Events = std::vector<std::pair<uint32_t, int32_t>>;

host::PanelConfig room_panel(std::initializer_list<std::string_view> gauges, bool sounds) {
  std::string text = sounds ? "window 10040 \"Sounds\"\ngauge toggle_pan_start 0 0\n" : "";
  text += "window main\n";
  for (std::string_view g : gauges) text += "gauge " + std::string(g) + " 0 0\n";
  return tarnopel_test::parse_panel(text);
}

struct Cockpit : tarnopel_test::Cockpit {
  Cockpit() : Cockpit({tsp, selcal, radar, delest, signs, hfbox}) {}
  explicit Cockpit(std::initializer_list<std::string_view> gauges, bool sounds = true)
      : tarnopel_test::Cockpit(room_panel(gauges, sounds)) {}

  // The key events sent since the last clear, id and value, in order.
  Events events() const {
    Events out;
    for (const host::KeyEvent& e : host().key_events()) out.emplace_back(e.id, e.value);
    return out;
  }
  unsigned plays(std::string_view sound) const { return host().sound(sound).buffer.plays; }
  int32_t applied_volume(std::string_view sound) const { return host().sound(sound).buffer.volume; }
  double volume_field(std::string_view sound) const {
    std::string name = "volume_";
    for (char c : sound) name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return get(name);
  }

  // The transponder's code as its four drums show it, thousands first; a drum between two
  // characters shows '?'.
  std::string code() const {
    constexpr std::string_view strip = "012345670";
    std::string text;
    for (int depth = 9; depth <= 12; ++depth) {
      const double p = element(tsp, depth).value[1];
      const auto k = static_cast<size_t>(p);
      text += (p >= 0 && p == static_cast<double>(k) && k < strip.size()) ? strip[k] : '?';
    }
    return text;
  }
};

// A knob clicked through its positions, from where it stands at load: the position after each
// click, in its field and on its pointer. The knob turns silently and tells the host nothing.
struct KnobClick {
  PIXPOINT at;
  int position;
};

void expect_knob(Cockpit& k, std::string_view gauge, const char* field, int depth, int at_load,
                 std::initializer_list<KnobClick> clicks) {
  k.frames();
  EXPECT_EQ(k.get(field), at_load);
  EXPECT_EQ(k.value(gauge, depth), at_load);
  for (const KnobClick& c : clicks) {
    k.click(gauge, c.at);
    k.frames();
    EXPECT_EQ(k.get(field), c.position);
    EXPECT_EQ(k.value(gauge, depth), c.position);
  }
  EXPECT_EQ(k.plays("CLICK"), 0u);
  EXPECT_EQ(k.events(), Events{});
}

// The two-position switches of a panel, all at 1 (up) or all at 0 (down) at load. Clicked
// where it stands a switch does nothing; the other half moves it with a "CLICK", and the next
// frame draws it there; the other switches stay. Nothing goes to the host.
struct TwoWaySwitch {
  const char* field;
  PIXPOINT upper, lower;
  int up_depth, down_depth;
};

void expect_switches(std::string_view gauge, int at_load, std::initializer_list<TwoWaySwitch> switches) {
  for (const TwoWaySwitch& s : switches) {
    SCOPED_TRACE(s.field);
    Cockpit k{gauge};
    const auto expect_drawn = [&](int position) {
      EXPECT_EQ(k.shown(gauge, s.up_depth), position == 1);
      EXPECT_EQ(k.shown(gauge, s.down_depth), position == 0);
    };
    expect_drawn(at_load);
    const int other = 1 - at_load;
    const PIXPOINT to_load = at_load == 1 ? s.upper : s.lower, to_other = at_load == 1 ? s.lower : s.upper;
    k.click(gauge, to_load);
    EXPECT_EQ(k.plays("CLICK"), 0u) << "already there";
    k.click(gauge, to_other);
    EXPECT_EQ(k.get(s.field), other);
    EXPECT_EQ(k.plays("CLICK"), 1u);
    k.click(gauge, to_other);
    EXPECT_EQ(k.plays("CLICK"), 1u);
    k.frames();
    expect_drawn(other);
    for (const TwoWaySwitch& o : switches) {
      if (&o != &s) {
        EXPECT_EQ(k.get(o.field), at_load) << o.field;
        EXPECT_EQ(k.shown(gauge, o.up_depth), at_load == 1) << o.field;
      }
    }
    k.click(gauge, to_load);
    EXPECT_EQ(k.plays("CLICK"), 2u);
    k.frames();
    expect_drawn(at_load);
    EXPECT_EQ(k.events(), Events{});
  }
}

// ---------------------------------------------------------------------------------------------
// Transponder: the digit buttons

struct DigitButton {
  PIXPOINT at;
  uint32_t event;
};

// Each button sends its one digit event at once, value 0, and one a frame while held; with or
// without PP.11. The frame itself sends nothing: the host steps, carries and wraps the digits.
TEST(TransponderButtons, EachSendsItsDigitEventAtOnceAndWhileHeld) {
  const DigitButton cases[] = {
      {{76, 10}, 0x10073},  {{76, 34}, 0x10397},  {{105, 10}, 0x10074}, {{105, 34}, 0x10398},
      {{166, 10}, 0x10075}, {{166, 34}, 0x10399}, {{195, 10}, 0x10076}, {{195, 34}, 0x1039a},
  };
  for (const DigitButton& c : cases) {
    for (const PIXPOINT p : {c.at, PIXPOINT{c.at.x + 28, c.at.y + 23}}) {  // both corners of the box
      for (const int powered : {0, 1}) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y) + (powered ? " powered" : " unpowered"));
        Cockpit k{tsp};
        k.set("bus_pp11_powered", powered);
        k.frames();
        EXPECT_EQ(k.events(), Events{});
        ASSERT_TRUE(k.click(tsp, p));
        EXPECT_EQ(k.events(), (Events{{c.event, 0}}));
        k.clear();
        k.host().hold(k.index(tsp), p, 5);
        EXPECT_EQ(k.events(), (Events(5, {c.event, 0}))) << "one a frame while held";
      }
    }
  }
}

// The mode knob, the identification button and the switches tell the host nothing.
TEST(TransponderButtons, TheOtherBoxesSendNoEvent) {
  Cockpit k{tsp};
  k.set("bus_pp11_powered", 1);
  k.frames();
  for (const PIXPOINT p : {PIXPOINT{20, 70}, PIXPOINT{60, 70}, PIXPOINT{170, 80}, PIXPOINT{30, 5}, PIXPOINT{30, 30},
                           PIXPOINT{50, 5}, PIXPOINT{50, 30}, PIXPOINT{80, 65}, PIXPOINT{80, 90}}) {
    EXPECT_TRUE(k.click(tsp, p)) << p.x << "," << p.y;
  }
  k.host().hold(k.index(tsp), {170, 80}, 5);
  k.frames(3);
  EXPECT_EQ(k.events(), Events{});
}

// ---------------------------------------------------------------------------------------------
// Transponder: the code drums

struct CodeCase {
  const char* what;
  double word;
  uint32_t code_word;
  const char* shown;
};

TEST(TransponderCode, TheDrumsShowTheHostsCode) {
  const CodeCase cases[] = {
      {"7700", 0x7700, 0x7700, "7700"},
      {"1200", 0x1200, 0x1200, "1200"},
      {"0000", 0x0000, 0x0000, "0000"},
      {"7777", 0x7777, 0x7777, "7777"},
      {"4321", 0x4321, 0x4321, "4321"},
      {"0017", 0x0017, 0x0017, "0017"},
      {"a fraction of the host's is dropped", 0x2345 + 0.9, 0x2345, "2345"},
      {"a negative word saturates at 0", -5.0, 0, "0000"},
      {"far below the word saturates at 0", -1e12, 0, "0000"},
      {"not a number reads 0", std::numeric_limits<double>::quiet_NaN(), 0, "0000"},
  };
  for (const CodeCase& c : cases) {
    for (const int powered : {0, 1}) {
      SCOPED_TRACE(std::string(c.what) + (powered ? ", powered" : ", unpowered"));
      Cockpit k{tsp};
      k.set("bus_pp11_powered", powered);
      k.token(code_token, 0x5555);  // somewhere else first, so that every drum has to move
      k.frames(settle_frames);
      ASSERT_EQ(k.code(), "5555");
      k.token(code_token, c.word);
      k.frames(settle_frames);
      EXPECT_EQ(k.get("transponder_code_word"), c.code_word);
      EXPECT_EQ(k.code(), c.shown);
    }
  }
}

// Above what the word holds the host's value saturates at its largest, it does not wrap round.
TEST(TransponderCode, AWordAboveItsRangeSaturates) {
  Cockpit k{tsp};
  for (const double word : {4294967296.0, 1e12, std::numeric_limits<double>::infinity()}) {
    k.token(code_token, word);
    k.frames();
    EXPECT_EQ(k.get("transponder_code_word"), 4294967295.0) << word;
  }
}

struct DigitRoll {
  const char* what;
  double from, to;
  int depth;                      // 9 thousands, 10 hundreds, 11 tens, 12 units
  std::vector<double> positions;  // after each frame, until the drum rests
};

// As the host steps a digit the drums roll: 7 to 0 runs on through the repeated 0, 0 to 7 jumps
// to just before it and rolls back, and a carry moves two drums at once.
TEST(TransponderCode, TheDrumsRollAsTheHostStepsTheCode) {
  const DigitRoll cases[] = {
      {"units 3 to 4", 0x0003, 0x0004, 12, {3.25, 3.5, 3.75, 4}},
      {"units 4 to 3", 0x0004, 0x0003, 12, {3.75, 3.5, 3.25, 3}},
      {"units 7 to 0 roll on", 0x0007, 0x0000, 12, {7.25, 7.5, 7.75, 8, 0}},
      {"units 0 to 7 jump back", 0x0000, 0x0007, 12, {7.9, 7.65, 7.4, 7.15, 7}},
      {"carry 0077 to 0100: the tens roll on", 0x0077, 0x0100, 11, {7.25, 7.5, 7.75, 8, 0}},
      {"carry 0077 to 0100: the hundreds climb", 0x0077, 0x0100, 10, {0.25, 0.5, 0.75, 1}},
      {"thousands 7 to 0 roll on", 0x7000, 0x0000, 9, {7.25, 7.5, 7.75, 8, 0}},
      {"thousands 0 to 7 jump back", 0x0000, 0x7000, 9, {7.9, 7.65, 7.4, 7.15, 7}},
      {"hundreds 6 to 7 climb", 0x0600, 0x0700, 10, {6.25, 6.5, 6.75, 7}},
  };
  for (const DigitRoll& c : cases) {
    SCOPED_TRACE(c.what);
    Cockpit k{tsp};
    k.token(code_token, c.from);
    k.frames(settle_frames);
    k.token(code_token, c.to);
    for (double expected : c.positions) {
      k.frames();
      EXPECT_NEAR(k.element(tsp, c.depth).value[1], expected, 1e-12);
    }
    k.frames(3);
    EXPECT_EQ(k.element(tsp, c.depth).value[1], c.positions.back()) << "the drum rests";
  }
}

// ---------------------------------------------------------------------------------------------
// Transponder: the identification button and the reply lamp

constexpr PIXPOINT ident_button{180, 82};
constexpr int reply_lamp = 7;

struct ReplyCase {
  const char* what;
  int powered;
  int mode;
  int lit_frames;
};

TEST(TransponderReply, AnIdentificationClickLightsTheLampForElevenFrames) {
  const ReplyCase cases[] = {
      {"mode 2", 1, 2, 11}, {"mode 3", 1, 3, 11},       {"mode 1: no lamp", 1, 1, 0},
      {"mode 0", 1, 0, 0},  {"without PP.11", 0, 2, 0}, {"without PP.11, mode 3", 0, 3, 0},
  };
  for (const ReplyCase& c : cases) {
    SCOPED_TRACE(c.what);
    Cockpit k{tsp};
    k.set("bus_pp11_powered", c.powered);
    k.set("transponder_mode_selector", c.mode);
    k.frames();
    EXPECT_FALSE(k.shown(tsp, reply_lamp));
    ASSERT_TRUE(k.click(tsp, ident_button));
    EXPECT_EQ(k.get("ident_counter"), 12);
    int lit = 0;
    for (int i = 0; i < 20; ++i) {
      k.frames();
      lit += k.shown(tsp, reply_lamp) ? 1 : 0;
    }
    EXPECT_EQ(lit, c.lit_frames);
    EXPECT_EQ(k.get("ident_counter"), 0);
  }
}

TEST(TransponderReply, HoldingTheButtonKeepsTheLampLit) {
  Cockpit k{tsp};
  k.set("bus_pp11_powered", 1);
  for (int i = 0; i < 30; ++i) {
    k.host().hold(k.index(tsp), ident_button, 1);
    EXPECT_TRUE(k.shown(tsp, reply_lamp)) << "frame " << i;
    EXPECT_GE(k.get("ident_counter"), 10);
    EXPECT_LE(k.get("ident_counter"), 12);
  }
  k.frames(12);
  EXPECT_FALSE(k.shown(tsp, reply_lamp));

  // The lamp goes out with PP.11, and the counter runs down all the same.
  k.click(tsp, ident_button);
  k.frames(3);
  EXPECT_TRUE(k.shown(tsp, reply_lamp));
  k.set("bus_pp11_powered", 0);
  k.frames();
  EXPECT_FALSE(k.shown(tsp, reply_lamp));
  EXPECT_EQ(k.get("ident_counter"), 8);
}

// ---------------------------------------------------------------------------------------------
// Transponder: the mode knob and the switches, only drawn

TEST(TransponderPanel, TheModeKnobTurnsBetweenItsStopsSilently) {
  Cockpit k{tsp};
  const PIXPOINT down{20, 70}, up{60, 90};
  expect_knob(k, tsp, "transponder_mode_selector", 8, 2,
              {{down, 1}, {down, 0}, {down, 0}, {up, 1}, {up, 2}, {up, 3}, {up, 3}, {down, 2}});
}

TEST(TransponderPanel, EachSwitchClicksWhenItMovesAndIsDrawnWhereItStands) {
  expect_switches(tsp, 1,
                  {{"transponder_switch_1", {19, 0}, {43, 39}, 1, 2},
                   {"transponder_switch_2", {45, 0}, {69, 39}, 3, 4},
                   {"transponder_switch_3", {72, 59}, {96, 98}, 5, 6}});
}

// ---------------------------------------------------------------------------------------------
// The marker switch

constexpr PIXPOINT marker_1{90, 20}, marker_0{115, 20}, marker_2{150, 20};

TEST(MarkerSwitch, ThreePositionsEachDrawnAndClickedOnce) {
  Cockpit k{selcal};
  EXPECT_EQ(k.get("marker_audio_selector"), 1);
  EXPECT_TRUE(k.shown(selcal, 1));
  EXPECT_FALSE(k.shown(selcal, 2));
  EXPECT_FALSE(k.shown(selcal, 3));
  const std::pair<PIXPOINT, int> clicks[] = {{marker_1, 1}, {marker_0, 0}, {marker_0, 0}, {marker_2, 2}, {marker_1, 1}};
  const int shown_depth[] = {2, 1, 3};  // by position
  unsigned moves = 0;
  int before = 1;
  for (const auto& [p, position] : clicks) {
    SCOPED_TRACE(position);
    ASSERT_TRUE(k.click(selcal, p));
    moves += position != before ? 1 : 0;
    before = position;
    EXPECT_EQ(k.get("marker_audio_selector"), position);
    EXPECT_EQ(k.plays("CLICK"), moves);
    k.frames();
    for (int depth = 1; depth <= 3; ++depth) EXPECT_EQ(k.shown(selcal, depth), depth == shown_depth[position]);
  }
}

TEST(MarkerSwitch, TheResetButtonsDoNothing) {
  Cockpit k{selcal};
  k.set("bus_pp11_powered", 1);
  k.token(marker_audio_token, 1.0);
  k.frames();
  k.clear();
  for (const PIXPOINT p : {PIXPOINT{71, 36}, PIXPOINT{93, 58}, PIXPOINT{144, 36}, PIXPOINT{166, 58}}) {
    EXPECT_TRUE(k.click(selcal, p)) << "a hand";
  }
  k.frames();
  EXPECT_EQ(k.get("marker_audio_selector"), 1);
  EXPECT_EQ(k.plays("CLICK"), 0u);
  EXPECT_EQ(k.events(), Events{});
}

struct MarkerCase {
  const char* what;
  int position;
  int powered;
  double audio;  // token 0x371
  Events sent;
};

TEST(MarkerAudio, OnlyTheFirstPositionGivesTheHostsMarkerAudio) {
  const MarkerCase cases[] = {
      {"1, powered: on", 1, 1, 0.0, {{key_marker_audio, 1}}},
      {"1, powered, already on", 1, 1, 1.0, {}},
      {"1, powered, audio in between", 1, 1, 0.5, {{key_marker_audio, 1}}},
      {"1, unpowered: off", 1, 0, 1.0, {{key_marker_audio, 0}}},
      {"1, unpowered, already off", 1, 0, 0.0, {}},
      {"1, unpowered, in between: left alone", 1, 0, 0.5, {}},
      {"0: off", 0, 1, 1.0, {{key_marker_audio, 0}}},
      {"0, already off", 0, 1, 0.0, {}},
      {"0, unpowered: off", 0, 0, 1.0, {{key_marker_audio, 0}}},
      {"2: off, receiver on without audio", 2, 1, 1.0, {{key_marker_audio, 0}}},
      {"2, already off", 2, 1, 0.0, {}},
      {"2, unpowered", 2, 0, 1.0, {{key_marker_audio, 0}}},
  };
  for (const MarkerCase& c : cases) {
    SCOPED_TRACE(c.what);
    Cockpit k{selcal};
    k.set("marker_audio_selector", c.position);
    k.set("bus_pp11_powered", c.powered);
    k.token(marker_audio_token, c.audio);
    k.frames();
    EXPECT_EQ(k.events(), c.sent);
    k.clear();
    k.frames();
    EXPECT_EQ(k.events(), c.sent) << "again each frame the host has not answered";
  }
}

// ---------------------------------------------------------------------------------------------
// The weather radar box: the tilt knob is the master volume

constexpr PIXPOINT tilt_down{160, 40}, tilt_up{200, 40};

std::map<std::string_view, double> volume_fields(const Cockpit& k) {
  std::map<std::string_view, double> out;
  for (std::string_view name : host::cockpit_sound_names) out[name] = k.volume_field(name);
  return out;
}

// Every field moved by `offset` from where it started, and every sound given its field within
// the device's range.
void expect_volumes(const Cockpit& k, const std::map<std::string_view, double>& initial, int offset) {
  for (std::string_view name : host::cockpit_sound_names) {
    SCOPED_TRACE(name);
    const double field = initial.at(name) + offset;
    EXPECT_EQ(k.volume_field(name), field);
    ASSERT_TRUE(k.host().sound(name).loaded());
    EXPECT_EQ(k.applied_volume(name), std::clamp(field, -10000.0, 0.0));
  }
}

TEST(MasterVolume, SixteenStepsDownFromTheMiddle) {
  Cockpit k{radar};
  const auto initial = volume_fields(k);
  expect_volumes(k, initial, 0);
  for (int i = 1; i <= 16; ++i) {
    SCOPED_TRACE("click " + std::to_string(i));
    ASSERT_TRUE(k.click(radar, tilt_down));
    const int steps = std::min(i, 15);
    EXPECT_EQ(k.get("radar_tilt_knob"), -steps);
    expect_volumes(k, initial, -100 * steps);  // the 16th click changes nothing
  }
  k.frames();
  EXPECT_EQ(k.value(radar, 6), -15);
  EXPECT_EQ(k.plays("CLICK"), 0u) << "the knob turns silently";
}

// Up from the middle the fields go above 0 where they started within 15 dB of full volume; the
// sounds are given no more than full volume. Back down, every field is where it started.
TEST(MasterVolume, StepsUpLimitOnlyWhatTheSoundsAreGiven) {
  Cockpit k{radar};
  const auto initial = volume_fields(k);
  for (int i = 0; i < 16; ++i) k.click(radar, tilt_up);
  EXPECT_EQ(k.get("radar_tilt_knob"), 15);
  expect_volumes(k, initial, 1500);
  EXPECT_EQ(k.volume_field("KLAXONCONT"), 700);
  EXPECT_EQ(k.applied_volume("KLAXONCONT"), 0);
  EXPECT_EQ(k.applied_volume("CLICK"), -500);
  for (int i = 0; i < 30; ++i) k.click(radar, tilt_down);
  EXPECT_EQ(k.get("radar_tilt_knob"), -15);
  expect_volumes(k, initial, -1500);
  for (int i = 0; i < 15; ++i) k.click(radar, tilt_up);
  EXPECT_EQ(k.get("radar_tilt_knob"), 0);
  expect_volumes(k, initial, 0);
  k.frames();
  EXPECT_EQ(k.value(radar, 6), 0);
}

struct TiltCase {
  const char* what;
  int knob;
  PIXPOINT area;
  int knob_after;
  int volume_offset;
};

// A knob found beyond a stop is put back on it and the volumes stay; a step toward the middle
// moves the knob and the volumes as any other step.
TEST(MasterVolume, AKnobBeyondItsStop) {
  const TiltCase cases[] = {
      {"down at -15", -15, tilt_down, -15, 0},   {"down at -14", -14, tilt_down, -15, -100},
      {"down at -100", -100, tilt_down, -15, 0}, {"up at 15", 15, tilt_up, 15, 0},
      {"up at 14", 14, tilt_up, 15, 100},        {"up at 100", 100, tilt_up, 15, 0},
      {"up at -100", -100, tilt_up, -99, 100},   {"down at 100", 100, tilt_down, 99, -100},
  };
  for (const TiltCase& c : cases) {
    SCOPED_TRACE(c.what);
    Cockpit k{radar};
    const auto initial = volume_fields(k);
    k.set("radar_tilt_knob", c.knob);
    k.click(radar, c.area);
    EXPECT_EQ(k.get("radar_tilt_knob"), c.knob_after);
    expect_volumes(k, initial, c.volume_offset);
  }
}

// Without the sound bank the knob still moves the shared volumes, which the bank applies when
// it loads.
TEST(MasterVolume, WithoutSoundsTheVolumesStillMove) {
  Cockpit k({radar}, false);
  ASSERT_FALSE(k.host().sound("CLICK").loaded());
  const double click = k.volume_field("CLICK");
  k.click(radar, tilt_down);
  k.click(radar, tilt_down);
  EXPECT_EQ(k.volume_field("CLICK"), click - 200);
  EXPECT_EQ(k.get("radar_tilt_knob"), -2);
}

// A field the steps would take past its type's range stays at the end of it.
TEST(MasterVolume, AFieldNeverWrapsRound) {
  Cockpit k{radar};
  k.set("volume_click", -32700);
  k.set("volume_hi", 32700);
  k.click(radar, tilt_down);
  EXPECT_EQ(k.volume_field("CLICK"), -32768);
  EXPECT_EQ(k.applied_volume("CLICK"), -10000);
  k.click(radar, tilt_up);
  k.click(radar, tilt_up);
  EXPECT_EQ(k.volume_field("HI"), 32767);
  EXPECT_EQ(k.applied_volume("HI"), 0);
}

TEST(RadarBox, TheRangeKnobAndTheSwitchesAreOnlyDrawn) {
  Cockpit k{radar};
  const auto initial = volume_fields(k);
  const PIXPOINT down{30, 40}, up{70, 40};
  expect_knob(k, radar, "radar_range_knob", 5, 0, {{down, 0}, {up, 1}, {up, 2}, {up, 3}, {up, 4}, {up, 4}, {down, 3}});
  EXPECT_EQ(k.get("radar_tilt_knob"), 0);
  expect_volumes(k, initial, 0);

  expect_switches(radar, 0,
                  {{"radar_switch_a", {85, 59}, {114, 102}, 1, 2}, {"radar_switch_b", {124, 59}, {153, 102}, 3, 4}});
}

// ---------------------------------------------------------------------------------------------
// Radio load shedding

TEST(LoadShedding, TheSelectorAndItsPictures) {
  Cockpit k{delest};
  EXPECT_EQ(k.get("radio_load_shed_switch"), 1);
  EXPECT_TRUE(k.shown(delest, 1));
  EXPECT_FALSE(k.shown(delest, 2));
  struct Step {
    PIXPOINT at;
    int value;
    unsigned clicks;
  };
  const Step steps[] = {{{40, 20}, 1, 0}, {{70, 20}, 0, 1}, {{97, 55}, 0, 1}, {{67, 55}, 1, 2}};
  for (const Step& s : steps) {
    ASSERT_TRUE(k.click(delest, s.at));
    k.frames();
    EXPECT_EQ(k.get("radio_load_shed_switch"), s.value);
    EXPECT_EQ(k.plays("CLICK"), s.clicks);
    EXPECT_EQ(k.shown(delest, 1), s.value == 1);
    EXPECT_EQ(k.shown(delest, 2), s.value != 1);
  }
  k.set("radio_load_shed_switch", 2);  // any other value than 1 is radio side 2
  k.frames();
  EXPECT_FALSE(k.shown(delest, 1));
  EXPECT_TRUE(k.shown(delest, 2));
}

// On the safety batteries alone (generators off line, the commutator at normal) the battery
// panel sheds the radio side the selector does not keep.
TEST(LoadShedding, OnTheSafetyBatteryTheSelectedRadioSideKeepsPower) {
  Cockpit k({delest, "elec_bus_bat_vx"}, false);
  k.token(0x3c, 1.0);  // on the ground
  k.set("elec_master_selector", 2);
  k.set("battery_commutator", 1);
  k.frames(2);
  ASSERT_EQ(k.get("bus_bat_secu_powered"), 1);
  ASSERT_EQ(k.get("bus_generators_powered"), 0);
  EXPECT_EQ(k.get("bus_pp23_powered"), 1);
  EXPECT_EQ(k.get("bus_pp24_powered"), 0);
  k.click(delest, {70, 30});
  k.frames();
  EXPECT_EQ(k.get("bus_pp23_powered"), 0);
  EXPECT_EQ(k.get("bus_pp24_powered"), 1);
  k.click(delest, {40, 30});
  k.frames();
  EXPECT_EQ(k.get("bus_pp23_powered"), 1);
  EXPECT_EQ(k.get("bus_pp24_powered"), 0);
}

// ---------------------------------------------------------------------------------------------
// Passenger signs

constexpr PIXPOINT sign1_on{60, 45}, sign1_off{60, 75}, sign1_third{20, 80};
constexpr PIXPOINT sign2_on{80, 100}, sign2_off{50, 115};

struct SignCase {
  const char* what;
  const char* field;
  int from;
  PIXPOINT box;
  int powered;
  int to;
  unsigned clicks, hi, lo;
};

TEST(PassengerSigns, EachSwitchClicksAndChimesOnPP11) {
  constexpr const char* s1 = "passenger_sign_switch_1";
  constexpr const char* s2 = "passenger_sign_switch_2";
  const SignCase cases[] = {
      {"1: on", s1, 0, sign1_on, 1, 1, 1, 1, 0},
      {"1: on without PP.11", s1, 0, sign1_on, 0, 1, 1, 0, 0},
      {"1: off", s1, 1, sign1_off, 1, 0, 1, 1, 0},
      {"1: off without PP.11", s1, 1, sign1_off, 0, 0, 1, 0, 0},
      {"1: off already", s1, 0, sign1_off, 1, 0, 0, 0, 0},
      {"1: on already", s1, 1, sign1_on, 1, 1, 0, 0, 0},
      {"1: third position, a click only", s1, 0, sign1_third, 1, 2, 1, 0, 0},
      {"1: third position already", s1, 2, sign1_third, 1, 2, 0, 0, 0},
      {"1: from the third position off", s1, 2, sign1_off, 1, 0, 1, 1, 0},
      {"1: from the third position on", s1, 2, sign1_on, 1, 1, 1, 1, 0},
      {"2: on", s2, 0, sign2_on, 1, 1, 1, 0, 1},
      {"2: on without PP.11", s2, 0, sign2_on, 0, 1, 1, 0, 0},
      {"2: off", s2, 1, sign2_off, 1, 0, 1, 0, 1},
      {"2: off already", s2, 0, sign2_off, 1, 0, 0, 0, 0},
      {"2: on already", s2, 1, sign2_on, 1, 1, 0, 0, 0},
  };
  for (const SignCase& c : cases) {
    SCOPED_TRACE(c.what);
    Cockpit k{signs};
    k.set(c.field, c.from);
    k.set("bus_pp11_powered", c.powered);
    k.frames();
    ASSERT_TRUE(k.click(signs, c.box));
    EXPECT_EQ(k.get(c.field), c.to);
    EXPECT_EQ(k.plays("CLICK"), c.clicks);
    EXPECT_EQ(k.plays("HI"), c.hi);
    EXPECT_EQ(k.plays("LO"), c.lo);
    EXPECT_EQ(k.events(), Events{});
  }
}

TEST(PassengerSigns, ThePicturesFollowTheSwitches) {
  Cockpit k{signs};
  for (int depth = 1; depth <= 5; ++depth) EXPECT_FALSE(k.shown(signs, depth)) << "hidden at load";
  struct Case {
    int sign_1, sign_2;
    std::vector<int> shown;
  };
  const Case cases[] = {
      {0, 0, {2, 5}}, {1, 0, {1, 5}}, {2, 1, {3, 4}}, {0, 1, {2, 4}}, {7, 3, {5}},  // no position 7
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.sign_1) + " " + std::to_string(c.sign_2));
    k.set("passenger_sign_switch_1", c.sign_1);
    k.set("passenger_sign_switch_2", c.sign_2);
    k.frames();
    for (int depth = 1; depth <= 5; ++depth) {
      EXPECT_EQ(k.shown(signs, depth), std::count(c.shown.begin(), c.shown.end(), depth) == 1) << depth;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// The HF box

TEST(HfBox, AFixedPictureWithoutCallbackOrBox) {
  Cockpit k{hfbox};
  EXPECT_EQ(k.host().gauge(k.index(hfbox)).gauge_callback, nullptr);
  k.frames(3);
  EXPECT_EQ(k.value(hfbox, 1), 90);
  EXPECT_EQ(k.value(hfbox, 2), 90);
  for (int depth = 0; depth <= 4; ++depth) EXPECT_TRUE(k.shown(hfbox, depth));
  EXPECT_FALSE(k.click(hfbox, 70, 40));
  EXPECT_FALSE(k.click(hfbox, 210, 90));
  EXPECT_EQ(k.events(), Events{});
}

}  // namespace
