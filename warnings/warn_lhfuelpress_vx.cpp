// warn_lhfuelpress_vx: the B. PRESS. CARB G. lamp of the warning panel, lit while engine 1 runs (HP cock
// open) with the left fuel pressure below 5 psi, on PP.11. It asks for the gong.

#include "warnings/engine_lamps.h"

namespace tarnopel {

TARNOPEL_NO_GAUGE_STATE(warn_lhfuelpress_vx)

namespace {

constexpr warnings::FuelPressureSide side{
    .bitmap = 25392,
    .hp_cock = &AircraftState::hp_cock_open_1,
    .pressure = &AircraftState::fuel_press_left,
    .warning = {.state = &AircraftState::warn_state_fuel_press_left, .code = warnings::gong::fuel_pressure_left},
};

constinit auto chain = warnings::lamp_chain(side.bitmap);
constinit auto boxes = kit::boxes(nullptr);

}  // namespace

constinit GAUGEHDR gauge_header_warn_lhfuelpress_vx =
    kit::header(GaugeId::warn_lhfuelpress_vx, chain, boxes, kit::on_update<warnings::fuel_pressure_lamp<side, chain>>);

}  // namespace tarnopel
