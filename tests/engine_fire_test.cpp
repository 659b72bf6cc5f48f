// Engine fire protection through a fresh copy of tarnopel.gau with the host's aircraft model
// off: the engine 1 fire target held on the host (its band and its saturation), the host's engine
// 1 failure kept in line with the fire and the extinguisher, the lamps and the fire bell flag on
// PP.11, and the two extinguishers with their supply and their cocks, as tables. The cockpit
// sequences are in tests/scenarios/engine_fire_*.scn.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "host/host.h"
#include "tests/cockpit.h"

namespace {

constexpr uint32_t engine_1_failed = 0x234;
constexpr uint32_t engine_1_value = 0x80;
constexpr uint32_t engine_1_reference = 0xa3;
constexpr uint32_t key_engine_1_failure = 0x10309;
constexpr uint32_t key_engine_1_value = 0x1011c;

// The four fire gauges. The extinguishers and the engine 2 lamp run before the engine 1 lamp in
// a frame, so that the engine 1 lamp sees what they did in the same frame.
const std::vector<std::string_view> fire_gauges = {"eng1_extinct_vx", "eng2_extinct_vx", "warn_rhengfire_vx",
                                                   "warn_lhengfire_vx"};

struct Cockpit : tarnopel_test::Cockpit {
  explicit Cockpit(const std::vector<std::string_view>& gauges = fire_gauges) : tarnopel_test::Cockpit(gauges) {}

  // The values of the key events with this id, in the order sent.
  std::vector<int32_t> values(uint32_t id) const {
    std::vector<int32_t> out;
    for (const host::KeyEvent& e : host().key_events())
      if (e.id == id) out.push_back(e.value);
    return out;
  }
};

// PP.11 and the extinguisher supply live, the host's engine 1 running.
void powered(Cockpit& c) {
  c.set("bus_pp11_powered", 1);
  c.set("extinguisher_supply_powered", 1);
  c.token(engine_1_failed, 0.0);
}

void shut_cocks(Cockpit& c, int engine) {
  const std::string n = std::to_string(engine);
  c.set("hp_cock_open_" + n, 0);
  c.set("lp_cock_open_" + n, 0);
}

// ---------------------------------------------------------------------------------------------
// The named state of the fire protection, with its types and its values at load.

TEST(EngineFireFields, NamedWithTheirTypesAndValuesAtLoad) {
  struct FieldCase {
    const char* name;
    const char* type;
  };
  const FieldCase cases[] = {
      {"engine_1_fire_state", "u8"},   {"engine_1_fire_active", "u8"},
      {"engine_2_fire_active", "u8"},  {"extinguisher_1_fired", "u8"},
      {"extinguisher_2_fired", "u8"},  {"fire_bell_active", "u8"},
      {"fire_lamp_1_lit", "u8"},       {"fire_lamp_2_lit", "u8"},
      {"engine_1_fire_target", "i32"}, {"warn_lhengfire_vx.fire_lamp_1_lit", "u8"},
  };
  Cockpit c;
  for (const FieldCase& f : cases) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(c.field(f.name).type_name(), f.type);
    EXPECT_EQ(c.get(f.name), 0);
  }
}

// The lamps are dark at load and take no click; the extinguishers are invisible push areas of
// 47 by 45 pixels that stay hidden whatever they do.
TEST(EngineFireGauges, LampsDarkAtLoadExtinguishersInvisibleAreas) {
  Cockpit c;
  powered(c);
  for (std::string_view g : fire_gauges) {
    SCOPED_TRACE(std::string(g));
    EXPECT_FALSE(c.shown(g, 0));
  }
  EXPECT_EQ(c.element("warn_lhengfire_vx", 0).element->image_flags, 0x40000007u);
  EXPECT_EQ(c.element("warn_rhengfire_vx", 0).element->image_flags, 0x40000007u);
  EXPECT_EQ(c.element("warn_lhengfire_vx", 0).element->resource_id, 25360u);
  EXPECT_EQ(c.element("warn_rhengfire_vx", 0).element->resource_id, 25376u);
  EXPECT_FALSE(c.click("warn_lhengfire_vx", 10, 10));
  EXPECT_FALSE(c.click("warn_rhengfire_vx", 10, 10));
  for (std::string_view g : {"eng1_extinct_vx", "eng2_extinct_vx"}) {
    SCOPED_TRACE(std::string(g));
    EXPECT_EQ(c.element(g, 0).element->resource_id, 28672u);
    EXPECT_TRUE(c.click(g, 0, 0));
    EXPECT_TRUE(c.click(g, 46, 44));
    EXPECT_FALSE(c.click(g, 47, 10));
    EXPECT_FALSE(c.click(g, 10, 45));
  }
  // A fire, discharged and put out: the areas never show.
  c.set("engine_2_fire_active", 1);
  shut_cocks(c, 2);
  c.click("eng2_extinct_vx", 5, 5);
  c.frames(3);
  EXPECT_FALSE(c.shown("eng1_extinct_vx", 0));
  EXPECT_FALSE(c.shown("eng2_extinct_vx", 0));
}

// ---------------------------------------------------------------------------------------------
// The engine 1 fire holds the host's token 0x80 within 2 of trunc(0.35 x token 0xa3), by key
// 0x1011c with that target. Out-of-range and NaN references saturate the 32-bit target; the band
// around a saturated target does not overflow.

struct TargetCase {
  double reference;
  double value;
  int32_t target;
  bool sent;
};

TEST(EngineFireTarget, KeyOnlyOutsideTheBandWithTheTruncatedTarget) {
  constexpr int32_t max = std::numeric_limits<int32_t>::max();
  constexpr int32_t min = std::numeric_limits<int32_t>::min();
  const TargetCase cases[] = {
      {10000, 3500, 3500, false},
      {10000, 3498, 3500, false},
      {10000, 3502, 3500, false},
      {10000, 3497.9, 3500, true},
      {10000, 3502.1, 3500, true},
      {10000, 0, 3500, true},
      {10, 3.5, 3, false},  // 3.5 truncates to 3
      {10, 5.5, 3, true},
      {-10, -3.5, -3, false},  // toward zero
      {-10, -5.5, -3, true},
      {0, 0, 0, false},
      {1e12, 0, max, true},  // saturated
      {1e12, 2147483647.0, max, false},
      {1e12, 2147483649.5, max, true},
      {-1e12, -2147483648.0, min, false},
      {-1e12, 0, min, true},
      {std::nan(""), 0, 0, false},
      {std::nan(""), 5, 0, true},
  };
  for (const TargetCase& t : cases) {
    SCOPED_TRACE(::testing::Message() << "reference " << t.reference << " value " << t.value);
    Cockpit c;
    c.set("engine_1_fire_state", 1);
    c.token(engine_1_reference, t.reference);
    c.token(engine_1_value, t.value);
    c.frames(1);
    EXPECT_EQ(c.get("engine_1_fire_target"), t.target);
    EXPECT_EQ(c.values(key_engine_1_value), t.sent ? std::vector<int32_t>{t.target} : std::vector<int32_t>{});
    EXPECT_EQ(c.keys(key_engine_1_failure), 0) << "a burning engine's failure is left alone";
  }
}

// The target is held only while the engine burns: with no fire or the fire out nothing is sent
// however far the value is, and the last target stays as it was.
TEST(EngineFireTarget, NotHeldOutsideTheFire) {
  Cockpit c;
  c.set("engine_1_fire_state", 1);
  c.token(engine_1_reference, 10000);
  c.token(engine_1_value, 3500);
  c.frames(1);
  for (int state : {0, 3}) {
    SCOPED_TRACE(state);
    c.set("engine_1_fire_state", state);
    c.token(engine_1_reference, 20000);
    c.token(engine_1_value, 90000);
    c.clear();
    c.frames(2);
    EXPECT_EQ(c.keys(key_engine_1_value), 0);
    EXPECT_EQ(c.get("engine_1_fire_target"), 3500);
    EXPECT_EQ(c.get("engine_1_fire_active"), 0);
  }
}

// ---------------------------------------------------------------------------------------------
// The host's engine 1 failure, kept in line with the fire and the extinguisher. Key 0x10309
// toggles the host's failure; it goes out (value 0) only while the host's token disagrees:
// after a discharge the engine is kept failed; without one, a failure that the failures panel
// does not hold (its engine 1 fail item not 0) is undone; a burning engine is left alone.

struct FailureCase {
  int state;
  int extinguisher;
  int fail_item;  // fail_sel_engine_1_fail: 0 off, 2 selected, 1 active
  double failed;  // token 0x234
  int sent;
};

TEST(EngineFireHostFailure, ToggledOnlyWhileTheHostDisagrees) {
  const FailureCase cases[] = {
      // Burning: never.
      {1, 0, 0, 1.0, 0},
      {1, 1, 0, 0.0, 0},
      {1, 1, 0, 1.0, 0},
      // Put out by the bottle (or back to no fire with the bottle fired): kept failed.
      {3, 1, 0, 0.0, 1},
      {3, 1, 0, 1.0, 0},
      {3, 1, 1, 0.0, 1},
      {0, 1, 0, 0.0, 1},
      {0, 1, 0, 1.0, 0},
      // No discharge: a failure the failures panel does not hold is undone.
      {0, 0, 0, 1.0, 1},
      {3, 0, 0, 1.0, 1},
      {0, 0, 1, 1.0, 0},
      {0, 0, 2, 1.0, 0},
      {0, 0, 0, 0.0, 0},
      // Only exact host values count.
      {0, 0, 0, 0.5, 0},
      {3, 1, 0, 0.5, 0},
      {0, 1, 0, -0.0, 1},
  };
  for (const FailureCase& f : cases) {
    SCOPED_TRACE(::testing::Message() << "state " << f.state << " extinguisher " << f.extinguisher << " fail item "
                                      << f.fail_item << " token " << f.failed);
    Cockpit c;
    c.set("engine_1_fire_state", f.state);
    c.set("extinguisher_1_fired", f.extinguisher);
    c.set("fail_sel_engine_1_fail", f.fail_item);
    c.token(engine_1_failed, f.failed);
    c.frames(1);
    EXPECT_EQ(c.values(key_engine_1_failure), std::vector<int32_t>(f.sent, 0));
    EXPECT_EQ(c.keys(key_engine_1_value), 0);
  }
}

// One toggle a frame while the host has not answered; none once it has.
TEST(EngineFireHostFailure, RepeatsUntilTheHostAnswers) {
  Cockpit c;
  c.set("engine_1_fire_state", 3);
  c.set("extinguisher_1_fired", 1);
  c.token(engine_1_failed, 0.0);
  c.frames(3);
  EXPECT_EQ(c.keys(key_engine_1_failure), 3);
  c.token(engine_1_failed, 1.0);
  c.clear();
  c.frames(3);
  EXPECT_EQ(c.keys(key_engine_1_failure), 0);
}

// ---------------------------------------------------------------------------------------------
// The lamps and the bell flag. A lamp is lit while its engine's warning is on and PP.11 is live;
// a lit lamp raises the bell; the engine 1 lamp lowers it when both lamps are dark, in the same
// frame. The engine 1 warning follows the fire state whatever the power.

struct LampCase {
  int state_1;  // engine_1_fire_state
  int active_2;
  int pp11;
  int bell_before;
  bool lamp_1, lamp_2;
  int bell;
};

TEST(EngineFireLamps, LitOnPp11AndTheBellFollows) {
  const LampCase cases[] = {
      {0, 0, 1, 0, false, false, 0}, {1, 0, 1, 0, true, false, 1},  {0, 1, 1, 0, false, true, 1},
      {1, 1, 1, 0, true, true, 1},   {3, 0, 1, 1, false, false, 0}, {0, 0, 1, 1, false, false, 0},
      {1, 0, 0, 1, false, false, 0}, {0, 1, 0, 1, false, false, 0}, {1, 1, 0, 0, false, false, 0},
      {1, 0, 1, 2, true, false, 2},  // a bell value other than 0 is left as it is while lit
  };
  for (const LampCase& l : cases) {
    SCOPED_TRACE(::testing::Message() << "state " << l.state_1 << " engine 2 " << l.active_2 << " pp11 " << l.pp11
                                      << " bell " << l.bell_before);
    Cockpit c;
    c.set("engine_1_fire_state", l.state_1);
    c.set("engine_2_fire_active", l.active_2);
    c.set("bus_pp11_powered", l.pp11);
    c.set("fire_bell_active", l.bell_before);
    c.frames(1);
    EXPECT_EQ(c.shown("warn_lhengfire_vx", 0), l.lamp_1);
    EXPECT_EQ(c.shown("warn_rhengfire_vx", 0), l.lamp_2);
    EXPECT_EQ(c.get("fire_lamp_1_lit"), l.lamp_1 ? 1 : 0);
    EXPECT_EQ(c.get("fire_lamp_2_lit"), l.lamp_2 ? 1 : 0);
    EXPECT_EQ(c.get("fire_bell_active"), l.bell);
    EXPECT_EQ(c.get("engine_1_fire_active"), l.state_1 == 1 ? 1 : 0);
  }
}

// Only the engine 1 lamp lowers the bell: the engine 2 lamp alone leaves it up once dark, and
// the engine 1 lamp keeps it up while the engine 2 lamp is lit.
TEST(EngineFireLamps, OnlyTheEngine1LampStopsTheBell) {
  {
    Cockpit c({"warn_rhengfire_vx"});
    c.set("bus_pp11_powered", 1);
    c.set("engine_2_fire_active", 1);
    c.frames(1);
    EXPECT_EQ(c.get("fire_bell_active"), 1);
    c.set("engine_2_fire_active", 0);
    c.frames(2);
    EXPECT_FALSE(c.shown("warn_rhengfire_vx", 0));
    EXPECT_EQ(c.get("fire_bell_active"), 1);
  }
  {
    Cockpit c({"warn_lhengfire_vx"});
    c.set("bus_pp11_powered", 1);
    c.set("fire_lamp_2_lit", 1);  // the engine 2 lamp, lit by its own gauge
    c.set("fire_bell_active", 1);
    c.frames(2);
    EXPECT_EQ(c.get("fire_bell_active"), 1);
    c.set("fire_lamp_2_lit", 0);
    c.frames(1);
    EXPECT_EQ(c.get("fire_bell_active"), 0);
  }
}

// The engine 1 lamp sees the engine 2 fire through the gauges that run before it in a frame:
// placed after the extinguisher and the engine 2 lamp, it stops the bell in the frame the fire
// goes out; placed first, each of them adds a frame.
TEST(EngineFireLamps, BellStopsWhenTheEngine1LampSeesBothDark) {
  struct OrderCase {
    std::vector<std::string_view> gauges;
    int frames_to_silence;
  };
  const OrderCase cases[] = {
      {{"eng2_extinct_vx", "warn_rhengfire_vx", "warn_lhengfire_vx"}, 1},
      {{"warn_lhengfire_vx", "warn_rhengfire_vx", "eng2_extinct_vx"}, 3},
  };
  for (const OrderCase& o : cases) {
    SCOPED_TRACE(std::string(o.gauges.front()));
    Cockpit c(o.gauges);
    powered(c);
    c.set("engine_2_fire_active", 1);
    c.frames(1);
    shut_cocks(c, 2);
    c.click("eng2_extinct_vx", 1, 1);
    for (int i = 1; i < o.frames_to_silence; ++i) {
      c.frames(1);
      EXPECT_EQ(c.get("fire_bell_active"), 1);
    }
    c.frames(1);
    EXPECT_EQ(c.get("fire_bell_active"), 0);
    EXPECT_FALSE(c.shown("warn_rhengfire_vx", 0));
  }
}

// ---------------------------------------------------------------------------------------------
// The extinguishers, twins: a discharge counts only into a fire and with the extinguisher supply
// (PP.11 alone is not enough); it is remembered until both cocks of the engine are shut.

struct Twin {
  int engine;
  const char* area;
  const char* fired;
  const char* warning;  // the flag the push area tests
};
const Twin twins[] = {
    {1, "eng1_extinct_vx", "extinguisher_1_fired", "engine_1_fire_active"},
    {2, "eng2_extinct_vx", "extinguisher_2_fired", "engine_2_fire_active"},
};

TEST(EngineFireExtinguishers, DischargeNeedsTheFireAndTheSupply) {
  struct DischargeCase {
    int warning, supply, pp11;
    int fired;
  };
  const DischargeCase cases[] = {
      {1, 1, 1, 1}, {1, 1, 0, 1}, {1, 0, 1, 0}, {0, 1, 1, 0}, {2, 1, 1, 0}, {1, 2, 1, 0},
  };
  for (const Twin& t : twins) {
    for (const DischargeCase& d : cases) {
      SCOPED_TRACE(::testing::Message() << t.area << " warning " << d.warning << " supply " << d.supply << " pp11 "
                                        << d.pp11);
      Cockpit c({t.area});
      c.set(t.warning, d.warning);
      c.set("extinguisher_supply_powered", d.supply);
      c.set("bus_pp11_powered", d.pp11);
      EXPECT_TRUE(c.click(t.area, 20, 20));
      EXPECT_EQ(c.get(t.fired), d.fired);
      EXPECT_EQ(c.host().key_events().size(), 0u);
    }
  }
}

// The frame rule: both cocks shut and the bottle discharged put the burning fire out. Engine 1
// goes to state 3 and its bottle stays empty; engine 2's warning goes off and its bottle is
// ready again in the same frame, and whenever its warning is off.
struct PutOutCase {
  int fire;  // engine 1: engine_1_fire_state; engine 2: engine_2_fire_active
  int hp, lp, fired;
  int fire_after_1, fired_after_1;
  int fire_after_2, fired_after_2;
};

TEST(EngineFireExtinguishers, PutOutWithBothCocksShut) {
  const PutOutCase cases[] = {
      {1, 0, 0, 1, 3, 1, 0, 0},                            // out
      {1, 1, 0, 1, 1, 1, 1, 1},                            // HP cock open: the discharge waits
      {1, 0, 1, 1, 1, 1, 1, 1},                            // LP cock open
      {1, 1, 1, 1, 1, 1, 1, 1}, {1, 0, 0, 0, 1, 0, 1, 0},  // not discharged
      {0, 0, 0, 1, 0, 1, 0, 0},                            // no fire: engine 2's bottle re-arms
      {0, 1, 1, 1, 0, 1, 0, 0}, {3, 0, 0, 1, 3, 1, 3, 1},  // engine 1 already out; engine 2's warning at 3 is not on
      {1, 0, 0, 2, 1, 2, 1, 2},                            // a bottle flag other than 1 does not count
  };
  for (const Twin& t : twins) {
    const std::string n = std::to_string(t.engine);
    const std::string fire = t.engine == 1 ? "engine_1_fire_state" : "engine_2_fire_active";
    for (const PutOutCase& p : cases) {
      SCOPED_TRACE(::testing::Message() << t.area << " fire " << p.fire << " hp " << p.hp << " lp " << p.lp << " fired "
                                        << p.fired);
      Cockpit c({t.area});
      c.set(fire, p.fire);
      c.set("hp_cock_open_" + n, p.hp);
      c.set("lp_cock_open_" + n, p.lp);
      c.set(t.fired, p.fired);
      c.frames(1);
      EXPECT_EQ(c.get(fire), t.engine == 1 ? p.fire_after_1 : p.fire_after_2);
      EXPECT_EQ(c.get(t.fired), t.engine == 1 ? p.fired_after_1 : p.fired_after_2);
    }
  }
}

// A discharge with a cock open is remembered: shutting the cocks later, even without the supply
// any more, puts the fire out.
TEST(EngineFireExtinguishers, DischargeRememberedUntilTheCocksAreShut) {
  for (const Twin& t : twins) {
    SCOPED_TRACE(t.area);
    Cockpit c;
    powered(c);
    if (t.engine == 1)
      c.set("engine_1_fire_state", 1);
    else
      c.set("engine_2_fire_active", 1);
    c.frames(1);
    ASSERT_EQ(c.get(t.warning), 1);
    c.click(t.area, 10, 10);
    c.frames(5);
    EXPECT_EQ(c.get(t.warning), 1);
    EXPECT_EQ(c.get(t.fired), 1);
    c.set("extinguisher_supply_powered", 0);
    shut_cocks(c, t.engine);
    c.frames(1);
    EXPECT_EQ(c.get(t.warning), 0);
    EXPECT_FALSE(c.shown(t.engine == 1 ? "warn_lhengfire_vx" : "warn_rhengfire_vx", 0));
    EXPECT_EQ(c.get("fire_bell_active"), 0);
  }
}

}  // namespace
