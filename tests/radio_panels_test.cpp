// The radio panels through a freshly loaded module: the rolling digit drums, the tuning knobs
// and the key events they send, what the frequency windows show for the host's frequencies,
// the NAV audio and the ADF audio on their supply, and the COM transmit and receive selection.
// The aircraft model is off: each test holds the host's frequencies and switch states itself
// and counts the key events the panels send, as the host would receive them.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/host.h"
#include "radios/digit_drum.h"
#include "tests/cockpit.h"

namespace {

using tarnopel::radios::digit_drum;

// These names pick the gauges to load and also prefix the fields each panel keeps for itself, as
// in "radio_navcom1_vx.nav_frequency_word". Fields shared by the whole cockpit, such as
// "nav1_receiver_selector" or "bus_pp23_powered", are read and set without a prefix.
constexpr std::string_view navcom1 = "radio_navcom1_vx";
constexpr std::string_view navcom2 = "radio_navcom2_vx";
constexpr std::string_view adf1 = "radio_adf1_vx";
constexpr std::string_view adf2 = "radio_adf2_vx";

// The ADF frequencies reach the panels as the results of these expressions, in kilohertz, where
// the NAV and COM frequencies come by token. The tests set the result with set_calculator.
constexpr const char* adf1_frequency = "(A:Adf active frequency:1,Kilohertz)";
constexpr const char* adf2_frequency = "(A:Adf active frequency:2,Kilohertz)";

// The longest straight roll of a drum, eight characters at four updates each, and some more.
constexpr int settle_frames = 40;

using Events = std::vector<std::pair<uint32_t, int32_t>>;

// The shared cockpit (tests/cockpit.h), by default the four radio panels.
struct Cockpit : tarnopel_test::Cockpit {
  using tarnopel_test::Cockpit::Cockpit;
  // A test that needs a panel to be absent, or only one at work, passes its own list instead, as
  // OnlyTheSecondPanelSelects does.
  Cockpit() : tarnopel_test::Cockpit({navcom1, navcom2, adf1, adf2}) {}

  // The key events sent since the last clear, id and value, in order.
  Events events() const {
    Events out;
    for (const host::KeyEvent& e : host().key_events()) out.emplace_back(e.id, e.value);
    return out;
  }
  // Only those with one of the given ids.
  Events events(std::initializer_list<uint32_t> ids) const {
    Events out;
    for (const host::KeyEvent& e : host().key_events()) {
      // The outer loop runs over the events, so the result keeps the order of sending whatever the
      // order of the ids.
      for (uint32_t id : ids) {
        if (e.id == id) out.emplace_back(e.id, e.value);
      }
    }
    return out;
  }

  // A drum's position is value[1] of its element: whole when a character stands in the window,
  // with a fraction while it rolls between two.
  double drum(std::string_view gauge, int depth) const { return element(gauge, depth).value[1]; }

  // The characters the drums show, highest first, each read off its strip; a drum between two
  // characters shows '?'.
  struct Drum {
    int depth;
    // The character at each whole position, counted from 0. The first character is repeated at the
    // end, because a drum rolling forwards from its last character passes through that position
    // before it starts again at 0.
    std::string_view strip;
  };
  // The point goes in front of the drum whose index, counted from 0, is point_before_last: 3 puts
  // it after three drums, as in "117.95", and 4 after four, as in "0350.5".
  std::string window(std::string_view gauge, std::initializer_list<Drum> drums, size_t point_before_last) const {
    std::string text;
    size_t i = 0;
    for (const Drum& d : drums) {
      if (i++ == point_before_last) text += '.';
      const double p = drum(gauge, d.depth);
      const auto k = static_cast<size_t>(p);
      // Only a whole position inside the strip gives a character: 9.25 cuts to 9, which differs
      // from 9.25, and so shows '?'. Position 10 of an eleven character strip reads the repeated
      // 0.
      text += (p >= 0 && p == static_cast<double>(k) && k < d.strip.size()) ? d.strip[k] : '?';
    }
    return text;
  }
  // NAV: hundreds, tens, units (depths 11, 10, 9), tenths (8), hundredths (7).
  std::string nav_window(std::string_view gauge) const {
    // The hundredths drum has just two characters, so position 1 is its 5 and position 2 its
    // repeated 0.
    return window(gauge, {{11, digits}, {10, digits}, {9, digits}, {8, digits}, {7, "050"}}, 3);
  }
  // COM: depths 16 to 12, the hundredths strip reading 0 2 5 7.
  std::string com_window(std::string_view gauge) const {
    // Positions 0 to 3 read 0, 2, 5 and 7. The drums stop at the hundredths, so 136.975 is read as
    // "136.97".
    return window(gauge, {{16, digits}, {15, digits}, {14, digits}, {13, digits}, {12, "02570"}}, 3);
  }
  // ADF: thousands (depth 11), hundreds, tens, units (10, 9, 8), tenths (7).
  std::string adf_window(std::string_view gauge) const {
    return window(gauge, {{11, "010"}, {10, digits}, {9, digits}, {8, digits}, {7, digits}}, 4);
  }

  static constexpr std::string_view digits = "01234567890";
};

// ---------------------------------------------------------------------------------------------
// The digit drum rule

struct DrumStep {
  const char* what;
  // How many different characters the drum has, without the repeated first one; the last character
  // therefore stands at n - 1.
  int n;
  // The target comes first here and in the call to digit_drum, while DrumRoll lists the start
  // before the target.
  double target, position;
  double after;
};

TEST(DigitDrum, OneUpdateAtEachOfItsCases) {
  // The cases fix the rule for one update. Nearer than 0.2 to a whole target the drum snaps onto
  // it, otherwise it moves by 0.25. Wanting the last character while standing at 0, it jumps to
  // 0.1 below the repeated first: 9.9 for ten characters, 3.9 for four, 1.9 for two. Wanting 0
  // while at or beyond the last character, it goes on forwards and starts again at 0 after
  // position n.
  const DrumStep cases[] = {
      {"snaps onto a whole target from below", 10, 4, 3.85, 4},
      {"snaps onto a whole target from above", 10, 4, 4.15, 4},
      {"0.2 away is not near enough to snap", 10, 4, 3.8, 3.8},
      {"snaps onto 0 from just above", 10, 0, 0.15, 0},
      {"a position below 0 comes back to 0", 10, 0, -1.0, 0},
      {"rests on its target", 10, 7, 7, 7},
      {"climbs a quarter", 10, 4, 3.0, 3.25},
      {"descends a quarter", 10, 4, 5.0, 4.75},
      {"to the last character from the first: jumps before the repeated first", 10, 9, 0.0, 9.9},
      {"to the last character, from further on: climbs", 10, 9, 0.25, 0.5},
      {"from the jump, rolls back", 10, 9, 9.9, 9.65},
      {"to the first character from the last: rolls on forwards", 10, 0, 9.0, 9.25},
      {"through the repeated first character", 10, 0, 9.75, 10.0},
      {"past the repeated first character: starts again at 0", 10, 0, 10.0, 0.0},
      {"at the jump position with the first character wanted: 0", 10, 0, 9.9, 0.0},
      {"to the first character from the middle: rolls straight back", 10, 0, 8.0, 7.75},
      {"COM hundredths 7 to 0 rolls on", 4, 0, 3.0, 3.25},
      {"COM hundredths 0 to 7 jumps", 4, 3, 0.0, 3.9},
      {"NAV hundredths 0 to 5 jumps", 2, 1, 0.0, 1.9},
      {"NAV hundredths 5 to 0 rolls on", 2, 0, 1.0, 1.25},
      {"the hundreds drum: 1 is not its last character", 4, 1, 0.0, 0.25},
      {"a target with a fraction never snaps", 10, 3.05, 3.1, 3.1},
      {"a target with a fraction is approached", 10, 3.05, 2.75, 3.0},
      {"a last target with a fraction still jumps", 10, 9.0000001, 0.0, 9.9},
  };
  for (const DrumStep& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_DOUBLE_EQ(digit_drum(c.target, c.position, c.n), c.after);
  }
}

struct DrumRoll {
  const char* what;
  int n;
  // The position the drum starts from and the target it is given at every update.
  double from, to;
  std::vector<double> positions;  // after each update, until the drum rests on its target
};

TEST(DigitDrum, RollsBetweenCharacters) {
  // A jump roll ends by snapping: 9.9, 9.65, 9.4 and 9.15 are quarter steps, and 9.15 is only 0.15
  // from the 9, so the fifth update lands on it. The forward wrap also takes five, the last one
  // going from position 10 to 0.
  const DrumRoll cases[] = {
      {"one character up takes four updates", 10, 3, 4, {3.25, 3.5, 3.75, 4}},
      {"one character down takes four updates", 10, 4, 3, {3.75, 3.5, 3.25, 3}},
      {"9 to 0 rolls forwards through the wrap", 10, 9, 0, {9.25, 9.5, 9.75, 10, 0}},
      {"0 to 9 jumps to 9.9 and rolls back", 10, 0, 9, {9.9, 9.65, 9.4, 9.15, 9}},
      {"COM hundredths 7 to 0", 4, 3, 0, {3.25, 3.5, 3.75, 4, 0}},
      {"COM hundredths 0 to 7", 4, 0, 3, {3.9, 3.65, 3.4, 3.15, 3}},
      {"NAV hundredths 5 to 0", 2, 1, 0, {1.25, 1.5, 1.75, 2, 0}},
      {"ADF thousands 0 to 1", 2, 0, 1, {1.9, 1.65, 1.4, 1.15, 1}},
      {"the hundreds drum rolls up to its 1 at load", 4, 0, 1, {0.25, 0.5, 0.75, 1}},
  };
  for (const DrumRoll& c : cases) {
    SCOPED_TRACE(c.what);
    double p = c.from;
    for (double expected : c.positions) {
      // Each result is fed back as the next position, so rounding can add up over a roll such as
      // the one down from 9.9; hence the small tolerance below.
      p = digit_drum(c.to, p, c.n);
      EXPECT_NEAR(p, expected, 1e-12);
    }
    // One more update with the same target must return exactly the same position, or a resting
    // drum would creep.
    EXPECT_EQ(digit_drum(c.to, p, c.n), p) << "the drum rests";
  }
}

// Only a wanted 0 is reached by rolling forwards. From 9 to 1 the drum goes back over eight
// characters, at four quarter steps each, which makes the 32 updates, although going on through
// the 0 would be shorter.
TEST(DigitDrum, NineToOneRollsStraightBackThroughEveryDigit) {
  double p = 9;
  std::vector<double> passed;
  int updates = 0;
  // The limit of 100 ends the loop if the drum never reaches its target; the count of updates then
  // fails the test.
  while (p != 1.0 && updates < 100) {
    p = digit_drum(1, p, 10);
    ++updates;
    // Quarters are exact in binary, so comparing with the truncated position finds each whole
    // digit without a tolerance.
    if (p == static_cast<int>(p)) passed.push_back(p);
  }
  EXPECT_EQ(updates, 32);
  EXPECT_EQ(passed, (std::vector<double>{8, 7, 6, 5, 4, 3, 2, 1}));
}

// ---------------------------------------------------------------------------------------------
// NAV/COM panels: the tuning knobs

// A tuning box sends its one event at once on the click, value 0, and one a frame while held.
void expect_tuning_box(Cockpit& k, std::string_view gauge, PIXPOINT p, uint32_t event) {
  // A frame first, then the clear, so that anything the panel sends by itself on being drawn is
  // not counted with the click.
  k.frames();
  k.clear();
  ASSERT_TRUE(k.click(gauge, p));
  // The whole list is compared, so a second event sent along with the right one fails too.
  EXPECT_EQ(k.events(), (Events{{event, 0}}));
  k.clear();
  k.host().hold(k.index(gauge), p, 5);
  // Holding draws frames, and in those a panel may send events of its own, such as the second
  // panel's COM selection. Only the box's event is counted here.
  EXPECT_EQ(k.keys(event), 5) << "one a frame while held";
}

struct TuningBox {
  std::string_view gauge;
  // The corner of the box with the smallest x and y; the tests work out the opposite corner from
  // it.
  PIXPOINT at;
  uint32_t event;
};

// Each box sends its one event at once, value 0, and again on every repeat while held; without
// power on the panel or its radio set (as at load) as well.
TEST(NavComTuning, EachKnobSendsItsEventAtOnceAndWhileHeld) {
  // The ids of the second panel cannot be worked out from the first panel's by an offset: its
  // boxes at x 179 send 0x10388 and 0x10386, so each is written out.
  const TuningBox cases[] = {
      {navcom1, {150, 13}, 0x10065},  {navcom1, {150, 41}, 0x10064},  {navcom1, {179, 13}, 0x10067},
      {navcom1, {179, 41}, 0x10066},  {navcom1, {150, 77}, 0x10069},  {navcom1, {150, 105}, 0x10068},
      {navcom1, {179, 77}, 0x1006b},  {navcom1, {179, 105}, 0x1006a}, {navcom2, {150, 13}, 0x10385},
      {navcom2, {150, 41}, 0x10384},  {navcom2, {179, 13}, 0x10388},  {navcom2, {179, 41}, 0x10386},
      {navcom2, {150, 77}, 0x1006d},  {navcom2, {150, 105}, 0x1006c}, {navcom2, {179, 77}, 0x1006f},
      {navcom2, {179, 105}, 0x1006e},
  };
  for (const TuningBox& c : cases) {
    // The far corner is the last point before the neighbouring box: 13 + 27 = 40 with the next box
    // starting at y 41, and 150 + 28 = 178 with the next at x 179. A box one pixel too large or
    // too small shows up here.
    for (const PIXPOINT p : {c.at, PIXPOINT{c.at.x + 28, c.at.y + 27}}) {  // both corners of the box
      SCOPED_TRACE(std::string(c.gauge) + " at " + std::to_string(p.x) + "," + std::to_string(p.y));
      Cockpit k{c.gauge};
      expect_tuning_box(k, c.gauge, p, c.event);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// NAV/COM panels: the windows

struct NavComWindow {
  const char* what;
  // The words hold one decimal digit in each four bits, without the leading 1: 0x1795 is 117.95
  // and 0x3697 is 136.97. In the last place the NAV drum knows only 5, and the COM drum 2, 5 and
  // 7; another digit shows 0, so 0x1799 reads "117.90".
  double nav_word, com_word;
  const char *nav, *com;
};

TEST(NavComWindows, ShowTheHostsActiveFrequencies) {
  const NavComWindow cases[] = {
      {"the NAV band's top, 117.95", 0x1795, 0x1800, "117.95", "118.00"},
      {"the NAV band's bottom, 108.00", 0x0800, 0x1802, "108.00", "118.02"},
      {"108.50, COM 121.55", 0x0850, 0x2155, "108.50", "121.55"},
      {"COM 127.375", 0x1705, 0x2737, "117.05", "127.37"},
      {"the COM band's top, 136.975", 0x1100, 0x3697, "111.00", "136.97"},
      {"other low digits show 0", 0x0803, 0x1803, "108.00", "118.00"},
      {"a low 9 shows 0", 0x1799, 0x1859, "117.90", "118.50"},
  };
  for (const NavComWindow& c : cases) {
    // The expected windows are the same with and without power, since the drums follow the host's
    // frequency either way.
    for (const bool powered : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (powered ? ", powered" : ", unpowered"));
      Cockpit k;
      if (powered) {
        k.click(navcom1, 20, 50);
        k.click(navcom2, 20, 50);
        k.set("bus_pp23_powered", 1);
        k.set("bus_pp24_powered", 1);
      }
      // Radio set 1 tuned as the case says, radio set 2 on other frequencies.
      k.token(0x18, c.nav_word);
      k.token(0x17, c.com_word);
      // 111.30 and 132.07 occur in none of the cases, so a panel reading the other set's receivers
      // would show a wrong window.
      k.token(0x1b, 0x1130);
      k.token(0x366, 0x3207);
      k.frames(settle_frames);
      EXPECT_EQ(k.nav_window(navcom1), c.nav);
      EXPECT_EQ(k.com_window(navcom1), c.com);
      EXPECT_EQ(k.nav_window(navcom2), "111.30");
      EXPECT_EQ(k.com_window(navcom2), "132.07");
      // The panel keeps the host's word as it came, including a low digit that its drum shows as
      // 0.
      EXPECT_EQ(k.get("radio_navcom1_vx.nav_frequency_word"), c.nav_word);
      EXPECT_EQ(k.get("radio_navcom1_vx.com_frequency_word"), c.com_word);

      // And the other way round: each panel reads its own receivers only.
      k.token(0x18, 0x1130);
      k.token(0x17, 0x3207);
      k.token(0x1b, c.nav_word);
      k.token(0x366, c.com_word);
      k.frames(settle_frames);
      EXPECT_EQ(k.nav_window(navcom2), c.nav);
      EXPECT_EQ(k.com_window(navcom2), c.com);
      EXPECT_EQ(k.nav_window(navcom1), "111.30");
      EXPECT_EQ(k.com_window(navcom1), "132.07");
    }
  }
}

// The drums roll from the first frame, one update each drawn frame.
TEST(NavComWindows, DrumsRollFrameByFrame) {
  // All drums start at 0 here. The tenths and hundredths are wanted at their last character and so
  // jump, while the hundreds drum has four characters, its 1 is not the last, and it climbs.
  Cockpit k{navcom1};
  k.token(0x18, 0x1795);
  k.frames();
  EXPECT_EQ(k.drum(navcom1, 11), 0.25) << "the hundreds roll up from 0 to their 1";
  EXPECT_EQ(k.drum(navcom1, 8), 9.9) << "the tenths jump toward their 9";
  EXPECT_EQ(k.drum(navcom1, 7), 1.9) << "the hundredths jump toward their 5";
  EXPECT_EQ(k.drum(navcom1, 9), 0.25) << "the units climb toward their 7";
  // The longest of these rolls is the units' from 0 to 7, 28 updates in all.
  k.frames(settle_frames);
  // The rolls checked below start from a resting 9 and 5, so the test stops here if the drums are
  // not there yet.
  ASSERT_EQ(k.nav_window(navcom1), "117.95");

  // The host steps 117.95 to 117.00: the tenths roll on through their repeated 0, and the
  // hundredths through theirs.
  k.token(0x18, 0x1700);
  std::vector<double> tenths, hundredths;
  for (int i = 0; i < 5; ++i) {
    k.frames();
    tenths.push_back(k.drum(navcom1, 8));
    hundredths.push_back(k.drum(navcom1, 7));
  }
  EXPECT_EQ(tenths, (std::vector<double>{9.25, 9.5, 9.75, 10, 0}));
  EXPECT_EQ(hundredths, (std::vector<double>{1.25, 1.5, 1.75, 2, 0}));
  // The other drums have the same targets as before, so the window is complete as soon as the
  // tenths and hundredths rest after the fifth frame.
  EXPECT_EQ(k.nav_window(navcom1), "117.00");
}

// ---------------------------------------------------------------------------------------------
// NAV/COM panels: the power switch and the NAV audio

struct NavAudioSide {
  std::string_view gauge;
  const char* supply;
  // The token tells the panel whether the host's NAV audio is on; the two event ids switch it on
  // and off.
  uint32_t audio_token, on, off;
};

struct NavAudioCase {
  const char* what;
  int power_switch;  // 0 off, 1 on
  int supplied;
  // The audio state the host reports, held still during the test because nothing answers the
  // events.
  double audio;
  int on_keys, off_keys;
};

TEST(NavComPower, TheSwitchGivesTheNavAudioOnItsRadioSupply) {
  const NavAudioSide sides[] = {
      {navcom1, "bus_pp23_powered", 0x36d, 0x1012d, 0x10128},
      {navcom2, "bus_pp24_powered", 0x36e, 0x1012e, 0x10129},
  };
  // An event goes out only while the reported audio differs from the wanted state. With the switch
  // on and the radio supplied, 0.5 does not count as on and the event is sent; at 1.0 nothing is.
  // The switch off, or no supply, wants the audio off.
  const NavAudioCase cases[] = {
      {"on and supplied: audio on", 1, 1, 0.0, 1, 0},
      {"on and supplied, audio already on", 1, 1, 1.0, 0, 0},
      {"on and supplied, audio in between", 1, 1, 0.5, 1, 0},
      {"on without supply: audio off", 1, 0, 1.0, 0, 1},
      {"on without supply, audio already off", 1, 0, 0.0, 0, 0},
      {"off: audio off", 0, 1, 1.0, 0, 1},
      {"off, audio off already", 0, 1, 0.0, 0, 0},
      {"off, unsupplied", 0, 0, 1.0, 0, 1},
  };
  for (const NavAudioSide& side : sides) {
    for (const NavAudioCase& c : cases) {
      SCOPED_TRACE(std::string(side.gauge) + ": " + c.what);
      Cockpit k;
      k.frames();
      // The box's upper part, y 20, turns the switch off and the lower part, y 50, turns it on.
      k.click(side.gauge, 20, c.power_switch == 1 ? 50 : 20);
      EXPECT_EQ(k.get(std::string(side.gauge) + ".navcom_power_switch"), c.power_switch);
      k.set(side.supply, c.supplied);
      k.token(side.audio_token, c.audio);
      // Events from the first frame and the click are dropped, so the counts below are those of
      // exactly one frame.
      k.clear();
      k.frames();
      EXPECT_EQ(k.keys(side.on), c.on_keys);
      EXPECT_EQ(k.keys(side.off), c.off_keys);
      EXPECT_EQ(k.shown(side.gauge, 3), c.power_switch == 0) << "off image";
      EXPECT_EQ(k.shown(side.gauge, 4), c.power_switch == 1) << "on image";
      // The other panel's audio is left alone.
      const NavAudioSide& other = side.gauge == navcom1 ? sides[1] : sides[0];
      // The other panel is loaded too and its switch still stands off as at load, so an event from
      // it would mean it had followed this panel's switch or supply.
      EXPECT_EQ(k.keys(other.on) + k.keys(other.off), 0);
    }
  }
}

TEST(NavComPower, AtLoadTheSwitchesAreOffAndTheSelectorsOn) {
  Cockpit k;
  EXPECT_TRUE(k.shown(navcom1, 3));
  EXPECT_FALSE(k.shown(navcom1, 4));
  EXPECT_EQ(k.get("radio_navcom1_vx.navcom_power_switch"), 0);
  EXPECT_EQ(k.get("radio_navcom2_vx.navcom_power_switch"), 0);
  EXPECT_EQ(k.get("nav1_receiver_selector"), 3);
  EXPECT_EQ(k.get("nav2_receiver_selector"), 3);
  EXPECT_EQ(k.get("com1_audio_selector"), 1);
  EXPECT_EQ(k.get("com2_audio_selector"), 1);
  k.frames();
  // The NAV selector's 3 counts as on and is drawn where the mouse's on (2) is.
  const double angle_at_load = k.element(navcom1, 1).needle_angle;
  // The right half of the selector sets 2 and the left half turns it off. The needle is compared
  // only after a frame, which is what draws the new position.
  k.click(navcom1, 80, 100);
  k.frames();
  EXPECT_EQ(k.get("nav1_receiver_selector"), 2);
  EXPECT_DOUBLE_EQ(k.element(navcom1, 1).needle_angle, angle_at_load);
  k.click(navcom1, 50, 100);
  k.frames();
  // This shows that the needle does move, without which the equal angles above would prove little.
  EXPECT_NE(k.element(navcom1, 1).needle_angle, angle_at_load);
}

// ---------------------------------------------------------------------------------------------
// The COM transmit and receive selection (the second panel's frame)

struct ComCase {
  const char* what;
  int com1, com2;  // audio selectors
  // Whether "bus_pp24_powered" is set, the supply of the second radio set.
  int radio_set_2;
  // What the host reports as its present selection; an event is sent only where this differs from
  // what the selectors ask for.
  double receive_all, com1_transmit, com2_transmit;
  Events sent;
};

TEST(ComSelection, TheAudioSelectorsChooseTransmitAndReceive) {
  constexpr uint32_t receive_all = 0x103a1, com1 = 0x1039f, com2 = 0x103a0;
  // One and the same receive_all event, value 0, goes out to turn receive-all on and to turn it
  // off, so it may be sent only when the reported state is the wrong one. It comes before the
  // transmit event. With both selectors on, the transmit choice is left as it is; COM 2 is chosen
  // only alone and powered, and COM 1 otherwise.
  const ComCase cases[] = {
      {"both: receive-all on", 1, 1, 1, 0.0, 1.0, 0.0, {{receive_all, 0}}},
      {"both, receive-all already on", 1, 1, 0, 1.0, 0.0, 0.0, {}},
      {"both, unpowered: receive-all on all the same", 1, 1, 0, 0.0, 0.0, 1.0, {{receive_all, 0}}},
      {"COM 2 alone, set 2 powered", 0, 1, 1, 1.0, 1.0, 0.0, {{receive_all, 0}, {com2, 0}}},
      {"COM 2 alone, already transmitting", 0, 1, 1, 0.0, 0.0, 1.0, {}},
      {"COM 2 alone, set 2 unpowered: COM 1", 0, 1, 0, 0.0, 0.0, 1.0, {{com1, 0}}},
      {"COM 1 alone", 1, 0, 1, 1.0, 0.0, 1.0, {{receive_all, 0}, {com1, 0}}},
      {"COM 1 alone, already transmitting", 1, 0, 1, 0.0, 1.0, 0.0, {}},
      {"neither: COM 1 and receive-all off", 0, 0, 1, 1.0, 0.0, 0.0, {{receive_all, 0}, {com1, 0}}},
  };
  for (const ComCase& c : cases) {
    SCOPED_TRACE(c.what);
    Cockpit k;
    k.frames();
    k.set("com1_audio_selector", c.com1);
    k.set("com2_audio_selector", c.com2);
    k.set("bus_pp24_powered", c.radio_set_2);
    k.token(0x36c, c.receive_all);
    k.token(0x36a, c.com1_transmit);
    k.token(0x36b, c.com2_transmit);
    k.clear();
    k.frames();
    // Only the selection events are compared, in their order; the NAV and ADF audio events of the
    // other panels are left out.
    EXPECT_EQ(k.events({receive_all, com1, com2}), c.sent);
  }
}

// With both selectors off and receive-all on, the second panel would send two events, as the last
// case above shows. Without it, the panels loaded here must send none.
TEST(ComSelection, OnlyTheSecondPanelSelects) {
  Cockpit k{navcom1, adf1, adf2};
  k.set("com1_audio_selector", 0);
  k.set("com2_audio_selector", 0);
  k.token(0x36c, 1.0);
  k.frames(3);
  EXPECT_EQ(k.events({0x103a1, 0x1039f, 0x103a0}), Events{});
}

// ---------------------------------------------------------------------------------------------
// ADF panels: the knobs

struct AdfBox {
  // The corner of the box with the smallest x and y; the opposite one is 28 to the right and 46
  // down, just short of the neighbour: 31 + 28 = 59, and the next box starts at 60.
  PIXPOINT at;
  uint32_t adf1_event, adf2_event;
};

TEST(AdfTuning, EachKnobSendsItsEventAtOnceAndWhileHeld) {
  const AdfBox whole[] = {
      {{60, 68}, 0x10070, 0x103f0},   {{31, 68}, 0x10082, 0x103f4},   // hundreds up, down
      {{120, 112}, 0x10071, 0x103f1}, {{91, 112}, 0x10083, 0x103f5},  // tens
      {{181, 68}, 0x10072, 0x103f2},  {{152, 68}, 0x10084, 0x103f6},  // units
  };
  // Only the right knob changes with the mode: its two boxes at x 181 and 152 send tenths events
  // in place of units. The hundreds and tens boxes send the same as before.
  const AdfBox tenths[] = {
      {{60, 68}, 0x10070, 0x103f0},  {{31, 68}, 0x10082, 0x103f4},  {{120, 112}, 0x10071, 0x103f1},
      {{91, 112}, 0x10083, 0x103f5}, {{181, 68}, 0x1039e, 0x103fa}, {{152, 68}, 0x1039d, 0x103fb},
  };
  for (const std::string_view gauge : {adf1, adf2}) {
    for (const int mode : {0, 1}) {
      for (const AdfBox& c : mode == 0 ? std::span<const AdfBox>(whole) : std::span<const AdfBox>(tenths)) {
        const uint32_t event = gauge == adf1 ? c.adf1_event : c.adf2_event;
        SCOPED_TRACE(std::string(gauge) + " tenths mode " + std::to_string(mode) + " at " + std::to_string(c.at.x) +
                     "," + std::to_string(c.at.y));
        // A fresh cockpit for each box, so that the tenths button is pressed at most once and the
        // mode is known.
        Cockpit k{gauge};
        if (mode == 1) k.click(gauge, 130, 20);  // the tenths button
        EXPECT_EQ(k.get(std::string(gauge) + ".adf_tenths_mode"), mode);
        expect_tuning_box(k, gauge, c.at, event);
        expect_tuning_box(k, gauge, {c.at.x + 28, c.at.y + 46}, event);
      }
    }
  }
}

// The function selector, the loop knob, the tenths button and the switches tell the host
// nothing.
TEST(AdfTuning, TheOtherBoxesSendNoEvent) {
  for (const std::string_view gauge : {adf1, adf2}) {
    SCOPED_TRACE(gauge);
    Cockpit k{gauge};
    k.frames();
    k.clear();
    for (const PIXPOINT p : {PIXPOINT{130, 20}, PIXPOINT{30, 150}, PIXPOINT{60, 150}, PIXPOINT{170, 150},
                             PIXPOINT{200, 150}, PIXPOINT{20, 10}, PIXPOINT{200, 10}}) {
      EXPECT_TRUE(k.click(gauge, p));
    }
    // The hold draws frames as well, so the empty list below also covers what the panel would send
    // by itself.
    k.host().hold(k.index(gauge), {60, 150}, 3);
    EXPECT_EQ(k.events(), Events{});
  }
}

TEST(AdfTuning, TheTenthsButtonTogglesTheRightKnob) {
  Cockpit k{adf1};
  // The two clicks are at different ends of the button's box, so both its size and the toggling
  // back are checked.
  k.click(adf1, 122, 11);
  k.click(adf1, 163, 47);
  EXPECT_EQ(k.get("radio_adf1_vx.adf_tenths_mode"), 0) << "pressed twice: whole kilohertz";
  k.clear();
  k.click(adf1, 181, 68);
  EXPECT_EQ(k.events(), (Events{{0x10072, 0}}));
  EXPECT_EQ(k.get("radio_adf2_vx.adf_tenths_mode"), 0) << "the other panel's knob is its own";
  k.click(adf1, 140, 30);
  EXPECT_EQ(k.get("radio_adf1_vx.adf_tenths_mode"), 1);
  EXPECT_EQ(k.get("radio_adf2_vx.adf_tenths_mode"), 0);
}

// ---------------------------------------------------------------------------------------------
// ADF panels: the windows

struct AdfWindow {
  const char* what;
  double khz;
  const char* shown;
};

TEST(AdfWindows, ShowTheHostsActiveFrequency) {
  // All these frequencies end in .0 or .5, which a double holds exactly, so the tenths target is
  // whole and the drum snaps onto it.
  const AdfWindow cases[] = {
      {"350.5", 350.5, "0350.5"},
      {"1750.0", 1750.0, "1750.0"},
      {"999.5", 999.5, "0999.5"},
      {"the band's bottom, 190.0", 190.0, "0190.0"},
      {"the band's top, 1799.5", 1799.5, "1799.5"},
      {"1000.0", 1000.0, "1000.0"},
      {"0", 0.0, "0000.0"},
  };
  for (const AdfWindow& c : cases) {
    for (const bool powered : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (powered ? ", powered" : ", unpowered"));
      Cockpit k;
      k.set("bus_pp23_powered", powered ? 1 : 0);
      k.set("bus_pp24_powered", powered ? 1 : 0);
      k.host().set_calculator(adf1_frequency, c.khz);
      // The other receiver is held on 425.0, which is none of the cases, so a panel reading the
      // wrong one is noticed.
      k.host().set_calculator(adf2_frequency, 425.0);
      k.frames(settle_frames);
      EXPECT_EQ(k.adf_window(adf1), c.shown);
      EXPECT_EQ(k.adf_window(adf2), "0425.0");
      EXPECT_EQ(k.get("radio_adf1_vx.adf_frequency_khz"), c.khz);

      k.host().set_calculator(adf1_frequency, 425.0);
      k.host().set_calculator(adf2_frequency, c.khz);
      k.frames(settle_frames);
      EXPECT_EQ(k.adf_window(adf2), c.shown);
      EXPECT_EQ(k.adf_window(adf1), "0425.0");
    }
  }
}

// A tenth the host's arithmetic leaves a fraction on: the drum rests within 0.2 of it without
// snapping, where its quarter steps stop.
TEST(AdfWindows, ATenthWithAFractionRestsNearIt) {
  Cockpit k{adf1};
  // 350.3 has no exact binary form, so the tenths target comes out slightly off 3. From 0 the drum
  // climbs twelve quarters to exactly 3.0 and stays there.
  k.host().set_calculator(adf1_frequency, 350.3);
  k.frames(settle_frames);
  EXPECT_NE(k.get("radio_adf1_vx.adf_tenths_target"), 3.0);
  EXPECT_NEAR(k.get("radio_adf1_vx.adf_tenths_target"), 3.0, 1e-9);
  EXPECT_EQ(k.drum(adf1, 7), 3.0);

  k.host().set_calculator(adf1_frequency, 1799.9);  // 8.99999...: from 3 it climbs onto 9.0
  k.frames(settle_frames);
  EXPECT_EQ(k.drum(adf1, 7), 9.0);
  // This brings the tenths drum to rest on 0, the only position from which it jumps. The next roll
  // then goes 9.9, 9.65, 9.4, 9.15 and stops, 0.15 from a target that is not whole and so gets no
  // snap.
  k.host().set_calculator(adf1_frequency, 1799.0);
  k.frames(settle_frames);
  k.host().set_calculator(adf1_frequency, 1799.9);  // from 0 it jumps and comes back to 9.15
  k.frames(settle_frames);
  EXPECT_NEAR(k.drum(adf1, 7), 9.15, 1e-9);
}

TEST(AdfWindows, From999Point5To1000TheDrumsRollOn) {
  Cockpit k{adf1};
  k.host().set_calculator(adf1_frequency, 999.5);
  k.frames(settle_frames);
  ASSERT_EQ(k.adf_window(adf1), "0999.5");
  k.host().set_calculator(adf1_frequency, 1000.0);
  std::vector<double> thousands, hundreds;
  // Five frames are enough for both drums. The thousands drum has only 0 and 1, so its 1 is the
  // last character and it jumps to 1.9, while the hundreds roll on from 9 through the repeated 0.
  for (int i = 0; i < 5; ++i) {
    k.frames();
    thousands.push_back(k.drum(adf1, 11));
    hundreds.push_back(k.drum(adf1, 10));
  }
  EXPECT_EQ(thousands, (std::vector<double>{1.9, 1.65, 1.4, 1.15, 1}));
  EXPECT_EQ(hundreds, (std::vector<double>{9.25, 9.5, 9.75, 10, 0}));
  // The tenths still have to roll back from 5 to 0, twenty updates, so the whole window is read
  // only after more frames.
  k.frames(settle_frames);
  EXPECT_EQ(k.adf_window(adf1), "1000.0");
}

// A host frequency outside what the whole kilohertz can hold saturates: nothing wraps round.
TEST(AdfWindows, ANegativeFrequencyKeepsTheWholeKilohertzAtZero) {
  Cockpit k{adf1};
  k.host().set_calculator(adf1_frequency, -5.0);
  // One frame is enough, since the fields hold the targets and not the positions of the drums.
  k.frames();
  EXPECT_EQ(k.get("radio_adf1_vx.adf_frequency_whole_khz"), 0);
  EXPECT_EQ(k.get("radio_adf1_vx.adf_hundreds_target"), 0);
  EXPECT_EQ(k.get("radio_adf1_vx.adf_thousands_target"), 0);
}

// ---------------------------------------------------------------------------------------------
// ADF panels: the audio of the first one

struct AdfAudioCase {
  const char* what;
  int left_switch;  // 1 up, 0 down
  // Whether "bus_pp23_powered" is set, the supply the first panel's audio depends on.
  int side_1;
  double audio;
  Events sent;
};

TEST(AdfAudio, TheLeftSwitchDownGivesTheAudioOnRadioSide1) {
  constexpr uint32_t off = 0x1012c, on = 0x10131;
  // As with the NAV audio, an event goes out only when the reported state is not the wanted one,
  // and the audio is wanted only with the switch down and the supply present.
  const AdfAudioCase cases[] = {
      {"up: audio off", 1, 1, 1.0, {{off, 0}}},
      {"up, audio already off", 1, 1, 0.0, {}},
      {"down and powered: audio on", 0, 1, 0.0, {{on, 0}}},
      {"down and powered, audio already on", 0, 1, 1.0, {}},
      {"down without power: audio off", 0, 0, 1.0, {{off, 0}}},
      {"down without power, audio already off", 0, 0, 0.0, {}},
  };
  for (const AdfAudioCase& c : cases) {
    SCOPED_TRACE(c.what);
    Cockpit k;
    k.frames();
    k.click(adf1, 20, c.left_switch == 1 ? 10 : 30);
    // The second panel's switch is put the same way as the first's. If it switched the audio too,
    // the exact list below would hold the event twice.
    k.click(adf2, 20, c.left_switch == 1 ? 10 : 30);
    k.set("bus_pp23_powered", c.side_1);
    k.token(0x370, c.audio);
    k.clear();
    k.frames();
    EXPECT_EQ(k.events({off, on}), c.sent) << "the second panel switches no audio";
    EXPECT_EQ(k.shown(adf1, 1), c.left_switch == 1);
    EXPECT_EQ(k.shown(adf1, 2), c.left_switch == 0);
    // The second panel still draws its own switch, up at depth 1 and down at depth 2, though it
    // sends nothing for it.
    EXPECT_EQ(k.shown(adf2, 1), c.left_switch == 1);
    EXPECT_EQ(k.shown(adf2, 2), c.left_switch == 0);
  }
}

}  // namespace
