// hydrau_lum2_vx: caption plate 2 of the hydraulic panel.

#include "hydraulics/caption_plate.h"

namespace tarnopel {
namespace {

constinit auto chain = hydraulics::caption_plate(1824);

}  // namespace

constinit GAUGEHDR gauge_header_hydrau_lum2_vx =
    kit::header(GaugeId::hydrau_lum2_vx, chain, hydraulics::no_boxes, nullptr);
TARNOPEL_NO_GAUGE_STATE(hydrau_lum2_vx)

}  // namespace tarnopel
