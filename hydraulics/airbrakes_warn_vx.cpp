// airbrakes_warn_vx: the speed-brake warning, on PP.11. It lights when a speed brake stands
// open (past 1000, whatever the green pressure) while an engine is pushed to take-off thrust
// (throttle lever above 0.95): the crew is about to take off or go around with the brakes out.

#include "hydraulics/position_indicators.h"
#include "module/aircraft_state.h"
#include "module/kit.h"

namespace tarnopel {

TARNOPEL_NO_GAUGE_STATE(airbrakes_warn_vx)

namespace {

constexpr uint32_t throttle_1_token = 0x22e;
constexpr uint32_t throttle_2_token = 0x238;
constexpr double speed_brake_open = 1000.0;
constexpr double takeoff_throttle = 0.95;

constinit kit::Chain chain{kit::StaticImage{.bitmap = 10544, .at = {0, 0}, .flags = hydraulics::lamp_flags}};
constinit auto boxes = kit::boxes(nullptr);

void frame() {
  const double left = services::token(hydraulics::speed_brake_left_token);
  const double right = services::token(hydraulics::speed_brake_right_token);
  const double throttle_1 = services::token(throttle_1_token);
  const double throttle_2 = services::token(throttle_2_token);
  const bool brakes_open = left > speed_brake_open || right > speed_brake_open;
  const bool takeoff_thrust = throttle_1 > takeoff_throttle || throttle_2 > takeoff_throttle;
  chain.set_shown(0, kit::on(aircraft_state.bus_pp11_powered) && brakes_open && takeoff_thrust);
}

}  // namespace

constinit GAUGEHDR gauge_header_airbrakes_warn_vx =
    kit::header(GaugeId::airbrakes_warn_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
