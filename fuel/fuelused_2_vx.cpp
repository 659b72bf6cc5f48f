// fuelused_2_vx: the fuel used by engine 2, in kilograms, from the host's fuel flow of
// engine 2 (token 0x291).

#include "fuel/fuelused.h"

namespace tarnopel {

TARNOPEL_GAUGE_STATE(fuelused_2_vx, FUELUSED_STATE)

namespace {

constinit auto chain = fuel::fuelused_chain<state>();
constinit auto boxes = fuel::fuelused_boxes<state>();

}  // namespace

constinit GAUGEHDR gauge_header_fuelused_2_vx =
    kit::header(GaugeId::fuelused_2_vx, chain, boxes, kit::on_update<fuel::fuelused_update<0x291, state, chain>>);

}  // namespace tarnopel
