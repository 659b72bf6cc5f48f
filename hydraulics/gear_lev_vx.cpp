// gear_lev_vx: the gear lever, and the gear warning horn.
//
// With green above 1750 psi, or on the ground, the lever works the host's gear and is drawn as
// the host's gear stands. In flight without green the gear has no normal operation
// (gear_hyd_lost): the red system lets it down once the emergency gear lever is pulled, and
// otherwise the lever panel holds the host's gear where it is, nearly up or nearly down.
//
// The horn sounds while the flaps are out past 20 degrees with a leg not down and locked, or on
// overspeed, until the crew silences it; its test sounds it too. A silenced horn is armed
// again as soon as its gear cause has gone.

#include "hydraulics/levers.h"
#include "sound/looping_sound.h"

namespace tarnopel {

// gear_lever_state: 0 neutral, 1 down, 2 up.
// gear_position_seen: the host's left main gear position, truncated.
// gear_highest_seen: the furthest the left main gear has come down during an emergency
// extension.
// gear_horn_cause: flaps out past 20 degrees with a leg not down and locked.
#define GEAR_LEV_STATE(X)           \
  X(uint8_t, gear_lever_state, 0)   \
  X(int32_t, gear_position_seen, 0) \
  X(int32_t, gear_highest_seen, 0)  \
  X(uint8_t, gear_horn_cause, 0)
TARNOPEL_GAUGE_STATE(gear_lev_vx, GEAR_LEV_STATE)

namespace {

using hydraulics::hidden_part;
using hydraulics::key_gear_down;
using hydraulics::key_gear_up;
using hydraulics::on;

constexpr uint32_t gear_handle_token = 0x14b;  // above 0.0 down
constexpr uint32_t nose_gear_token = 0x14c;    // 0 retracted .. 16383 extended
constexpr uint32_t left_gear_token = 0x14d;
constexpr uint32_t right_gear_token = 0x14e;

constexpr double gear_locked_down = 16300.0;  // a leg at this position or more is down and locked
constexpr double gear_fully_down = 16383.0;
constexpr double gear_nearly_up = 5000.0;
constexpr double gear_nearly_down = 15000.0;
constexpr double horn_flap_angle = 20.0;

constexpr uint8_t lever_neutral = 0, lever_down = 1, lever_up = 2;

namespace depth {
constexpr size_t neutral_day = 1, up_day = 2, neutral_night = 3, up_night = 4;
}

// The root shows the lever down; the images over it the lever in its other positions.
constinit kit::Chain chain{
    kit::StaticImage{.bitmap = 14720, .at = {0, 0}, .flags = hydraulics::face},
    kit::Icon{.bitmap = 16384, .at = {3, 174}, .flags = hydraulics::part},  // 1 neutral, day
    kit::Icon{.bitmap = 16416, .at = {1, 0}, .flags = hidden_part},         // 2 up, day
    kit::Icon{.bitmap = 16400, .at = {3, 174}, .flags = hidden_part},       // 3 neutral, night
    kit::Icon{.bitmap = 16432, .at = {1, 0}, .flags = hidden_part},         // 4 up, night
};

constinit sound::Loop horn{};

struct GearLegs {
  double nose, left, right;
};

GearLegs read_legs() {
  return GearLegs{.nose = services::token(nose_gear_token),
                  .left = services::token(left_gear_token),
                  .right = services::token(right_gear_token)};
}

// 1. The gear works normally: the lever is drawn as the host's gear stands.
void follow_host_gear(const GearLegs& legs) {
  aircraft_state.gear_hyd_lost = 0;
  uint8_t& lever = state.gear_lever_state;
  if (services::token(gear_handle_token) > 0.0)
    lever = lever_down;
  else if (legs.nose + legs.left + legs.right == 0.0)
    lever = lever_neutral;
  else
    lever = lever_up;
}

// 2a. The emergency extension: the gear falls on the red system. Should the host take it back
// up, it is sent down again.
void extend_on_red(const GearLegs& legs) {
  AircraftState& s = aircraft_state;
  if (legs.left > 0.0 && legs.left < gear_locked_down) {
    s.gear_hyd_lost = 0;
    const int32_t seen = state.gear_position_seen;
    if (seen > state.gear_highest_seen) {
      state.gear_highest_seen = seen;
    } else if (seen < state.gear_highest_seen) {
      services::key_event(key_gear_down, 0);
      state.gear_highest_seen = seen;
    }
  } else if (legs.left >= gear_locked_down) {
    s.gear_hyd_lost = 1;
  }
}

// 2b. No system works the gear: the host's gear is held nearly up or nearly down.
void hold_gear(const GearLegs& legs) {
  aircraft_state.gear_hyd_lost = 1;
  if (legs.nose > 0.0 && legs.left < gear_nearly_up) services::key_event(key_gear_up, 0);
  if (legs.left > gear_nearly_down && legs.left < gear_fully_down) services::key_event(key_gear_down, 0);
}

void work_gear(const GearLegs& legs) {
  const AircraftState& s = aircraft_state;
  state.gear_position_seen = kit::saturate<int32_t>(legs.left);
  if (hydraulics::green_works_surfaces() || hydraulics::on_ground())
    follow_host_gear(legs);
  else if (hydraulics::red_works_emergency() && on(s.gear_emergency_lever))
    extend_on_red(legs);
  else
    hold_gear(legs);
}

// 3. The lever images.
void show_lever() {
  const bool at_night = hydraulics::night();
  size_t image = 0;  // down: the root alone
  if (state.gear_lever_state == lever_up)
    image = at_night ? depth::up_night : depth::up_day;
  else if (state.gear_lever_state == lever_neutral)
    image = at_night ? depth::neutral_night : depth::neutral_day;
  chain.show_only({depth::neutral_day, depth::up_day, depth::neutral_night, depth::up_night}, image);
}

// 4. The horn. Its cause clears, and a silence is forgotten, once the flaps are in to 20
// degrees or every leg is down and locked.
void sound_horn(const GearLegs& legs) {
  AircraftState& s = aircraft_state;
  const double flaps = services::token(hydraulics::flap_angle_token);
  const bool leg_not_locked =
      legs.left < gear_locked_down || legs.right < gear_locked_down || legs.nose < gear_locked_down;
  if (flaps > horn_flap_angle && leg_not_locked) {
    state.gear_horn_cause = 1;
  } else {
    state.gear_horn_cause = 0;
    s.gear_horn_silenced = 0;
  }
  // A silenced horn stays silent, under its test as well.
  const bool called = on(state.gear_horn_cause) || on(s.overspeed_warning) || on(s.warning_horn_test);
  horn.keep(s.sound_klaxongear, on(s.bus_pp11_powered) && called && !on(s.gear_horn_silenced));
}

void frame() {
  const GearLegs legs = read_legs();
  work_gear(legs);
  show_lever();
  sound_horn(legs);
}

void lever_to_up() {
  state.gear_lever_state = lever_up;
  hydraulics::send_if(hydraulics::green_works_surfaces(), key_gear_up);
}

void lever_to_neutral() { state.gear_lever_state = lever_neutral; }

void lever_to_down() {
  state.gear_lever_state = lever_down;
  hydraulics::send_if(hydraulics::green_works_surfaces(), key_gear_down);
}

constinit auto boxes = kit::boxes(
    nullptr, kit::Box{.at = {0, 0}, .size = {45, 126}, .cursor = CURSOR_UPARROW, .function = kit::mouse<lever_to_up>},
    kit::Box{.at = {0, 126}, .size = {45, 62}, .cursor = CURSOR_HAND, .function = kit::mouse<lever_to_neutral>},
    kit::Box{.at = {0, 188}, .size = {45, 61}, .cursor = CURSOR_DOWNARROW, .function = kit::mouse<lever_to_down>});

}  // namespace

constinit GAUGEHDR gauge_header_gear_lev_vx = kit::header(GaugeId::gear_lev_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
