// ap_off_light_rq: the autopilot disconnect monitor. Losing the host autopilot in any way but
// the ENGAGE push-button (the ready switch off, the autopilot no longer available, the host's own
// disengagement) gives a disconnect warning for 77 ticks and asks the master gong for one
// stroke, provided PP.11 is live; without PP.11 the cause waits and the warning starts when PP.11
// returns. A warning that ends with GLIDE P. still on gives no further gong until GLIDE P. is
// pressed again. Its one image stays hidden: the warning is heard, not seen.

#include <cmath>

#include "autopilot/host_autopilot.h"

namespace tarnopel {

TARNOPEL_NO_GAUGE_STATE(ap_off_light_rq)

namespace {

using kit::on;
namespace token = autopilot::token;

constexpr uint8_t autopilot_lost = 1, glide_path_lost = 2;
constexpr uint8_t gong_code = 9;
constexpr double warning_ticks = 77.0;
constexpr double engine_value_needed = 12800.0;

constinit kit::Chain chain{kit::StaticImage{.bitmap = 28672, .at = {0, 0}, .flags = IMAGE_HIDDEN}};
constinit auto boxes = kit::boxes(nullptr);

// 1. The causes, while the autopilot has been engaged.
void find_cause(double master, bool pp11) {
  AircraftState& s = aircraft_state;
  if (!on(s.ap_was_engaged)) return;
  const uint16_t needed = autopilot::servo_pressure_psi;
  if (master == 0.0 || !pp11 || s.hyd_press_green <= needed || s.hyd_press_blue <= needed) {
    s.ap_disconnect_cause = autopilot_lost;
  } else if (on(s.ap_glide_path_latched)) {
    const double height_ft = services::token(token::radio_height) * 3.281;
    const bool engine_low = services::token(token::engine_value_1) < engine_value_needed ||
                            services::token(token::engine_value_2) < engine_value_needed;
    const bool no_glide_slope =
        services::token(token::nav1_signal) == 0.0 || services::token(token::glideslope_valid) != 1.0;
    if (s.ap_glide_path == 0 || (height_ft > 100.0 && engine_low && no_glide_slope))
      s.ap_disconnect_cause = glide_path_lost;
  }
}

// 4. The warning runs 77 ticks from its cause. Once started the timer runs to its end even if
// the autopilot is engaged again meanwhile (which clears the cause): the warning, and the gong it
// holds, would otherwise stay on until the next disconnection.
void run_warning(bool pp11) {
  AircraftState& s = aircraft_state;
  const bool cause = s.ap_disconnect_cause == autopilot_lost || s.ap_disconnect_cause == glide_path_lost;
  if (!pp11 || !(cause || on(s.ap_disconnect_timer_on))) return;
  const double tick = services::token(token::ticks);
  if (!on(s.ap_disconnect_timer_on)) {
    s.ap_disconnect_until_tick = kit::saturate<uint32_t>(std::trunc(tick + warning_ticks));
    s.ap_disconnect_timer_on = 1;
  }
  if (static_cast<double>(s.ap_disconnect_until_tick) > tick) {
    s.ap_disconnect_warning = 1;
    return;
  }
  s.ap_disconnect_warning = 0;
  s.ap_disconnect_timer_on = 0;
  s.ap_disconnect_until_tick = 0;
  s.ap_disconnect_cause = 0;
  s.ap_gong_inhibited = s.ap_glide_path == 1 ? 2 : 0;
  s.ap_was_engaged = 0;
  s.ap_glide_path_latched = 0;
}

void frame() {
  AircraftState& s = aircraft_state;
  const double master = services::token(token::master);
  const bool pp11 = on(s.bus_pp11_powered);

  find_cause(master, pp11);  // 1

  // 2. The host autopilot engaged, by ENGAGE or otherwise, is watched from now on.
  if (master == 1.0) {
    s.ap_was_engaged = 1;
    s.ap_disconnect_cause = 0;
  }

  // 3.
  if (s.ap_disconnect_cause == glide_path_lost) s.ap_disconnect_warning = 1;

  run_warning(pp11);  // 4

  // 5. One gong request a warning.
  if (on(s.ap_disconnect_warning) && pp11 && s.ap_gong_state == 0 && s.ap_gong_inhibited == 0) s.ap_gong_state = 1;

  // 6. The warning over, the request and the gong are released.
  if (s.ap_gong_state == 2 && s.ap_disconnect_warning == 0) s.ap_gong_state = 0;
  if (s.ap_disconnect_warning == 0 && s.gong_owner == gong_code) s.gong_owner = 0;
}

}  // namespace

constinit GAUGEHDR gauge_header_ap_off_light_rq =
    kit::header(GaugeId::ap_off_light_rq, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
