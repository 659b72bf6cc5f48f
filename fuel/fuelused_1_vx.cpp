// fuelused_1_vx: the fuel used by engine 1, in kilograms, from the host's fuel flow of
// engine 1 (token 0x27e).

#include "fuel/fuelused.h"

namespace tarnopel {

TARNOPEL_GAUGE_STATE(fuelused_1_vx, FUELUSED_STATE)

namespace {

constinit auto chain = fuel::fuelused_chain<state>();
constinit auto boxes = fuel::fuelused_boxes<state>();

}  // namespace

constinit GAUGEHDR gauge_header_fuelused_1_vx =
    kit::header(GaugeId::fuelused_1_vx, chain, boxes, kit::on_update<fuel::fuelused_update<0x27e, state, chain>>);

}  // namespace tarnopel
