// pressu_light3_vx: caption plate 3 of the pressurization panel.

#include "environment/environment_panel.h"

namespace tarnopel {
namespace {

constinit auto chain = environment::plate_chain(22384);

}  // namespace

constinit GAUGEHDR gauge_header_pressu_light3_vx =
    kit::header(GaugeId::pressu_light3_vx, chain, environment::no_boxes, nullptr);
TARNOPEL_NO_GAUGE_STATE(pressu_light3_vx)

}  // namespace tarnopel
