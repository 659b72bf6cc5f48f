// pressu_light2_vx: caption plate 2 of the pressurization panel.

#include "environment/environment_panel.h"

namespace tarnopel {
namespace {

constinit auto chain = environment::plate_chain(22368);

}  // namespace

constinit GAUGEHDR gauge_header_pressu_light2_vx =
    kit::header(GaugeId::pressu_light2_vx, chain, environment::no_boxes, nullptr);
TARNOPEL_NO_GAUGE_STATE(pressu_light2_vx)

}  // namespace tarnopel
