// fuel_valves_rh_vx: the right fuel valve levers and flow indicators. The panel works the host's
// fuel valve of engine 2.

#include "fuel/fuel_valves.h"

namespace tarnopel {

TARNOPEL_NO_GAUGE_STATE(fuel_valves_rh_vx)

namespace {

constexpr fuel::ValveSide side{.lever_1 = &AircraftState::fuel_valve_right_1,
                               .lever_2 = &AircraftState::fuel_valve_right_2,
                               .host_valve_token = 0x380,
                               .other_host_valve_token = 0x37f,
                               .host_valve_toggle = 0x103bf,
                               .lever_1_down = {9, 66},
                               .lever_1_up = {10, 45},
                               .lever_2_down = {45, 66},
                               .lever_2_up = {45, 45}};

constinit auto chain = fuel::valves_chain(side);
constinit auto boxes = fuel::valve_boxes<side>();

void update() { fuel::valves_update<side, chain>(true); }

}  // namespace

constinit GAUGEHDR gauge_header_fuel_valves_rh_vx =
    kit::header(GaugeId::fuel_valves_rh_vx, chain, boxes, kit::on_update<update>);

}  // namespace tarnopel
