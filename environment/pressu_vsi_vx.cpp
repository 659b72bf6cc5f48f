// pressu_vsi_vx: the cabin rate-of-climb indicator. It also decides the cabin rate and whether
// the differential pressure is being limited.
//
// With air coming in, a differential held above 8.08 psi for 2 s (36 ticks) sets the limiting:
// above 8.11 the cabin must climb, above 8.09 it holds, else the limiting ends; a differential
// held below 0.08 psi for 2 s makes the cabin descend. In pressurized flight the cabin then
// runs at the selected rate toward the selected altitude or, while limited, with the aircraft's
// own climb or descent, at least at the selected rate and at most at 2000 ft/min. Otherwise a
// cabin that was pressurized returns to the outside altitude at 500 ft/min.

#include <cmath>

#include "environment/environment_panel.h"

namespace tarnopel {

#define PRESSU_VSI_STATE(X)           \
  X(int32_t, limit_timer_end_tick, 0) \
  X(uint8_t, limit_timer_armed, 0)
TARNOPEL_GAUGE_STATE(pressu_vsi_vx, PRESSU_VSI_STATE)

namespace {

namespace env = environment;

constexpr double limit_delay_ticks = 36.0;
// The differential's limits, psi, as the single floats the differential is kept in.
constexpr float limiting_above = 8.08f, must_climb_above = 8.11f, holds_above = 8.09f;
constexpr float limiting_below = 0.08f;
constexpr double max_rate_fpm = 2000.0;
constexpr int16_t equalizing_rate_fpm = 500;

constexpr NONLINEARITY rate_scale[] = {
    {{130, 66}, -2000}, {{114, 99}, -1500}, {{92, 118}, -1000}, {{38, 112}, -500}, {{10, 66}, 0},
    {{37, 18}, 500},    {{92, 13}, 1000},   {{115, 32}, 1500},  {{130, 66}, 2000},
};

double cabin_rate(ELEMENT_NEEDLE*) { return aircraft_state.cabin_rate_fpm; }

constexpr env::NightDial dial{.face = 24896,
                              .needle = 24864,
                              .night_face = 24912,
                              .night_needle = 24880,
                              .pivot = {69, 66},
                              .centre = {32, 9},
                              .scale = rate_scale};
constinit auto chain = env::night_dial_chain(dial, cabin_rate);

// 2. The limiting mode. The timer runs from the first frame the differential is past a limit;
// when it has run out the mode is decided from the differential of that frame.
void limiting(bool supply) {
  AircraftState& s = aircraft_state;
  const float differential = s.cabin_differential_psi;
  const bool above = supply && differential > limiting_above;
  const bool below = !above && supply && differential < limiting_below;
  if (!above && !below) {
    s.cabin_pressure_limit_mode = 0;
    state.limit_timer_armed = 0;
    return;
  }
  const double tick = services::token(env::tick_token);
  if (state.limit_timer_armed != 1) {
    state.limit_timer_end_tick = kit::saturate<int32_t>(std::trunc(tick + limit_delay_ticks));
    state.limit_timer_armed = 1;
  }
  if (state.limit_timer_end_tick < tick) {
    if (above)
      s.cabin_pressure_limit_mode = differential > must_climb_above ? 1 : differential > holds_above ? 2 : 0;
    else
      s.cabin_pressure_limit_mode = 3;
    state.limit_timer_armed = 0;
  }
}

// While limited the cabin goes with the aircraft: at least at the selected rate in the sense the
// limit asks for (up for 1, down for 3), at most at 2000 ft/min either way.
int16_t limited_rate(double vertical_speed, int direction) {
  const int16_t selected = static_cast<int16_t>(direction * aircraft_state.cabin_rate_selector_fpm);
  if (vertical_speed > max_rate_fpm) return static_cast<int16_t>(max_rate_fpm);
  if (vertical_speed < -max_rate_fpm) return static_cast<int16_t>(-max_rate_fpm);
  const bool faster = direction > 0 ? selected < vertical_speed : selected > vertical_speed;
  return faster ? kit::saturate<int16_t>(std::trunc(vertical_speed)) : selected;
}

// 3. The cabin rate.
void decide_rate(bool supply) {
  AircraftState& s = aircraft_state;
  const double on_ground = services::token(env::on_ground_token);
  const double altitude = services::token(env::altitude_token);
  const double exit = services::token(env::main_exit_token);
  const double cabin = s.cabin_altitude_ft;
  int16_t& rate = s.cabin_rate_fpm;
  if (on_ground == 0.0 && exit == 0.0 && supply) {
    const double selector = s.cabin_altitude_selector_ft;
    switch (s.cabin_pressure_limit_mode) {
      case 0:
        if (selector - 1.0 > cabin)
          rate = s.cabin_rate_selector_fpm;
        else if (selector + 1.0 < cabin)
          rate = static_cast<int16_t>(-s.cabin_rate_selector_fpm);
        else
          rate = 0;
        break;
      case 1: rate = limited_rate(s.vertical_speed_fpm, +1); break;
      case 2: rate = 0; break;
      case 3: rate = limited_rate(s.vertical_speed_fpm, -1); break;
      default: break;
    }
  } else if (cabin > altitude + 1.0 && s.cabin_equalizing == 1) {
    rate = -equalizing_rate_fpm;
  } else if (cabin < altitude - 1.0 && s.cabin_equalizing == 1) {
    rate = equalizing_rate_fpm;
  } else {
    rate = 0;
  }
}

void update() {
  env::show_night_dial<chain>();  // 1.
  limiting(env::cabin_air_supply());
  decide_rate(env::cabin_air_supply());
}

}  // namespace

constinit GAUGEHDR gauge_header_pressu_vsi_vx =
    kit::header(GaugeId::pressu_vsi_vx, chain, env::no_boxes, kit::on_update<update>);

}  // namespace tarnopel
