// hydrau_lum5_vx: caption plate 5 of the hydraulic panel.

#include "hydraulics/caption_plate.h"

namespace tarnopel {
namespace {

constinit auto chain = hydraulics::caption_plate(1872);

}  // namespace

constinit GAUGEHDR gauge_header_hydrau_lum5_vx =
    kit::header(GaugeId::hydrau_lum5_vx, chain, hydraulics::no_boxes, nullptr);
TARNOPEL_NO_GAUGE_STATE(hydrau_lum5_vx)

}  // namespace tarnopel
