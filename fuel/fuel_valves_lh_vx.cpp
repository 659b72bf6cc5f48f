// fuel_valves_lh_vx: the left fuel valve levers and flow indicators.
//
// The panel holds the same host-valve rules as the right one for engine 1, but as the aircraft
// is delivered they are switched off: engine 1's host valve is left alone, and a shut left
// valve starves engine 1 through its tank selector instead. Setting
// fuel_valve_left_drives_host to 1 makes the panel work the host valve like the right panel.

#include "fuel/fuel_valves.h"

namespace tarnopel {

// fuel_valve_left_drives_host: 1 = the left levers work the host's fuel valve of engine 1.
#define FUEL_VALVES_LH_STATE(X) X(uint8_t, fuel_valve_left_drives_host, 0)
TARNOPEL_GAUGE_STATE(fuel_valves_lh_vx, FUEL_VALVES_LH_STATE)

namespace {

constexpr fuel::ValveSide side{.lever_1 = &AircraftState::fuel_valve_left_1,
                               .lever_2 = &AircraftState::fuel_valve_left_2,
                               .host_valve_token = 0x37f,
                               .other_host_valve_token = 0x380,
                               .host_valve_toggle = 0x103be,
                               .lever_1_down = {4, 66},
                               .lever_1_up = {5, 45},
                               .lever_2_down = {40, 66},
                               .lever_2_up = {41, 45}};

constinit auto chain = fuel::valves_chain(side);
constinit auto boxes = fuel::valve_boxes<side>();

void update() { fuel::valves_update<side, chain>(state.fuel_valve_left_drives_host == 1); }

}  // namespace

constinit GAUGEHDR gauge_header_fuel_valves_lh_vx =
    kit::header(GaugeId::fuel_valves_lh_vx, chain, boxes, kit::on_update<update>);

}  // namespace tarnopel
