// airc_temp_light2_vx: caption plate 2 of the temperature regulation panel.

#include "environment/environment_panel.h"

namespace tarnopel {
namespace {

constinit auto chain = environment::plate_chain(22128);

}  // namespace

constinit GAUGEHDR gauge_header_airc_temp_light2_vx =
    kit::header(GaugeId::airc_temp_light2_vx, chain, environment::no_boxes, nullptr);
TARNOPEL_NO_GAUGE_STATE(airc_temp_light2_vx)

}  // namespace tarnopel
