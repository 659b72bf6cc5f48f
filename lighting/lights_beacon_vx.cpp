// lights_beacon_vx: the anti-collision light switch "FEU ANTI-COLLISION", "A" above "M". At
// "M" the host's beacon is on while PP.41 is powered. The easy start sets the switch too.

#include "lighting/lighting_panel.h"

namespace tarnopel {

TARNOPEL_NO_GAUGE_STATE(lights_beacon_vx)

namespace {

using lighting::lever;

constexpr lighting::OnOffLight beacon{
    .host = lighting::host_beacon, .bus = &AircraftState::bus_pp41_powered, .levers = 1};

// Depths: 1 the lever at "A", 2 at "M".
constinit kit::Chain chain{
    lighting::panel_face(18240),
    lever(lighting::lever_up, 90, 28, true),
    lever(lighting::lever_down, 90, 45, false),
};

constexpr auto& beacon_switch = aircraft_state.beacon_lights_switch;
constinit auto boxes = kit::boxes(nullptr, lighting::switch_box<beacon_switch, 1>({74, 45}, {45, 30}, CURSOR_UPARROW),
                                  lighting::switch_box<beacon_switch, 0>({74, 15}, {45, 30}, CURSOR_DOWNARROW));

}  // namespace

constinit GAUGEHDR gauge_header_lights_beacon_vx = kit::header(
    GaugeId::lights_beacon_vx, chain, boxes, kit::on_update<lighting::run_on_off_light<beacon, beacon_switch, chain>>);

}  // namespace tarnopel
