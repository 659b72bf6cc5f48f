// The host's variables as the module sees them: tokens (double and 32-bit integer), named
// variables, calculator results, and the aircraft model's table of key-event effects.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "host/aircraft_model.h"
#include "host/host.h"
#include "host/token_store.h"
#include "tests/host_test_support.h"

namespace {

using host_test::Fixture;

// Most tests here set a value on the host, run a frame so that the fixture module looks it up,
// then compare what the module recorded in its own fields. Those fields, read through f.read, show
// the last frame run, while f->tokens() and f->named() show the host's stores at once, so the two
// sides are checked separately. The token, named variable and calculator tests pass false for the
// model, which leaves the values to the test. The first two AircraftModel tests need no module:
// they apply events straight to a bare TokenStore, and the last one goes the whole way from click
// to token.
constexpr double int_min = std::numeric_limits<int32_t>::min();
// Both int32 limits are exact in a double, so the clamped values can be compared with EXPECT_EQ.
constexpr double int_max = std::numeric_limits<int32_t>::max();

// ---------------------------------------------------------------------------------------------
// Tokens

TEST(HostTokens, IntegerTokenTruncatesAndReachesTheModuleAsInt32) {
  // `held` is what the host's store and the module must both show after `set` was written.
  struct Case {
    double set;
    double held;
  };
  // Fractions are cut toward zero, so -1.9 gives -1 and -0.5 gives 0. Values beyond the int32
  // range stop at its nearest end, 3e9 at 2147483647, and NaN becomes 0.
  const Case cases[] = {{1.9, 1}, {-1.9, -1},     {2.0, 2},        {0.5, 0},         {-0.5, 0},
                        {1.0, 1}, {3e9, int_max}, {-3e9, int_min}, {std::nan(""), 0}};
  Fixture f({}, false);
  EXPECT_EQ(f->tokens().kind(0x117), host::TokenKind::Int32);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    f->tokens().set(0x117, c.set);
    // The conversion happens when the token is set: the store already gives the whole number
    // before a frame runs.
    EXPECT_EQ(f->tokens().get(0x117), c.held);
    // The module's fields would still hold the previous case without this frame.
    f->run_frames(1);
    EXPECT_EQ(f.read("int_token_type"), MODULE_VAR_INT32);
    EXPECT_EQ(f.read("int_token_value"), c.held);
  }
}

TEST(HostTokens, DoubleTokenKeepsItsValueAndReachesTheModuleAsFloat64) {
  Fixture f({}, false);
  EXPECT_EQ(f->tokens().kind(0x3d), host::TokenKind::Float64);
  // 3e9 lies outside int32 and 1e-300 is too small for a float, so a detour through either type
  // would change the value.
  for (double value : {1.9, -1.9, 3e9, 0.0, 1e-300}) {
    SCOPED_TRACE(value);
    f->tokens().set(0x3d, value);
    EXPECT_EQ(f->tokens().get(0x3d), value);
    f->run_frames(1);
    EXPECT_EQ(f.read("dbl_token_type"), MODULE_VAR_FLOAT64);
    EXPECT_EQ(f.read("dbl_token_value"), value);
  }
}

TEST(HostTokens, EveryTokenStartsAtZeroWithTheModelOff) {
  // A store on its own comes first; the second half checks that starting a host with its gauges
  // leaves the tokens at zero too.
  host::TokenStore tokens;
  for (const host::TokenInfo& info : host::token_table()) {
    SCOPED_TRACE(info.name);
    EXPECT_EQ(tokens.get(info.id), 0.0);
  }
  Fixture f({}, false);
  f->start();
  for (const auto& [id, value] : f->tokens().values()) EXPECT_EQ(value, 0.0) << std::hex << id;
}

// ---------------------------------------------------------------------------------------------
// Named variables and the calculator

TEST(HostNamedVariables, RegisterGivesAStableIdAndValuesAreSharedAtOnce) {
  Fixture f({}, false);
  f->set_named("fixture_in", 3.5);
  // The module's output grows by 10 a frame: 50 after these five frames and 60 after the single
  // one below.
  f->run_frames(5);
  const double id = f.read("named_id_install");
  EXPECT_NE(id, 0.0);
  EXPECT_EQ(f.read("named_id_now"), id);  // registered again every frame: the same id
  EXPECT_NE(f.read("named_id_other"), 0.0);
  EXPECT_NE(f.read("named_id_other"), id);
  EXPECT_EQ(f.read("named_in"), 3.5);
  EXPECT_EQ(f->named("fixture_out"), 50.0);  // written by the module in frame 5
  EXPECT_EQ(f.read("named_unknown"), 0.0);
  EXPECT_EQ(f->named("nobody_set_this"), 0.0);

  // A write after registration must reach the module in the next frame without giving the variable
  // a new id.
  f->set_named("fixture_in", -1.25);
  f->run_frames(1);
  EXPECT_EQ(f.read("named_in"), -1.25);
  EXPECT_EQ(f.read("named_id_now"), id);

  // The list also holds names to which this test gave no value, such as fixture_other, and shows
  // them as 0.
  const auto all = f->named_variables();
  const std::pair<const char*, double> expected[] = {{"fixture_named", 0.0},
                                                     {"fixture_other", 0.0},
                                                     {"fixture_in", -1.25},
                                                     {"fixture_out", 60.0},
                                                     {"fixture_never_set", 0.0}};
  for (const auto& [name, value] : expected) {
    SCOPED_TRACE(name);
    const auto it = all.find(name);
    // The check must stop the test here, because the next line dereferences the iterator.
    ASSERT_NE(it, all.end());
    EXPECT_EQ(it->second, value);
  }
}

TEST(HostNamedVariables, ModuleSeesAValueSetBeforeItsGaugesExist) {
  Fixture f({}, false);
  // The value is set before the first frame. Registering the name later must find this entry and
  // keep its 8.0, not start it again at 0.
  f->set_named("fixture_named", 8.0);
  f->run_frames(1);
  EXPECT_EQ(f->named("fixture_named"), 8.0);
  EXPECT_NE(f.read("named_id_install"), 0.0);
  EXPECT_EQ(f.read("named_id_now"), f.read("named_id_install"));
}

TEST(HostCalculator, ReturnsTheValueSetForExactlyThatText) {
  Fixture f({}, false);
  f->run_frames(1);
  EXPECT_EQ(f.read("calc_value"), 0.0);  // nothing set: 0
  EXPECT_EQ(f.read("calc_unknown"), 0.0);

  f->set_calculator("(A:TOTAL WEIGHT,kilogram)", 12345.5);
  f->set_calculator("(A:TOTAL WEIGHT, kilogram)", 1.0);  // other texts of the same meaning are other expressions
  f->set_calculator("(a:total weight,kilogram)", 2.0);
  f->run_frames(1);
  EXPECT_EQ(f.read("calc_value"), 12345.5);
  EXPECT_EQ(f.read("calc_unknown"), 0.0);

  // Setting the same text again replaces its value; the two variants set above must not get in the
  // way.
  f->set_calculator("(A:TOTAL WEIGHT,kilogram)", -6000.25);
  f->run_frames(1);
  EXPECT_EQ(f.read("calc_value"), -6000.25);
}

// ---------------------------------------------------------------------------------------------
// The aircraft model

TEST(AircraftModel, AppliesItsTableOfEffects) {
  using host::Effect;
  // A step row holds the amount added, then the lower and upper limit. Two rows share the event
  // 0x10007, so applying an event must go on past its first match.
  const host::KeyEffect effects[] = {
      {0x10001, 0x16c, Effect::toggle},
      {0x10002, 0x16b, Effect::on},
      {0x10003, 0x16b, Effect::off},
      {0x10004, 0x3d, Effect::set_value},
      {0x10005, 0x4a, Effect::step, 0.5, 0.0, 1.0},
      {0x10006, 0x4a, Effect::step, -0.75, 0.0, 1.0},
      {0x10007, 0x2e4, Effect::on},
      {0x10007, 0x235, Effect::on},
  };
  const host::TokenStart start[] = {{0x3c, 1.0}, {0x4a, 0.25}};
  host::AircraftModel model(effects, start);

  // Parking writes the start values into the store; a token without one, such as 0x16c, stays at
  // 0.
  host::TokenStore parked;
  model.park(parked);
  EXPECT_EQ(parked.get(0x3c), 1.0);
  EXPECT_EQ(parked.get(0x4a), 0.25);
  EXPECT_EQ(parked.get(0x16c), 0.0);

  struct Case {
    uint32_t event;
    int32_t value;
    uint32_t token;
    double before;
    double after;
    bool applied;
  };
  // Steps are limited after the addition: 0.75 + 0.5 = 1.25 is stored as 1.0, and 0.5 - 0.75 =
  // -0.25 as 0.0. Switching on what is on already still counts as applied. An event without a row
  // returns false and leaves the token alone; 0x102C1 has none in this table.
  const Case cases[] = {
      {0x10001, 0, 0x16c, 0.0, 1.0, true},      {0x10001, 0, 0x16c, 1.0, 0.0, true},
      {0x10002, 0, 0x16b, 0.0, 1.0, true},      {0x10002, 0, 0x16b, 1.0, 1.0, true},
      {0x10003, 0, 0x16b, 1.0, 0.0, true},      {0x10003, 0, 0x16b, 0.0, 0.0, true},
      {0x10004, -800, 0x3d, 5.0, -800.0, true}, {0x10004, 250, 0x3d, 0.0, 250.0, true},
      {0x10005, 0, 0x4a, 0.25, 0.75, true},     {0x10005, 0, 0x4a, 0.75, 1.0, true},
      {0x10006, 0, 0x4a, 1.0, 0.25, true},      {0x10006, 0, 0x4a, 0.5, 0.0, true},
      {0x10999, 7, 0x16c, 1.0, 1.0, false},     {0x102C1, 0, 0x16c, 0.0, 0.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.event) + " from " + std::to_string(c.before));
    // A new store for each case keeps one case's result from becoming the next one's start.
    host::TokenStore tokens;
    tokens.set(c.token, c.before);
    EXPECT_EQ(model.apply(c.event, c.value, tokens), c.applied);
    EXPECT_EQ(tokens.get(c.token), c.after);
  }

  host::TokenStore tokens;
  EXPECT_TRUE(model.apply(0x10007, 0, tokens));  // one event, two effects
  EXPECT_EQ(tokens.get(0x2e4), 1.0);
  EXPECT_EQ(tokens.get(0x235), 1.0);
}

TEST(AircraftModel, DefaultAircraftParksOnTheGroundAndTogglesItsBattery) {
  // Without arguments the model uses its built-in tables, in which 0x102C1 does have an effect.
  host::AircraftModel model;
  host::TokenStore tokens;
  model.park(tokens);
  EXPECT_EQ(tokens.get(0x3c), 1.0);
  EXPECT_EQ(tokens.get(0x16c), 0.0);
  EXPECT_TRUE(model.apply(0x102C1, 0, tokens));
  EXPECT_EQ(tokens.get(0x16c), 1.0);
  EXPECT_TRUE(model.apply(0x102C1, 0, tokens));
  EXPECT_EQ(tokens.get(0x16c), 0.0);
}

TEST(AircraftModel, HostWithTheModelOnTogglesTheBatteryEveryEvent) {
  Fixture f;
  const int buttons = f.gauge("fx_buttons");
  const double expected[] = {1.0, 0.0, 1.0};
  for (double battery : expected) {
    EXPECT_TRUE(f->click(buttons, {85, 25}));
    // The click raises the event, and the token is checked after the frame that follows. From 0
    // the three clicks give 1, 0 and 1.
    f->run_frames(1);
    EXPECT_EQ(f->tokens().get(0x16c), battery);
  }
  // Two events before one frame: both applied, in order.
  EXPECT_TRUE(f->click(buttons, {85, 25}));
  EXPECT_TRUE(f->click(buttons, {85, 25}));
  f->run_frames(1);
  // The loop left the token at 1, so two toggles go 1, 0, 1. Had just one of them been applied, it
  // would read 0 here.
  EXPECT_EQ(f->tokens().get(0x16c), 1.0);
  EXPECT_EQ(f->tokens().get(0x3c), 1.0);
}

}  // namespace
