// hydrau_lum3_vx: caption plate 3 of the hydraulic panel.

#include "hydraulics/caption_plate.h"

namespace tarnopel {
namespace {

constinit auto chain = hydraulics::caption_plate(1840);

}  // namespace

constinit GAUGEHDR gauge_header_hydrau_lum3_vx =
    kit::header(GaugeId::hydrau_lum3_vx, chain, hydraulics::no_boxes, nullptr);
TARNOPEL_NO_GAUGE_STATE(hydrau_lum3_vx)

}  // namespace tarnopel
