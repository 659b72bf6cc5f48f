// pressu_light1_vx: caption plate 1 of the pressurization panel.

#include "environment/environment_panel.h"

namespace tarnopel {
namespace {

constinit auto chain = environment::plate_chain(22352);

}  // namespace

constinit GAUGEHDR gauge_header_pressu_light1_vx =
    kit::header(GaugeId::pressu_light1_vx, chain, environment::no_boxes, nullptr);
TARNOPEL_NO_GAUGE_STATE(pressu_light1_vx)

}  // namespace tarnopel
