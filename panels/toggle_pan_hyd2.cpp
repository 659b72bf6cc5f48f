// toggle_pan_hyd2: the close bar of the hydraulic and servo controls panels: toggles both windows.

#include "panels/toggle_gauge.h"

namespace tarnopel {
namespace {

constinit kit::Chain chain{panels::toggle_icon(288)};
constinit auto boxes = kit::boxes(
    "close hydraulic & servo panels",
    panels::toggle_box<panels::toggle_window_pair<panel_ident::hydraulics, panel_ident::servo_controls>>({204, 120}));

}  // namespace

constinit GAUGEHDR gauge_header_toggle_pan_hyd2 = panels::toggle_header<chain>(GaugeId::toggle_pan_hyd2, boxes);
TARNOPEL_NO_GAUGE_STATE(toggle_pan_hyd2)

}  // namespace tarnopel
