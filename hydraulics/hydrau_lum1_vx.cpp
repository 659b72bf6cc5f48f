// hydrau_lum1_vx: caption plate 1 of the hydraulic panel.

#include "hydraulics/caption_plate.h"

namespace tarnopel {
namespace {

constinit auto chain = hydraulics::caption_plate(1808);

}  // namespace

constinit GAUGEHDR gauge_header_hydrau_lum1_vx =
    kit::header(GaugeId::hydrau_lum1_vx, chain, hydraulics::no_boxes, nullptr);
TARNOPEL_NO_GAUGE_STATE(hydrau_lum1_vx)

}  // namespace tarnopel
