// hydrau_lum4_vx: caption plate 4 of the hydraulic panel.

#include "hydraulics/caption_plate.h"

namespace tarnopel {
namespace {

constinit auto chain = hydraulics::caption_plate(1856);

}  // namespace

constinit GAUGEHDR gauge_header_hydrau_lum4_vx =
    kit::header(GaugeId::hydrau_lum4_vx, chain, hydraulics::no_boxes, nullptr);
TARNOPEL_NO_GAUGE_STATE(hydrau_lum4_vx)

}  // namespace tarnopel
