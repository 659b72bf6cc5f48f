// warn_rhfuelpress_vx: the B. PRESS. CARB. D. lamp of the warning panel, lit while engine 2 runs (HP cock
// open) with the right fuel pressure below 5 psi, on PP.11. It asks for the gong.

#include "warnings/engine_lamps.h"

namespace tarnopel {

TARNOPEL_NO_GAUGE_STATE(warn_rhfuelpress_vx)

namespace {

constexpr warnings::FuelPressureSide side{
    .bitmap = 25408,
    .hp_cock = &AircraftState::hp_cock_open_2,
    .pressure = &AircraftState::fuel_press_right,
    .warning = {.state = &AircraftState::warn_state_fuel_press_right, .code = warnings::gong::fuel_pressure_right},
};

constinit auto chain = warnings::lamp_chain(side.bitmap);
constinit auto boxes = kit::boxes(nullptr);

}  // namespace

constinit GAUGEHDR gauge_header_warn_rhfuelpress_vx =
    kit::header(GaugeId::warn_rhfuelpress_vx, chain, boxes, kit::on_update<warnings::fuel_pressure_lamp<side, chain>>);

}  // namespace tarnopel
