// toggle_pan_hyd: opens and closes the hydraulic panel and the servo controls panel together.

#include "panels/toggle_gauge.h"

namespace tarnopel {
namespace {

constinit kit::Chain chain{panels::toggle_icon(32)};
constinit auto boxes = kit::boxes(
    "display/hide hydraulic/servo panels",
    panels::toggle_box<panels::toggle_window_pair<panel_ident::hydraulics, panel_ident::servo_controls>>({77, 70}));

}  // namespace

constinit GAUGEHDR gauge_header_toggle_pan_hyd = panels::toggle_header<chain>(GaugeId::toggle_pan_hyd, boxes);
TARNOPEL_NO_GAUGE_STATE(toggle_pan_hyd)

}  // namespace tarnopel
