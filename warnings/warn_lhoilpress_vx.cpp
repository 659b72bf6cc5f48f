// warn_lhoilpress_vx: the B. PRESS. HUILE G. lamp of the warning panel, lit while engine 1 runs (HP cock
// open) with low oil pressure, on the onboard-battery bus. It asks for the gong.

#include "warnings/engine_lamps.h"

namespace tarnopel {

TARNOPEL_NO_GAUGE_STATE(warn_lhoilpress_vx)

namespace {

constexpr warnings::OilPressureSide side{
    .bitmap = 25472,
    .hp_cock = &AircraftState::hp_cock_open_1,
    .oil_pressure_token = 0x232,
    .warning = {.state = &AircraftState::warn_state_oil_press_left, .code = warnings::gong::oil_pressure_left},
};

constinit auto chain = warnings::lamp_chain(side.bitmap);
constinit auto boxes = kit::boxes(nullptr);

}  // namespace

constinit GAUGEHDR gauge_header_warn_lhoilpress_vx =
    kit::header(GaugeId::warn_lhoilpress_vx, chain, boxes, kit::on_update<warnings::oil_pressure_lamp<side, chain>>);

}  // namespace tarnopel
