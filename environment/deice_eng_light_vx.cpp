// deice_eng_light_vx: the icing detector and its red light, and the icing warning.
//
// Icing conditions: total air temperature above -5 and at most 2 degrees Celsius, the height
// reading (token 0x49) between 500 and 5000, airborne. In them, on PP.11, a shut engine de-icing
// valve lights the detector, and an engine de-icing switch left off raises the icing warning
// (`icing_detected`, and a new gong request in `warn_state_ice`). The light outlasts the
// conditions until the air is back at 3 degrees or the aircraft lands. Once lit, a fully open
// valve puts it out 400 ticks (about 22 s) later; while the conditions hold with a valve shut
// it comes back at once.

#include "environment/ice_panel.h"

namespace tarnopel {

// icing_conditions: the detector senses icing conditions (1).
// icing_light_on: the detector light is lit (1), whatever the power.
// icing_light_end_tick: host tick at which the lit light goes out; icing_light_timer_armed: 1
// while that end is set.
#define DEICE_ENG_LIGHT_STATE(X)      \
  X(uint8_t, icing_conditions, 0)     \
  X(uint8_t, icing_light_on, 0)       \
  X(int32_t, icing_light_end_tick, 0) \
  X(uint8_t, icing_light_timer_armed, 0)
TARNOPEL_GAUGE_STATE(deice_eng_light_vx, DEICE_ENG_LIGHT_STATE)

namespace {

using environment::valve_open;

constexpr uint32_t height_token = 0x49;

constexpr double icing_below_c = 2.0;     // at most
constexpr double icing_above_c = -5.0;    // more than
constexpr double light_out_from_c = 3.0;  // the light goes out at this temperature and above
constexpr double icing_height_low = 500.0, icing_height_high = 5000.0;
constexpr double light_ticks = 400.0;

constinit kit::Chain chain{environment::panel_face(21344), environment::light(environment::red_lamp, 12, 0)};
constinit auto boxes = kit::boxes(nullptr);

struct Readings {
  double temperature_c;
  double tick;
  bool on_ground;
  double height;
};

bool either_valve_at(uint8_t opening) {
  const AircraftState& s = aircraft_state;
  return s.engine_1_deice_valve_pos == opening || s.engine_2_deice_valve_pos == opening;
}

// 2.
bool icing_conditions(const Readings& r) {
  return r.temperature_c <= icing_below_c && r.temperature_c > icing_above_c && r.height < icing_height_high &&
         r.height > icing_height_low && !r.on_ground;
}

// 3. and 4.
void detect(const Readings& r) {
  AircraftState& s = aircraft_state;
  if (state.icing_conditions == 1 && kit::on(s.bus_pp11_powered)) {
    if (either_valve_at(0)) state.icing_light_on = 1;
    if (s.engine_1_deice_switch == 0 || s.engine_2_deice_switch == 0) {
      if (s.warn_state_ice == 0) s.warn_state_ice = 1;
      s.icing_detected = 1;
    } else {
      s.icing_detected = 0;
    }
  } else {
    s.icing_detected = 0;
    if (r.temperature_c >= light_out_from_c || r.on_ground) state.icing_light_on = 0;
  }
  if (state.icing_light_on == 0) s.icing_detected = 0;
}

// 6.
void run_light_timer(double tick) {
  if (state.icing_light_timer_armed == 0 && state.icing_light_on == 1 && either_valve_at(valve_open)) {
    state.icing_light_end_tick = kit::saturate<int32_t>(tick + light_ticks);
    state.icing_light_timer_armed = 1;
  }
  if (state.icing_light_timer_armed == 1 && static_cast<double>(state.icing_light_end_tick) <= tick) {
    state.icing_light_on = 0;
    state.icing_light_timer_armed = 0;
  }
}

void frame() {
  // 1.
  const Readings r{.temperature_c = environment::total_air_temp_c(),
                   .tick = services::token(environment::ticks_token),
                   .on_ground = environment::on_ground(),
                   .height = services::token(height_token)};
  state.icing_conditions = kit::flag(icing_conditions(r));
  detect(r);
  // 5.
  chain.set_shown(1, kit::on(aircraft_state.bus_pp11_powered) && state.icing_light_on == 1);
  run_light_timer(r.tick);
}

}  // namespace

constinit GAUGEHDR gauge_header_deice_eng_light_vx =
    kit::header(GaugeId::deice_eng_light_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
