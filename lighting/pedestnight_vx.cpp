// pedestnight_vx: the night overlay of the pedestal, lit while the panel night lighting is on.

#include "lighting/lighting_panel.h"

namespace tarnopel {

TARNOPEL_NO_GAUGE_STATE(pedestnight_vx)

namespace {

constinit auto chain = lighting::overlay_chain(13664);
constinit auto boxes = kit::boxes(nullptr);

}  // namespace

constinit GAUGEHDR gauge_header_pedestnight_vx =
    kit::header(GaugeId::pedestnight_vx, chain, boxes, kit::on_update<lighting::show_overlay_at_night<chain>>);

}  // namespace tarnopel
