// The stand-in host on the fixture module: loading, the gauges' services, the frame, key events,
// the aircraft model and panel windows.

#include "host/host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/host_test_support.h"

namespace {

using host_test::Fixture;
using host_test::probe_record;

// Placement order: probe, dials, buttons, dials again (main window), movers (window 10080,
// closed at start).
constexpr std::string_view two_windows = R"(# the fixture on two windows
window main "Main panel"
gauge fixture_probe 0 0
gauge fx_dials 10 0
gauge fx_buttons 20 0
gauge fx_dials 30 0

window 10080 "Electrical panel"
gauge fx_movers 0 0
)";
// The order expected from one frame while window 10080 is closed. FIXTURE_GAUGE_DIALS stands twice
// because the list holds placements, not distinct gauges, so a gauge placed twice is called twice.
const std::vector<int> main_window_order = {FIXTURE_GAUGE_PROBE, FIXTURE_GAUGE_DIALS, FIXTURE_GAUGE_BUTTONS,
                                            FIXTURE_GAUGE_DIALS};
// With window 10080 open the order gains a single entry at its end, because that window comes
// second in the panel text. Moving a gauge line in two_windows means changing these lists too.
const std::vector<int> both_windows_order = {FIXTURE_GAUGE_PROBE, FIXTURE_GAUGE_DIALS, FIXTURE_GAUGE_BUTTONS,
                                             FIXTURE_GAUGE_DIALS, FIXTURE_GAUGE_MOVERS};

// Joins copies of one frame's order into the order expected from several frames.
// repeated(main_window_order, 3) has 12 entries, and zero times gives an empty list.
std::vector<int> repeated(const std::vector<int>& once, int times) {
  std::vector<int> out;
  for (int i = 0; i < times; ++i) out.insert(out.end(), once.begin(), once.end());
  return out;
}

// An ident the host does not know counts as closed here, since a null state gives false. A test
// that must tell a closed window from an unknown one has to look at window() itself.
bool window_open(const host::Host& h, uint32_t ident) {
  const host::WindowState* w = h.window(ident);
  return w != nullptr && w->open;
}

// ---------------------------------------------------------------------------------------------
// Loading

TEST(HostLoading, EachHostLoadsItsOwnCopyOfTheModule) {
  Fixture a;
  Fixture b;
  // The record lives inside the loaded module, so equal addresses mean both hosts work on the same
  // image and none of the later comparisons would mean anything.
  if (&probe_record(*a) == &probe_record(*b)) {
    probe_record(*a).log = nullptr;  // one module for both: the first host to go would leave it a dead log
    FAIL() << "two hosts share one copy of the module";
  }
  EXPECT_NE(a.field("load_marker").address, b.field("load_marker").address);

  // 7.25 is the value the module is loaded with, so b still reading it shows that the write
  // reached only a's image.
  a.write("load_marker", 99.0);
  EXPECT_EQ(b.read("load_marker"), 7.25);

  EXPECT_TRUE(a->click(a.gauge("fx_buttons"), {5, 5}));
  EXPECT_EQ(a.read("left_clicks"), 1.0);
  EXPECT_EQ(b.read("left_clicks"), 0.0);

  // Frames interleaved between the two hosts: each module sees its own host's clock and sends
  // its key events to its own host.
  a.write("key_to_send", 0x10306);
  // Host a runs two frames around b's single one, so a clock shared by the two would show up as a
  // tick of 3 in the later reads.
  a.write("key_value", 7);
  a->run_frames(1);
  b->run_frames(1);
  a->run_frames(1);
  EXPECT_EQ(a.read("tick_seen"), 2.0);
  EXPECT_EQ(b.read("tick_seen"), 1.0);
  EXPECT_EQ(a.read("fixture_probe.services_6"), 2.0);
  EXPECT_EQ(b.read("fixture_probe.services_6"), 1.0);
  // The request is written once and a runs two frames, yet one event is recorded: the probe sends
  // a request a single time and does not repeat it each frame.
  ASSERT_EQ(a->key_events().size(), 1u);
  EXPECT_EQ(a->key_events()[0].id, 0x10306u);
  EXPECT_TRUE(b->key_events().empty());
  // The named variable follows each host's own tick, at ten per tick: two frames give 20 for a and
  // one frame gives 10 for b.
  EXPECT_EQ(a->named("fixture_out"), 20.0);
  EXPECT_EQ(b->named("fixture_out"), 10.0);
  // Four gauges of the fixture have a callback; each host's module logged only its own frames.
  EXPECT_EQ(a.service_order(PANEL_SERVICE_PRE_UPDATE).size(), 8u);
  EXPECT_EQ(b.service_order(PANEL_SERVICE_PRE_UPDATE).size(), 4u);
}

TEST(HostLoading, NewHostStartsFromLoadTimeValues) {
  {
    // The inner scope destroys this host before the next one is made, so values left behind by an
    // earlier load would be seen by the fresh host.
    Fixture used;
    used.write("load_marker", 99.0);
    used.write("fx_dials.mode", 5.0);
    used.write("icon_shown", 1.0);
    used->run_frames(3);
    EXPECT_TRUE(used->click(used.gauge("fx_buttons"), {5, 5}));
    EXPECT_TRUE(used.element("fx_movers", "4").shown());
  }
  Fixture fresh;
  EXPECT_EQ(fresh.read("load_marker"), 7.25);
  EXPECT_EQ(fresh.read("fx_dials.mode"), 1.0);
  EXPECT_EQ(fresh.read("fx_buttons.mode"), 2.0);
  EXPECT_EQ(fresh.read("left_clicks"), 0.0);
  EXPECT_EQ(fresh.read("fixture_probe.services_2"), 0.0);
  EXPECT_EQ(fresh.read("fixture_probe.services_6"), 0.0);
  EXPECT_EQ(fresh.read("icon_shown"), 0.0);
  // Starting creates the gauges without running a frame, which is why the frame count and token
  // 0x1 are still 0 afterwards.
  fresh->start();
  EXPECT_FALSE(fresh.element("fx_movers", "4").shown());  // as declared: hidden at load
  EXPECT_EQ(fresh->frame(), 0u);
  EXPECT_EQ(fresh->tokens().get(0x1), 0.0);
}

TEST(HostLoading, ImportTableIsFilledBeforeModuleInitAndBeforeAnyGauge) {
  for (int round = 0; round < 2; ++round) {  // the second host must not see the first one's log
    SCOPED_TRACE(round);
    host::Host h(FIXTURE_MODULE_FILE);
    const IMPORT_TABLE& imports = h.import_table();
    EXPECT_EQ(imports.panels.id, IMPORT_PANELS_ID);
    ASSERT_NE(imports.panels.pointer, nullptr);
    EXPECT_EQ(imports.terminator.id, 0u);
    EXPECT_EQ(imports.terminator.pointer, nullptr);

    const PANELS& p = *static_cast<const PANELS*>(imports.panels.pointer);
    // The entries have different function types, so they are cast to one pointer type and checked
    // in a single loop. The list is kept by hand: a newly added service is not checked until it is
    // put here.
    const void* entries[] = {
        reinterpret_cast<const void*>(p.element_list_query),
        reinterpret_cast<const void*>(p.element_list_install),
        reinterpret_cast<const void*>(p.element_list_initialize),
        reinterpret_cast<const void*>(p.element_list_update),
        reinterpret_cast<const void*>(p.element_list_generate),
        reinterpret_cast<const void*>(p.element_list_plot),
        reinterpret_cast<const void*>(p.element_list_kill),
        reinterpret_cast<const void*>(p.lookup_var),
        reinterpret_cast<const void*>(p.trigger_key_event),
        reinterpret_cast<const void*>(p.panel_window_toggle),
        reinterpret_cast<const void*>(p.register_named_variable),
        reinterpret_cast<const void*>(p.get_named_variable_value),
        reinterpret_cast<const void*>(p.set_named_variable_value),
        reinterpret_cast<const void*>(p.execute_calculator_code),
    };
    for (const void* entry : entries) EXPECT_NE(entry, nullptr);

    // The module's own log: module init ran once, with ImportTable already filled.
    FixtureLog* own = probe_record(h).log;
    ASSERT_NE(own, nullptr);
    // Asserted, not just expected, because the next two lines read events[0].
    ASSERT_EQ(own->count, 1u);
    EXPECT_EQ(own->events[0].kind, FIXTURE_EVENT_INIT);
    EXPECT_EQ(own->events[0].imports, imports.panels.pointer);

    h.start();
    ASSERT_EQ(own->count, 5u);  // init, then service 2 for the four gauges with a callback
    for (uint32_t i = 1; i < own->count; ++i) {
      EXPECT_EQ(own->events[i].kind, FIXTURE_EVENT_SERVICE);
      EXPECT_EQ(own->events[i].code, static_cast<uint32_t>(PANEL_SERVICE_PRE_INSTALL));
      EXPECT_EQ(own->events[i].imports, imports.panels.pointer);
    }
  }
}

TEST(HostLoading, ReadsEveryGaugeOfLinkage) {
  Fixture f;
  // The loop indexes short_names up to this count, so the array must have one name for each gauge,
  // in the order of the module's linkage table.
  ASSERT_EQ(f->gauge_count(), FIXTURE_GAUGE_COUNT);
  const char* short_names[] = {"fixture_probe", "fx_dials", "fx_buttons", "fx_movers", "fx_nocallback"};
  for (int i = 0; i < FIXTURE_GAUGE_COUNT; ++i) {
    SCOPED_TRACE(i);
    // Addresses are compared, so the host has to hand out the module's own header and not a copy
    // of it.
    EXPECT_EQ(&f->gauge(i), f->linkage().gauge_header_ptr[i]);
    EXPECT_EQ(f->gauge_short_name(i), short_names[i]);
    EXPECT_EQ(f->find_gauge(short_names[i]), i);
  }
  // Lookup matches the short name alone. The same gauge with its leading word in front is not
  // found, and a failed lookup gives nullopt, not an exception.
  EXPECT_EQ(f->find_gauge("quarnelo fx_dials"), std::nullopt);
  EXPECT_EQ(f->find_gauge("fx_nosuch"), std::nullopt);
}

TEST(HostLoading, RejectsFilesThatAreNotGaugeModules) {
  // One path does not exist and the other is a real file that is no module, so a failure to open
  // and a failure to load are both covered.
  const std::string not_modules[] = {
      "/nonexistent/fixture.gau",
      std::string(TARNOPEL_SOURCE_DIR) + "/CMakeLists.txt",
  };
  for (const std::string& path : not_modules) {
    SCOPED_TRACE(path);
    // A path that loads by mistake is recorded without ending the loop, so the second path is
    // still tried. The error text must contain the path, so that a user can tell which file was
    // refused.
    try {
      host::Host h(path);
      ADD_FAILURE() << "loaded " << path;
    } catch (const host::HostError& e) {
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
  }
}

// ---------------------------------------------------------------------------------------------
// The gauges' services

TEST(HostServices, InstallGoesToEveryPlacementAtStartWithTheModuleInstance) {
  Fixture f(two_windows);
  EXPECT_FALSE(f->started());
  // Building the host loads the module but creates no gauge. Install waits for start().
  EXPECT_TRUE(f.service_order(PANEL_SERVICE_PRE_INSTALL).empty());

  f->start();
  EXPECT_TRUE(f->started());
  // Every placement, on an open window or not, in placement order.
  EXPECT_EQ(f.service_order(PANEL_SERVICE_PRE_INSTALL), both_windows_order);
  ASSERT_NE(f->module().instance(), nullptr);
  // No filter on the service code is needed: no frame has run yet, so the log holds nothing but
  // install calls.
  for (const FixtureEvent& e : f.events(FIXTURE_EVENT_SERVICE)) {
    EXPECT_EQ(e.extra, reinterpret_cast<uintptr_t>(f->module().instance()));
  }
  EXPECT_TRUE(f.service_order(PANEL_SERVICE_PRE_UPDATE).empty());

  // A second start() and the frames after it must not install again, so the count stays at five.
  f->start();
  f->run_frames(2);
  EXPECT_EQ(f.service_order(PANEL_SERVICE_PRE_INSTALL).size(), both_windows_order.size());
}

TEST(HostServices, FirstFrameOrInputCreatesTheGauges) {
  // Each round has its own fixture and reaches the host in a different way without calling
  // start(): a frame, a click, or opening a window. Each of them has to start the host by itself.
  for (int input = 0; input < 3; ++input) {
    SCOPED_TRACE(input);
    Fixture f(two_windows);
    if (input == 0) f->run_frames(1);
    if (input == 1) f->click(f.gauge("fx_buttons"), {5, 5});
    if (input == 2) f->open_window(FIXTURE_WINDOW);
    EXPECT_TRUE(f->started());
    const std::vector<FixtureEvent> all(f.log->events, f.log->events + f.log->count);
    // More events may follow, as a frame also logs updates and draws. The loop fixes only the
    // first five, which must be the installs.
    ASSERT_GE(all.size(), both_windows_order.size());
    for (size_t i = 0; i < both_windows_order.size(); ++i) {
      EXPECT_EQ(all[i].kind, FIXTURE_EVENT_SERVICE);
      EXPECT_EQ(all[i].code, static_cast<uint32_t>(PANEL_SERVICE_PRE_INSTALL));
      EXPECT_EQ(all[i].gauge, both_windows_order[i]);
    }
  }
}

TEST(HostServices, UpdateGoesToGaugesOnOpenWindowsEachFrameInPlacementOrder) {
  Fixture f(two_windows);
  f->run_frames(3);
  EXPECT_EQ(f.service_order(PANEL_SERVICE_PRE_UPDATE), repeated(main_window_order, 3));
  // Two placements over three frames make six calls on one shared counter.
  EXPECT_EQ(f.read("fx_dials.services_6"), 6.0);  // placed twice
  EXPECT_EQ(f.read("fx_buttons.services_6"), 3.0);
  EXPECT_EQ(f.read("fx_movers.services_2"), 1.0);
  EXPECT_EQ(f.read("fx_movers.services_6"), 0.0);

  f.clear_events();
  f->open_window(FIXTURE_WINDOW);
  f->run_frames(2);
  EXPECT_EQ(f.service_order(PANEL_SERVICE_PRE_UPDATE), repeated(both_windows_order, 2));

  // Clearing the events empties the log but leaves the module's counters alone, so services_6 of
  // fx_movers still holds the 2 from the frames with its window open.
  f.clear_events();
  f->close_window(FIXTURE_WINDOW);
  f->run_frames(1);
  EXPECT_EQ(f.service_order(PANEL_SERVICE_PRE_UPDATE), main_window_order);
  EXPECT_EQ(f.read("fx_movers.services_6"), 2.0);
}

TEST(HostServices, GaugesOnClosedWindowsAreNotDrawn) {
  Fixture f(two_windows);
  f.write("slider_x", 3.0);
  f->run_frames(2);
  EXPECT_EQ(f.read("icon_takes"), 0.0);
  EXPECT_EQ(f.element("fx_movers", "1").value[0], 0.0);
  for (const FixtureEvent& e : f.events(FIXTURE_EVENT_ELEMENT)) {
    // This relies on the numbering of the element codes: those of fx_dials end at
    // FIXTURE_ELEMENT_WRAP_NEEDLE and those of fx_movers lie above it. A new code has to keep that
    // order.
    EXPECT_LE(e.code, FIXTURE_ELEMENT_WRAP_NEEDLE) << "element " << e.code << " of fx_movers was drawn";
  }

  f->open_window(FIXTURE_WINDOW);
  f->run_frames(1);
  EXPECT_EQ(f.read("icon_takes"), 1.0);
  EXPECT_EQ(f.element("fx_movers", "1").value[0], 3.0);

  f->close_window(FIXTURE_WINDOW);
  f.write("slider_x", 9.0);
  f->run_frames(2);
  EXPECT_EQ(f.read("icon_takes"), 1.0);
  EXPECT_EQ(f.element("fx_movers", "1").value[0], 3.0);  // the last value taken while open
}

TEST(HostServices, KillGoesToEveryPlacementAtDestruction) {
  Fixture f(two_windows);
  f->run_frames(2);
  f.clear_events();
  // The host is destroyed while the fixture stays alive, because kill and deinit are logged during
  // destruction and the log is read afterwards.
  f.host.reset();
  EXPECT_EQ(f.service_order(PANEL_SERVICE_PRE_KILL), both_windows_order);
  EXPECT_TRUE(f.service_order(PANEL_SERVICE_PRE_UPDATE).empty());
  // The count is unsigned, so with an empty log the count minus one would wrap round and read far
  // outside the array.
  ASSERT_GT(f.log->count, 0u);
  EXPECT_EQ(f.log->events[f.log->count - 1].kind, FIXTURE_EVENT_DEINIT);  // after every kill
  EXPECT_EQ(f.events(FIXTURE_EVENT_DEINIT).size(), 1u);
}

// Kill is paired with install. A host that was never started has no gauges to kill, but its module
// was loaded and so is still deinitialised once.
TEST(HostServices, GaugesNeverCreatedAreNeverKilled) {
  Fixture f(two_windows);
  f.host.reset();
  EXPECT_TRUE(f.events(FIXTURE_EVENT_SERVICE).empty());
  EXPECT_EQ(f.events(FIXTURE_EVENT_DEINIT).size(), 1u);
}

// ---------------------------------------------------------------------------------------------
// The frame

TEST(HostFrame, ClockAdvancesBeforeTheCallbacksWithTheModelOnOrOff) {
  for (bool model : {true, false}) {
    SCOPED_TRACE(model ? "model on" : "model off");
    Fixture f({}, model);
    for (int k = 1; k <= 5; ++k) {
      f->run_frames(1);
      EXPECT_EQ(f->frame(), static_cast<uint64_t>(k));
      // The probe stores the tick it sees in its callback. The first frame must give 1 and not 0,
      // which shows that the clock moves before the callbacks.
      EXPECT_EQ(f.read("tick_seen"), k);
      // There are 18 ticks to a second, so frame 3 is at 3/18 of a second. Most such fractions
      // have no exact binary form, hence the small tolerance.
      EXPECT_NEAR(f.read("seconds_seen"), k / 18.0, 1e-12);
      EXPECT_EQ(f->tokens().get(0x1), k);
      EXPECT_NEAR(f->tokens().get(0x25c), k / 18.0, 1e-12);
    }
    // Five frames are done already, and 13 more make 18, exactly one simulated second.
    f->run_frames(13);
    EXPECT_EQ(f.read("tick_seen"), 18.0);
    EXPECT_NEAR(f.read("seconds_seen"), 1.0, 1e-12);
    // The draw pass of each frame sees the same clock as its callbacks.
    for (const FixtureEvent& e : f.events(FIXTURE_EVENT_ELEMENT)) EXPECT_GE(e.tick, 1.0);
  }
}

TEST(HostFrame, DrawPassFollowsEveryCallbackOfTheFrameInPlacementAndChainOrder) {
  Fixture f(two_windows);
  f->open_window(FIXTURE_WINDOW);
  f->run_frames(2);
  // The order is read from the log, so an event lost for lack of room would make a wrong order
  // look right or a right one look wrong.
  ASSERT_EQ(f.log->dropped, 0u);
  // The elements taken in one frame, one entry per element (x, y and angle of one element are
  // one entry).
  auto element_of = [](uint32_t code) -> uint32_t {
    switch (code) {
      case FIXTURE_ELEMENT_SLIDER_Y: return FIXTURE_ELEMENT_SLIDER_X;
      case FIXTURE_ELEMENT_SPRITE_Y:
      case FIXTURE_ELEMENT_SPRITE_ANGLE: return FIXTURE_ELEMENT_SPRITE_X;
      default: return code;
    }
  };
  const std::vector<uint32_t> dials = {FIXTURE_ELEMENT_CAL_NEEDLE, FIXTURE_ELEMENT_RATE_NEEDLE, FIXTURE_ELEMENT_TEXT,
                                       FIXTURE_ELEMENT_WRAP_NEEDLE};
  // The draw order expected in one frame has 12 entries: four elements for each of the two
  // fx_dials placements, then four for fx_movers.
  std::vector<uint32_t> expected = dials;
  expected.insert(expected.end(), dials.begin(), dials.end());
  expected.insert(expected.end(),
                  {FIXTURE_ELEMENT_SLIDER_X, FIXTURE_ELEMENT_MOVING_X, FIXTURE_ELEMENT_SPRITE_X, FIXTURE_ELEMENT_ICON});
  for (int k = 1; k <= 2; ++k) {
    SCOPED_TRACE(k);
    int last_update = -1;
    int first_element = -1;
    std::vector<uint32_t> taken;
    for (uint32_t i = 0; i < f.log->count; ++i) {
      const FixtureEvent& e = f.log->events[i];
      // The log covers both frames, and the tick stored with each event picks out those of frame
      // k.
      if (e.tick != k) continue;
      if (e.kind == FIXTURE_EVENT_SERVICE && e.code == static_cast<uint32_t>(PANEL_SERVICE_PRE_UPDATE)) {
        last_update = static_cast<int>(i);
      }
      if (e.kind == FIXTURE_EVENT_ELEMENT) {
        if (first_element < 0) first_element = static_cast<int>(i);
        const uint32_t element = element_of(e.code);
        // Neighbouring equal codes are merged, so slider x and y count once. The two fx_dials
        // placements stay apart, because the last element of one differs from the first of the
        // next.
        if (taken.empty() || taken.back() != element) taken.push_back(element);
      }
    }
    // Without these two checks, a frame with no callback would leave -1 here and pass the
    // comparison below for no reason.
    ASSERT_GE(last_update, 0);
    ASSERT_GE(first_element, 0);
    EXPECT_LT(last_update, first_element) << "an element was drawn before the last callback of the frame";
    EXPECT_EQ(taken, expected);
  }
}

TEST(HostFrame, KeyEventsReachTheModelAtTheNextFrame) {
  Fixture f;  // model on
  f->run_frames(1);
  EXPECT_EQ(f->tokens().get(0x16c), 0.0);

  // Sent by a gauge callback in frame 2 (after it read the token) ...
  f.write("key_to_send", 0x102C1);
  f->run_frames(1);
  EXPECT_EQ(f.read("battery_token"), 0.0);
  EXPECT_EQ(f->tokens().get(0x16c), 0.0);
  // ... applied in frame 3, before the callbacks.
  f->run_frames(1);
  EXPECT_EQ(f.read("battery_token"), 1.0);
  EXPECT_EQ(f->tokens().get(0x16c), 1.0);

  // Sent by a mouse function between frames: applied by the next frame.
  EXPECT_TRUE(f->click(f.gauge("fx_buttons"), {85, 25}));
  // The token still holds its old value because a click only queues the event. The same key that
  // turned it from 0 to 1 turns it back to 0 once the next frame runs.
  EXPECT_EQ(f->tokens().get(0x16c), 1.0);
  f->run_frames(1);
  EXPECT_EQ(f.read("battery_token"), 0.0);
  EXPECT_EQ(f->tokens().get(0x16c), 0.0);

  // Applying an event does not remove it from the record, so both the gauge's event and the mouse
  // event are still listed.
  ASSERT_EQ(f->key_events().size(), 2u);
  for (const host::KeyEvent& e : f->key_events()) {
    EXPECT_EQ(e.id, 0x102C1u);
    EXPECT_EQ(e.value, 0);
  }
  EXPECT_EQ(f->key_events()[1].frame, 3u);  // sent after three frames
}

TEST(HostFrame, TokensFollowTheModelOnlyWhenItIsOn) {
  struct Case {
    bool model;
    double on_ground_at_start;
    // Token 0x3c directly after start(), before any frame has run. With the model on it is already
    // filled in by then.
    double battery_after_event;
  };
  const Case cases[] = {{true, 1.0, 1.0}, {false, 0.0, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model ? "model on" : "model off");
    Fixture f({}, c.model);
    EXPECT_EQ(f->model_on(), c.model);
    f->start();
    EXPECT_EQ(f->tokens().get(0x3c), c.on_ground_at_start);
    EXPECT_TRUE(f->click(f.gauge("fx_buttons"), {85, 25}));  // key 0x102C1
    f->run_frames(2);
    EXPECT_EQ(f->tokens().get(0x16c), c.battery_after_event);
    EXPECT_EQ(f.read("battery_token"), c.battery_after_event);
    ASSERT_EQ(f->key_events().size(), 1u);  // recorded either way
    EXPECT_EQ(f->key_events()[0].id, 0x102C1u);
  }
}

TEST(HostFrame, ModelOffLeavesTokensAsTheTestSetThem) {
  Fixture f({}, false);
  f->start();
  f->tokens().set(0x16c, 1.0);
  f->tokens().set(0x3c, 0.5);
  // With the model on this key would flip token 0x16c from 1 to 0. With it off, both values set
  // above must survive three frames.
  EXPECT_TRUE(f->click(f.gauge("fx_buttons"), {85, 25}));
  f->run_frames(3);
  EXPECT_EQ(f->tokens().get(0x16c), 1.0);
  EXPECT_EQ(f->tokens().get(0x3c), 0.5);
}

TEST(HostFrame, KeyEventValuesAreRecordedAsSignedIntegers) {
  Fixture f({}, false);
  f.write("key_to_send", 0x10306);
  f.write("key_value", -800);
  f->run_frames(1);
  ASSERT_EQ(f->key_events().size(), 1u);
  EXPECT_EQ(f->key_events()[0].id, 0x10306u);
  // The sign has to survive the way from the gauge to the record. Taken as an unsigned 32-bit
  // number, -800 would read 4294966496.
  EXPECT_EQ(f->key_events()[0].value, -800);

  EXPECT_TRUE(f->click(f.gauge("fx_buttons"), {5, 25}));  // a window operation
  EXPECT_FALSE(f->window_operations().empty());
  // One call empties both records, the key events and the window operations, so a test cannot
  // clear just one of them this way.
  f->clear_log();
  EXPECT_TRUE(f->key_events().empty());
  EXPECT_TRUE(f->window_operations().empty());
}

TEST(HostFrame, ClearingTheLogKeepsEventsNotYetApplied) {
  Fixture f(two_windows);
  EXPECT_TRUE(f->click(f.gauge("fx_buttons"), {85, 25}));  // key 0x102C1
  EXPECT_TRUE(f->click(f.gauge("fx_buttons"), {25, 25}));  // key 0x103CB 10080
  // Both clicks are still waiting for a frame here. Clearing must empty only the record: if it
  // dropped the waiting events too, neither the token nor the window would change below.
  f->clear_log();
  EXPECT_TRUE(f->key_events().empty());
  f->run_frames(1);
  EXPECT_EQ(f->tokens().get(0x16c), 1.0);
  ASSERT_NE(f->window(FIXTURE_WINDOW), nullptr);
  EXPECT_TRUE(f->window(FIXTURE_WINDOW)->open);
}

// ---------------------------------------------------------------------------------------------
// Windows

struct WindowEventCase {
  uint32_t event;
  // Sent as the value of the key event, which is how the event names its window.
  uint32_t ident;
  bool open_before;
  bool open_after;
  // The kind recorded for the event, even where the window's state does not change, as when a
  // closed window is closed.
  host::WindowOperation::Kind kind;
};

// GoogleTest finds this function through the type's namespace and uses it to print a failing case
// as readable text, so it must stay in the same namespace as WindowEventCase.
void PrintTo(const WindowEventCase& c, std::ostream* os) {
  *os << std::hex << "event 0x" << c.event << std::dec << " window " << c.ident
      << (c.open_before ? " open" : " closed");
}

class HostWindowEvents : public ::testing::TestWithParam<std::tuple<bool, WindowEventCase>> {};

// Each case takes three frames: one to settle the starting state, one in which the probe sends the
// event, and one in which the event acts.
TEST_P(HostWindowEvents, ActOnWindowsAtTheNextFrameWithTheModelOnOrOff) {
  const auto& [model, c] = GetParam();
  Fixture f(two_windows, model);
  if (c.open_before) f->open_window(c.ident);
  f->run_frames(1);
  ASSERT_EQ(window_open(*f, c.ident), c.open_before);

  f.write("key_to_send", c.event);
  f.write("key_value", c.ident);
  f->run_frames(1);  // the probe sends the event during this frame
  EXPECT_EQ(window_open(*f, c.ident), c.open_before);

  f.clear_events();
  f->run_frames(1);  // the event acts before this frame's callbacks
  EXPECT_EQ(window_open(*f, c.ident), c.open_after);
  EXPECT_TRUE(window_open(*f, host::MAIN_WINDOW));
  ASSERT_FALSE(f->window_operations().empty());
  // Only the last operation is looked at, because cases that start with an open window have
  // already called open_window.
  EXPECT_EQ(f->window_operations().back().ident, c.ident);
  EXPECT_EQ(f->window_operations().back().kind, c.kind);
  // fx_movers is placed on window 10080 alone, so its callback count says nothing about the main
  // window cases.
  if (c.ident == FIXTURE_WINDOW) {
    const std::vector<int> order = f.service_order(PANEL_SERVICE_PRE_UPDATE);
    EXPECT_EQ(std::count(order.begin(), order.end(), FIXTURE_GAUGE_MOVERS), c.open_after ? 1 : 0);
  }
}

using Kind = host::WindowOperation::Kind;
// Two model settings times eight cases give 16 tests. The last two cases aim at the main window,
// which must still be open after a close or a toggle.
INSTANTIATE_TEST_SUITE_P(
    Events, HostWindowEvents,
    ::testing::Combine(::testing::Bool(),
                       ::testing::Values(WindowEventCase{KEY_PANEL_OPEN, FIXTURE_WINDOW, false, true, Kind::open},
                                         WindowEventCase{KEY_PANEL_OPEN, FIXTURE_WINDOW, true, true, Kind::open},
                                         WindowEventCase{KEY_PANEL_CLOSE, FIXTURE_WINDOW, true, false, Kind::close},
                                         WindowEventCase{KEY_PANEL_CLOSE, FIXTURE_WINDOW, false, false, Kind::close},
                                         WindowEventCase{KEY_PANEL_TOGGLE, FIXTURE_WINDOW, false, true, Kind::toggle},
                                         WindowEventCase{KEY_PANEL_TOGGLE, FIXTURE_WINDOW, true, false, Kind::toggle},
                                         WindowEventCase{KEY_PANEL_CLOSE, host::MAIN_WINDOW, true, true, Kind::close},
                                         WindowEventCase{KEY_PANEL_TOGGLE, host::MAIN_WINDOW, true, true,
                                                         Kind::toggle})));

TEST(HostWindows, WindowKeyEventsFromAMouseBoxActAtTheNextFrame) {
  Fixture f(two_windows, false);
  const int buttons = f.gauge("fx_buttons");
  EXPECT_TRUE(f->click(buttons, {25, 25}));  // key 0x103CB 10080
  EXPECT_FALSE(window_open(*f, FIXTURE_WINDOW));
  f->run_frames(1);
  EXPECT_TRUE(window_open(*f, FIXTURE_WINDOW));
  EXPECT_EQ(f.read("fx_movers.services_6"), 1.0);  // its window opened before the callbacks

  EXPECT_TRUE(f->right_click(buttons, {25, 25}));  // key 0x103CC 10080
  EXPECT_TRUE(window_open(*f, FIXTURE_WINDOW));
  f->run_frames(1);
  EXPECT_FALSE(window_open(*f, FIXTURE_WINDOW));
  // The count stays at 1 because the close takes effect before the callbacks of this frame, so
  // fx_movers gets no further update.
  EXPECT_EQ(f.read("fx_movers.services_6"), 1.0);
}

TEST(HostWindows, AtcWindowFollowsItsKeyEventsWithTheModelOnOrOff) {
  for (bool model : {true, false}) {
    SCOPED_TRACE(model ? "model on" : "model off");
    Fixture f({}, model);
    f->run_frames(1);
    EXPECT_FALSE(f->atc_window_shown());
    // The steps build on each other: the window goes from hidden to shown, to hidden, to shown
    // again. Reordering them changes what each toggle should give.
    const std::pair<uint32_t, bool> steps[] = {
        {KEY_ATC_WINDOW_TOGGLE, true}, {KEY_ATC_WINDOW_CLOSE, false}, {KEY_ATC_WINDOW_TOGGLE, true}};
    for (const auto& [event, shown_after] : steps) {
      const bool before = f->atc_window_shown();
      f.write("key_to_send", event);
      f.write("key_value", 0);
      f->run_frames(1);
      EXPECT_EQ(f->atc_window_shown(), before) << "acted in the frame it was sent";
      f->run_frames(1);
      EXPECT_EQ(f->atc_window_shown(), shown_after);
    }
  }
}

TEST(HostWindows, PanelWindowToggleActsAtOnce) {
  Fixture f(two_windows);
  const int buttons = f.gauge("fx_buttons");
  f->start();
  EXPECT_FALSE(window_open(*f, FIXTURE_WINDOW));

  EXPECT_TRUE(f->click(buttons, {5, 25}));
  EXPECT_TRUE(window_open(*f, FIXTURE_WINDOW));
  // No frame has run, so the window can only have opened during the click itself, unlike with the
  // window key events, which wait for a frame.
  EXPECT_EQ(f->frame(), 0u);
  ASSERT_EQ(f->window_operations().size(), 1u);
  EXPECT_EQ(f->window_operations()[0].kind, host::WindowOperation::Kind::toggle);
  EXPECT_EQ(f->window_operations()[0].ident, FIXTURE_WINDOW);

  EXPECT_TRUE(f->click(buttons, {5, 25}));
  EXPECT_FALSE(window_open(*f, FIXTURE_WINDOW));

  // Called by the probe during a frame: fx_movers, placed after the probe on that window, gets
  // its callback and its draw in the same frame.
  f.write("window_toggle_request", 1);
  f.write("window_toggle_ident", FIXTURE_WINDOW);
  f.clear_events();
  f->run_frames(1);
  EXPECT_TRUE(window_open(*f, FIXTURE_WINDOW));
  EXPECT_EQ(f.service_order(PANEL_SERVICE_PRE_UPDATE), both_windows_order);
  EXPECT_EQ(f.read("icon_takes"), 1.0);
}

TEST(HostWindows, MainWindowNeverCloses) {
  Fixture f;
  f->start();
  f->close_window(host::MAIN_WINDOW);
  EXPECT_TRUE(window_open(*f, host::MAIN_WINDOW));

  f.write("window_toggle_request", 1);
  f.write("window_toggle_ident", host::MAIN_WINDOW);
  f->run_frames(1);
  EXPECT_TRUE(window_open(*f, host::MAIN_WINDOW));

  for (uint32_t event : {KEY_PANEL_CLOSE, KEY_PANEL_TOGGLE}) {
    f.write("key_to_send", event);
    f.write("key_value", host::MAIN_WINDOW);
    // Two frames are needed: the probe sends the event in the first and the host acts on it in the
    // second.
    f->run_frames(2);
    EXPECT_TRUE(window_open(*f, host::MAIN_WINDOW));
  }
  f->run_frames(1);
  // One frame after the toggle request, two for each of the two key events and one more make six.
  // A single frame with the main window closed would leave the count short.
  EXPECT_EQ(f.read("fixture_probe.services_6"), 6.0);  // on the main window every frame
}

TEST(HostWindows, ConfiguredWindowsStartAsDeclared) {
  struct Case {
    const char* panel;
    uint32_t window;
    bool open;
  };
  // A window starts open only with the word open after it, except the main window, which needs no
  // such word. The title may be left out, and the two 424242 cases have no main window line at
  // all.
  const Case cases[] = {
      {"window main\nwindow 10080 \"Electrical panel\" open\ngauge fx_movers 0 0\n", 10080, true},
      {"window main\nwindow 10080 \"Electrical panel\"\ngauge fx_movers 0 0\n", 10080, false},
      {"window 424242 \"A window of this aircraft only\" open\ngauge fx_movers 0 0\n", 424242, true},
      {"window 424242\ngauge fx_movers 0 0\n", 424242, false},
      {"window main \"Main\"\ngauge fx_movers 0 0\n", host::MAIN_WINDOW, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panel);
    Fixture f(c.panel);
    f->run_frames(1);
    EXPECT_EQ(window_open(*f, c.window), c.open);
    EXPECT_TRUE(window_open(*f, host::MAIN_WINDOW));
    // The gauge is installed once whether or not its window starts open. Only the updates depend
    // on the window.
    EXPECT_EQ(f.read("fx_movers.services_2"), 1.0);
    EXPECT_EQ(f.read("fx_movers.services_6"), c.open ? 1.0 : 0.0);
    // Opening a window that is already open changes nothing, so its gauge goes from one update to
    // two, while a gauge on a closed window gets its first.
    f->open_window(c.window);
    f->run_frames(1);
    EXPECT_EQ(f.read("fx_movers.services_6"), c.open ? 2.0 : 1.0);
  }
}

}  // namespace
