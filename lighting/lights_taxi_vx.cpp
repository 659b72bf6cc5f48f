// lights_taxi_vx: the taxi light switch "ROULAGE", its levers "G" and "D" working one switch,
// "A" above "M". At "M" the host's taxi lights are on while the safety-battery bus is powered.

#include "lighting/lighting_panel.h"

namespace tarnopel {

// taxi_lights_switch: 0 "A", 1 "M".
#define LIGHTS_TAXI_STATE(X) X(uint8_t, taxi_lights_switch, 0)
TARNOPEL_GAUGE_STATE(lights_taxi_vx, LIGHTS_TAXI_STATE)

namespace {

using lighting::lever;

constexpr lighting::OnOffLight taxi_lights{
    .host = lighting::host_taxi_lights, .bus = &AircraftState::bus_bat_secu_powered, .levers = 2};

// Depths: 1 and 2 the levers "G" and "D" at "A", 3 and 4 at "M".
constinit kit::Chain chain{
    lighting::panel_face(18304),
    lever(lighting::lever_up, 27, 26, true),
    lever(lighting::lever_up, 70, 26, true),
    lever(lighting::lever_down, 27, 42, false),
    lever(lighting::lever_down, 70, 42, false),
};

constexpr auto& taxi_switch = state.taxi_lights_switch;
constinit auto boxes = kit::boxes(nullptr, lighting::switch_box<taxi_switch, 1>({10, 45}, {45, 30}, CURSOR_UPARROW),
                                  lighting::switch_box<taxi_switch, 1>({55, 45}, {45, 30}, CURSOR_UPARROW),
                                  lighting::switch_box<taxi_switch, 0>({10, 15}, {45, 30}, CURSOR_DOWNARROW),
                                  lighting::switch_box<taxi_switch, 0>({55, 15}, {45, 30}, CURSOR_DOWNARROW));

}  // namespace

constinit GAUGEHDR gauge_header_lights_taxi_vx = kit::header(
    GaugeId::lights_taxi_vx, chain, boxes, kit::on_update<lighting::run_on_off_light<taxi_lights, taxi_switch, chain>>);

}  // namespace tarnopel
