// lights_nac_vx: the emergency-exit lighting switch "ECLAIRAGE ISSUES SEC.", "A" above "M".
// At "M" the host's exit lighting is on while PP.31 is powered.

#include "lighting/lighting_panel.h"

namespace tarnopel {

// exit_lighting_switch: 0 "A", 1 "M".
#define LIGHTS_NAC_STATE(X) X(uint8_t, exit_lighting_switch, 0)
TARNOPEL_GAUGE_STATE(lights_nac_vx, LIGHTS_NAC_STATE)

namespace {

using lighting::lever;

constexpr lighting::OnOffLight exit_lighting{
    .host = lighting::host_exit_lighting, .bus = &AircraftState::bus_pp31_powered, .levers = 1};

// Depths: 1 the lever at "A", 2 at "M".
constinit kit::Chain chain{
    lighting::panel_face(18272),
    lever(lighting::lever_up, 105, 26, true),
    lever(lighting::lever_down, 105, 42, false),
};

constinit auto boxes =
    kit::boxes(nullptr, lighting::switch_box<state.exit_lighting_switch, 1>({89, 44}, {45, 30}, CURSOR_UPARROW),
               lighting::switch_box<state.exit_lighting_switch, 0>({89, 14}, {45, 30}, CURSOR_DOWNARROW));

}  // namespace

constinit GAUGEHDR gauge_header_lights_nac_vx =
    kit::header(GaugeId::lights_nac_vx, chain, boxes,
                kit::on_update<lighting::run_on_off_light<exit_lighting, state.exit_lighting_switch, chain>>);

}  // namespace tarnopel
