// parachute_vx: the brake parachute handle. On the ground with the parking brake released a
// click deploys the chute; a click on a deployed chute stows it, in the air or not. The chute
// itself is drawn by the aircraft's other module, which reads the named variable
// "Chute_deploy".

#include "hydraulics/levers.h"

namespace tarnopel {

TARNOPEL_NO_GAUGE_STATE(parachute_vx)

namespace {

using hydraulics::hidden_part;
using hydraulics::lamp;
using hydraulics::on;

constexpr const char* chute_variable = "Chute_deploy";

namespace depth {
constexpr size_t stowed_day = 0, deployed_day = 1, stowed_night = 2, deployed_night = 3;
}

constinit kit::Chain chain{
    kit::StaticImage{.bitmap = 10624, .at = {0, 0}, .flags = hydraulics::part},  // 0 stowed, day
    kit::Icon{.bitmap = 12304, .at = {0, 0}, .flags = hidden_part},              // 1 deployed, day
    kit::Icon{.bitmap = 12288, .at = {0, 0}, .flags = lamp},                     // 2 stowed, night
    kit::Icon{.bitmap = 12320, .at = {0, 0}, .flags = lamp},                     // 3 deployed, night
};

void frame() {
  const bool deployed = on(aircraft_state.chute_deployed);
  const size_t image = hydraulics::night() ? (deployed ? depth::deployed_night : depth::stowed_night)
                                           : (deployed ? depth::deployed_day : depth::stowed_day);
  chain.show_only({depth::stowed_day, depth::deployed_day, depth::stowed_night, depth::deployed_night}, image);
}

void pull_handle() {
  uint8_t& deployed = aircraft_state.chute_deployed;
  if (!on(deployed)) {
    if (hydraulics::on_ground() && services::token(hydraulics::parking_brake_token) == 0.0) {
      deployed = 1;
      services::named_set(chute_variable, 1.0);
    }
  } else {
    deployed = 0;
    services::named_set(chute_variable, 0.0);
  }
}

constinit auto boxes = kit::boxes(
    nullptr, kit::Box{.at = {0, 0}, .size = {52, 239}, .cursor = CURSOR_HAND, .function = kit::mouse<pull_handle>});

}  // namespace

constinit GAUGEHDR gauge_header_parachute_vx = kit::header(GaugeId::parachute_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
