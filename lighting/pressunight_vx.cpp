// pressunight_vx: the night overlay of the pressurization panel, lit while the panel night
// lighting is on.

#include "lighting/lighting_panel.h"

namespace tarnopel {

TARNOPEL_NO_GAUGE_STATE(pressunight_vx)

namespace {

constinit auto chain = lighting::overlay_chain(22528);
constinit auto boxes = kit::boxes(nullptr);

}  // namespace

constinit GAUGEHDR gauge_header_pressunight_vx =
    kit::header(GaugeId::pressunight_vx, chain, boxes, kit::on_update<lighting::show_overlay_at_night<chain>>);

}  // namespace tarnopel
