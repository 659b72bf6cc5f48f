// toggle_pan_up2: opens and closes the Upper2 overhead panel.

#include "panels/toggle_gauge.h"

namespace tarnopel {
namespace {

constinit kit::Chain chain{panels::toggle_icon(96)};
constinit auto boxes =
    kit::boxes("display/hide Upper2 panel", panels::toggle_box<panels::toggle_window<panel_ident::upper2>>({85, 70}));

}  // namespace

constinit GAUGEHDR gauge_header_toggle_pan_up2 = panels::toggle_header<chain>(GaugeId::toggle_pan_up2, boxes);
TARNOPEL_NO_GAUGE_STATE(toggle_pan_up2)

}  // namespace tarnopel
