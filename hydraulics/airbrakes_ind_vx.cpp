// airbrakes_ind_vx: the speed-brake position lamps, a red lamp and an "out" lamp for each of
// the two speed brakes, on PP.11. A speed brake past its low threshold and short of the high
// one is moving (red); from the high threshold on it is out. The low threshold follows the
// green system: with green above 1750 psi the brakes answer quickly and count as moving from
// 1000, with less from 2000 (the airspeed indicator reads the same threshold).

#include "hydraulics/position_indicators.h"
#include "module/aircraft_state.h"
#include "module/kit.h"

namespace tarnopel {

TARNOPEL_NO_GAUGE_STATE(airbrakes_ind_vx)

namespace {

constexpr uint16_t green_brisk_psi = 1750;

struct SpeedBrake {
  uint32_t token;
  size_t moving_lamp, out_lamp;
};
constexpr SpeedBrake left{hydraulics::speed_brake_left_token, 1, 3};
constexpr SpeedBrake right{hydraulics::speed_brake_right_token, 2, 4};

using hydraulics::lamp;

constinit kit::Chain chain{
    kit::StaticImage{.bitmap = 10528, .at = {0, 0}, .flags = IMAGE_USE_TRANSPARENCY},
    lamp(4912, 12, 17),  // 1 left, red
    lamp(4912, 48, 17),  // 2 right, red
    lamp(4896, 12, 52),  // 3 left, out
    lamp(4896, 48, 52),  // 4 right, out
};

constinit auto boxes = kit::boxes(nullptr);

void set_low_threshold() {
  AircraftState& s = aircraft_state;
  s.airbrake_threshold_low = s.hyd_press_green > green_brisk_psi ? 1000 : 2000;
}

void show_speed_brake(const SpeedBrake& brake, double position, bool bus) {
  const AircraftState& s = aircraft_state;
  const bool moving = position > s.airbrake_threshold_low && position < s.airbrake_threshold_high;
  const bool out = position >= s.airbrake_threshold_high;
  chain.set_shown(brake.moving_lamp, bus && moving);
  chain.set_shown(brake.out_lamp, bus && !moving && out);
}

void frame() {
  const double left_position = services::token(left.token);
  const double right_position = services::token(right.token);
  set_low_threshold();
  const bool bus = kit::on(aircraft_state.bus_pp11_powered);
  show_speed_brake(left, left_position, bus);
  show_speed_brake(right, right_position, bus);
}

}  // namespace

constinit GAUGEHDR gauge_header_airbrakes_ind_vx =
    kit::header(GaugeId::airbrakes_ind_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
