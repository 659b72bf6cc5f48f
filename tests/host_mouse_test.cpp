// Mouse events of the stand-in host: which box of the fixture's fx_buttons takes an event, with
// what flags and point, and the left button held over a box for several frames.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "host/host.h"
#include "tests/host_test_support.h"

namespace {

using host_test::Fixture;

enum class Input { left, right, move };

const char* name(Input input) {
  switch (input) {
    case Input::left: return "click";
    case Input::right: return "rclick";
    case Input::move: return "move";
  }
  return "?";
}

bool send(host::Host& h, int gauge, Input input, PIXPOINT point) {
  switch (input) {
    case Input::left: return h.click(gauge, point);
    case Input::right: return h.right_click(gauge, point);
    case Input::move: return h.move(gauge, point);
  }
  return false;
}

struct DispatchCase {
  Input input;
  PIXPOINT point;
  uint32_t box;  // 0: no box takes the event
  uint32_t flags;
};

void PrintTo(const DispatchCase& c, std::ostream* os) {
  *os << name(c.input) << " " << c.point.x << " " << c.point.y << " -> box " << c.box;
}

class HostMouseDispatch : public ::testing::TestWithParam<DispatchCase> {};

TEST_P(HostMouseDispatch, FirstChildBoxThatContainsThePointAndAcceptsTheEventTakesIt) {
  const DispatchCase& c = GetParam();
  Fixture f({}, false);
  f->run_frames(1);
  f.clear_events();
  const bool taken = send(*f, f.gauge("fx_buttons"), c.input, c.point);

  EXPECT_EQ(taken, c.box != 0);
  const std::vector<FixtureEvent> calls = f.events(FIXTURE_EVENT_MOUSE);
  if (c.box == 0) {
    EXPECT_TRUE(calls.empty()) << "box " << calls.front().code << " was called";
    EXPECT_TRUE(f->key_events().empty());
    EXPECT_TRUE(f->window_operations().empty());
  } else {
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].code, c.box);
    EXPECT_EQ(calls[0].flags, c.flags);
    EXPECT_EQ(calls[0].point.x, c.point.x);
    EXPECT_EQ(calls[0].point.y, c.point.y);
  }
  EXPECT_EQ(f->frame(), 1u);  // a mouse event runs no frame
}

INSTANTIATE_TEST_SUITE_P(Boxes, HostMouseDispatch,
                         ::testing::Values(
                             // containment: x <= X < x + width, y <= Y < y + height
                             DispatchCase{Input::left, {0, 0}, FIXTURE_BOX_LEFT, MOUSE_LEFTSINGLE},
                             DispatchCase{Input::left, {19, 19}, FIXTURE_BOX_LEFT, MOUSE_LEFTSINGLE},
                             DispatchCase{Input::left, {-1, 5}, 0, 0}, DispatchCase{Input::left, {5, -1}, 0, 0},
                             DispatchCase{Input::left, {20, 5}, 0, 0},  // the right-click box begins at x 20
                             DispatchCase{Input::left, {120, 5}, 0, 0},
                             // event kinds
                             DispatchCase{Input::right, {20, 5}, FIXTURE_BOX_RIGHT, MOUSE_RIGHTSINGLE},
                             DispatchCase{Input::right, {39, 19}, FIXTURE_BOX_RIGHT, MOUSE_RIGHTSINGLE},
                             DispatchCase{Input::right, {5, 5}, 0, 0}, DispatchCase{Input::move, {5, 5}, 0, 0},
                             DispatchCase{Input::move, {45, 5}, FIXTURE_BOX_MOVE, MOUSE_MOVE},
                             DispatchCase{Input::left, {45, 5}, 0, 0}, DispatchCase{Input::right, {45, 5}, 0, 0},
                             DispatchCase{Input::move, {65, 25}, FIXTURE_BOX_CLICK_MOVE, MOUSE_MOVE},
                             DispatchCase{Input::left, {65, 25}, FIXTURE_BOX_CLICK_MOVE, MOUSE_LEFTSINGLE},
                             DispatchCase{Input::right, {65, 25}, 0, 0},
                             // a repeating box takes a plain click with the click flag alone
                             DispatchCase{Input::left, {65, 5}, FIXTURE_BOX_REPEAT, MOUSE_LEFTSINGLE},
                             // overlapping boxes: the first in list order wins where both contain the point
                             DispatchCase{Input::left, {85, 5}, FIXTURE_BOX_OVERLAP_A, MOUSE_LEFTSINGLE},
                             DispatchCase{Input::left, {95, 5}, FIXTURE_BOX_OVERLAP_A, MOUSE_LEFTSINGLE},
                             DispatchCase{Input::left, {109, 19}, FIXTURE_BOX_OVERLAP_A, MOUSE_LEFTSINGLE},
                             DispatchCase{Input::left, {110, 5}, FIXTURE_BOX_OVERLAP_B, MOUSE_LEFTSINGLE},
                             DispatchCase{Input::left, {119, 19}, FIXTURE_BOX_OVERLAP_B, MOUSE_LEFTSINGLE},
                             // a box that does not accept the event is skipped for the next one on the same spot
                             DispatchCase{Input::right, {45, 25}, FIXTURE_BOX_RIGHT_UNDER, MOUSE_RIGHTSINGLE},
                             DispatchCase{Input::left, {45, 25}, FIXTURE_BOX_LEFT_UNDER, MOUSE_LEFTSINGLE},
                             DispatchCase{Input::move, {45, 25}, 0, 0},
                             // the parent record covers the whole gauge but is not a box
                             DispatchCase{Input::left, {150, 150}, 0, 0}, DispatchCase{Input::right, {150, 150}, 0, 0},
                             DispatchCase{Input::move, {150, 150}, 0, 0},
                             // a box that accepts left and right clicks
                             DispatchCase{Input::left, {25, 25}, FIXTURE_BOX_WINDOW_KEYS, MOUSE_LEFTSINGLE},
                             DispatchCase{Input::right, {25, 25}, FIXTURE_BOX_WINDOW_KEYS, MOUSE_RIGHTSINGLE},
                             DispatchCase{Input::move, {25, 25}, 0, 0}));

TEST(HostMouse, ClicksReachOnlyGaugesOnAnOpenWindow) {
  Fixture f("window main\ngauge fixture_probe 0 0\nwindow 10080\ngauge fx_buttons 0 0\n");
  const int buttons = f.gauge("fx_buttons");
  f->run_frames(1);
  for (Input input : {Input::left, Input::right, Input::move}) {
    SCOPED_TRACE(name(input));
    EXPECT_FALSE(send(*f, buttons, input, {5, 5}));
    EXPECT_FALSE(send(*f, buttons, input, {25, 5}));
    EXPECT_FALSE(send(*f, buttons, input, {45, 5}));
  }
  EXPECT_FALSE(f->hold(buttons, {65, 5}, 2));
  EXPECT_TRUE(f.events(FIXTURE_EVENT_MOUSE).empty());
  EXPECT_EQ(f.read("left_clicks"), 0.0);
  EXPECT_EQ(f->frame(), 3u);  // the hold ran its frames all the same

  f->open_window(FIXTURE_WINDOW);
  EXPECT_TRUE(f->click(buttons, {5, 5}));
  EXPECT_EQ(f.read("left_clicks"), 1.0);
}

TEST(HostMouse, GaugesWithoutBoxesOrNotPlacedTakeNoClick) {
  Fixture f("window main\ngauge fixture_probe 0 0\ngauge fx_nocallback 0 0\n");
  f->run_frames(1);
  EXPECT_FALSE(f->click(f.gauge("fx_nocallback"), {5, 5}));  // no mouse list at all
  EXPECT_FALSE(f->click(f.gauge("fx_movers"), {5, 5}));      // an empty one
  EXPECT_FALSE(f->click(f.gauge("fx_buttons"), {5, 5}));     // not placed
  EXPECT_TRUE(f.events(FIXTURE_EVENT_MOUSE).empty());
  EXPECT_EQ(f.read("left_clicks"), 0.0);
}

TEST(HostMouse, GaugePlacedTwiceTakesEachClickOnce) {
  Fixture f("window main\ngauge fx_buttons 0 0\ngauge fx_buttons 200 0\n");
  EXPECT_TRUE(f->click(f.gauge("fx_buttons"), {5, 5}));
  EXPECT_EQ(f.events(FIXTURE_EVENT_MOUSE).size(), 1u);
  EXPECT_EQ(f.read("left_clicks"), 1.0);
}

// ---------------------------------------------------------------------------------------------
// Hold

struct HoldCase {
  PIXPOINT point;
  int frames;
  uint32_t box;                 // 0: no box
  std::vector<uint32_t> flags;  // of each call, in order
};

void PrintTo(const HoldCase& c, std::ostream* os) {
  *os << "hold " << c.point.x << " " << c.point.y << " " << c.frames << " -> box " << c.box;
}

class HostHold : public ::testing::TestWithParam<HoldCase> {};

TEST_P(HostHold, CallsTheBoxBeforeEachFrameAndRunsTheFrames) {
  const HoldCase& c = GetParam();
  Fixture f({}, false);
  f->run_frames(2);
  f.clear_events();
  const bool taken = f->hold(f.gauge("fx_buttons"), c.point, c.frames);

  EXPECT_EQ(taken, c.box != 0);
  EXPECT_EQ(f->frame(), static_cast<uint64_t>(2 + c.frames));
  EXPECT_EQ(f.read("fixture_probe.services_6"), 2 + c.frames);
  const std::vector<FixtureEvent> calls = f.events(FIXTURE_EVENT_MOUSE);
  ASSERT_EQ(calls.size(), c.flags.size());
  for (size_t i = 0; i < calls.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(calls[i].code, c.box);
    EXPECT_EQ(calls[i].flags, c.flags[i]);
    EXPECT_EQ(calls[i].point.x, c.point.x);
    EXPECT_EQ(calls[i].point.y, c.point.y);
    EXPECT_EQ(calls[i].tick, 2.0 + static_cast<double>(i));  // before frame 3 + i
  }
  // Each call comes before the frame it precedes: its callbacks see the later tick.
  std::vector<double> update_ticks;
  for (const FixtureEvent& e : f.events(FIXTURE_EVENT_SERVICE)) {
    if (e.gauge == FIXTURE_GAUGE_PROBE) update_ticks.push_back(e.tick);
  }
  ASSERT_EQ(update_ticks.size(), static_cast<size_t>(c.frames));
  for (int n = 0; n < c.frames; ++n) EXPECT_EQ(update_ticks[static_cast<size_t>(n)], 3.0 + n);
}

constexpr uint32_t click = MOUSE_LEFTSINGLE;
constexpr uint32_t repeat = MOUSE_DOWN_REPEAT;

INSTANTIATE_TEST_SUITE_P(
    Boxes, HostHold,
    ::testing::Values(HoldCase{{65, 5}, 4, FIXTURE_BOX_REPEAT, {click, repeat, repeat, repeat}},
                      HoldCase{{79, 19}, 2, FIXTURE_BOX_REPEAT, {click, repeat}},
                      HoldCase{{60, 0}, 1, FIXTURE_BOX_REPEAT, {click}},
                      HoldCase{{5, 5}, 3, FIXTURE_BOX_LEFT, {click}},          // does not repeat
                      HoldCase{{65, 25}, 3, FIXTURE_BOX_CLICK_MOVE, {click}},  // click and move, no repeat
                      HoldCase{{150, 150}, 3, 0, {}},                          // no box
                      HoldCase{{25, 5}, 2, 0, {}}));                           // right-click box only

// The button pressed over a placement and let go later, as a pointer does: frames run in
// between on their own, and the held box repeats before each of them but the first.
struct PressCase {
  PIXPOINT point;
  int held_frames;                // frames run while the button is down
  uint32_t box;                   // 0: no box
  bool held;                      // the press holds the box
  std::vector<uint32_t> flags;    // of each call, in order, while held and after
};

void PrintTo(const PressCase& c, std::ostream* os) {
  *os << "press " << c.point.x << " " << c.point.y << ", " << c.held_frames << " frames -> box " << c.box;
}

class HostPress : public ::testing::TestWithParam<PressCase> {};

TEST_P(HostPress, RepeatsBeforeEachFrameUntilReleased) {
  const PressCase& c = GetParam();
  Fixture f({}, false);
  f->run_frames(2);
  f.clear_events();
  const size_t buttons = static_cast<size_t>(f->placement(f.gauge("fx_buttons")) - f->placements().data());
  EXPECT_EQ(f->press(buttons, c.point), c.box != 0);
  EXPECT_EQ(f->held_placement().has_value(), c.held);
  EXPECT_EQ(f->frame(), 2u);  // a press runs no frame
  f->run_frames(c.held_frames);
  f->release();
  EXPECT_FALSE(f->held_placement().has_value());
  f->run_frames(3);  // released: no call any more

  const std::vector<FixtureEvent> calls = f.events(FIXTURE_EVENT_MOUSE);
  ASSERT_EQ(calls.size(), c.flags.size());
  for (size_t i = 0; i < calls.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(calls[i].code, c.box);
    EXPECT_EQ(calls[i].flags, c.flags[i]);
    EXPECT_EQ(calls[i].point.x, c.point.x);
    EXPECT_EQ(calls[i].tick, 2.0 + static_cast<double>(i));  // before frame 3 + i
  }
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, HostPress,
    ::testing::Values(PressCase{{65, 5}, 4, FIXTURE_BOX_REPEAT, true, {click, repeat, repeat, repeat}},
                      PressCase{{65, 5}, 1, FIXTURE_BOX_REPEAT, true, {click}},
                      PressCase{{65, 5}, 0, FIXTURE_BOX_REPEAT, true, {click}},  // let go before a frame
                      PressCase{{5, 5}, 3, FIXTURE_BOX_LEFT, false, {click}},    // does not repeat
                      PressCase{{150, 150}, 3, 0, false, {}},                    // no box
                      PressCase{{25, 5}, 2, 0, false, {}}));                     // right-click box only

// The same run through hold() and through press, frames and release: the same calls.
TEST(HostMouse, HoldIsAPressHeldForItsFrames) {
  std::vector<std::vector<FixtureEvent>> runs;
  for (const bool by_press : {false, true}) {
    Fixture f({}, false);
    f->run_frames(1);
    f.clear_events();
    if (by_press) {
      f->press(static_cast<size_t>(f->placement(f.gauge("fx_buttons")) - f->placements().data()), {70, 10});
      f->run_frames(5);
      f->release();
    } else {
      f->hold(f.gauge("fx_buttons"), {70, 10}, 5);
    }
    runs.push_back(f.events(FIXTURE_EVENT_MOUSE));
  }
  ASSERT_EQ(runs[0].size(), 5u);
  ASSERT_EQ(runs[1].size(), runs[0].size());
  for (size_t i = 0; i < runs[0].size(); ++i) {
    EXPECT_EQ(runs[1][i].flags, runs[0][i].flags);
    EXPECT_EQ(runs[1][i].tick, runs[0][i].tick);
  }
}

TEST(HostMouse, PressAgainOrAClosedWindowEndsTheHold) {
  Fixture f("window main\ngauge fixture_probe 0 0\nwindow 10080\ngauge fx_buttons 0 0\n", false);
  f->run_frames(1);
  f->open_window(FIXTURE_WINDOW);
  const size_t buttons = 1;
  ASSERT_EQ(f->placements()[buttons].gauge, f.gauge("fx_buttons"));

  // A second press replaces the first: one box held at a time.
  ASSERT_TRUE(f->press(buttons, {65, 5}));
  f->run_frames(2);
  ASSERT_TRUE(f->press(buttons, {5, 5}));  // a box that does not repeat
  EXPECT_FALSE(f->held_placement().has_value());
  f.clear_events();
  f->run_frames(2);
  EXPECT_TRUE(f.events(FIXTURE_EVENT_MOUSE).empty());

  // The window closing under the held button takes the box away.
  ASSERT_TRUE(f->press(buttons, {65, 5}));
  f->run_frames(2);
  f->close_window(FIXTURE_WINDOW);
  f.clear_events();
  f->run_frames(3);
  EXPECT_TRUE(f.events(FIXTURE_EVENT_MOUSE).empty());
  EXPECT_FALSE(f->held_placement().has_value());
  f->open_window(FIXTURE_WINDOW);
  f->run_frames(2);
  EXPECT_TRUE(f.events(FIXTURE_EVENT_MOUSE).empty()) << "the hold does not come back with the window";
}

// A gauge placed on two windows: an event for a placement reaches the gauge only while that
// placement's window is open, whatever the other placement's window does.
TEST(HostMouse, EventsForAPlacementNeedItsOwnWindowOpen) {
  Fixture f("window main\ngauge fx_buttons 0 0\nwindow 10080\ngauge fx_buttons 0 0\n", false);
  f->run_frames(1);
  const size_t on_main = 0;
  const size_t on_window = 1;
  using Send = bool (host::Host::*)(size_t, PIXPOINT);
  const struct {
    const char* name;
    Send send;
    PIXPOINT point;
  } kinds[] = {{"click", &host::Host::click_placement, {5, 5}},
               {"rclick", &host::Host::right_click_placement, {25, 5}},
               {"move", &host::Host::move_placement, {45, 5}}};
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.name);
    f.clear_events();
    EXPECT_FALSE(((*f).*kind.send)(on_window, kind.point)) << "its window is closed";
    EXPECT_FALSE(((*f).*kind.send)(7, kind.point)) << "no such placement";
    EXPECT_TRUE(f.events(FIXTURE_EVENT_MOUSE).empty());
    EXPECT_TRUE(((*f).*kind.send)(on_main, kind.point));
    f->open_window(FIXTURE_WINDOW);
    EXPECT_TRUE(((*f).*kind.send)(on_window, kind.point));
    f->close_window(FIXTURE_WINDOW);
    EXPECT_EQ(f.events(FIXTURE_EVENT_MOUSE).size(), 2u);
  }
  EXPECT_FALSE(f->press(on_window, {65, 5}));
  EXPECT_FALSE(f->held_placement().has_value());
}

TEST(HostMouse, HeldButtonThatOpensAWindowLetsItsGaugesRunInTheHeldFrames) {
  Fixture f("window main\ngauge fx_buttons 0 0\nwindow 10080\ngauge fx_movers 0 0\n", false);
  EXPECT_TRUE(f->hold(f.gauge("fx_buttons"), {25, 25}, 3));  // key 0x103CB 10080, once
  ASSERT_NE(f->window(FIXTURE_WINDOW), nullptr);
  EXPECT_TRUE(f->window(FIXTURE_WINDOW)->open);
  // Sent before the first held frame, the event opened the window in that frame.
  EXPECT_EQ(f.read("fx_movers.services_6"), 3.0);
  EXPECT_EQ(f->key_events().size(), 1u);
}

}  // namespace
