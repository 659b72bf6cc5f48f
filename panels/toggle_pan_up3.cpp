// toggle_pan_up3: opens and closes the Upper3 overhead panel.

#include "panels/toggle_gauge.h"

namespace tarnopel {
namespace {

constinit kit::Chain chain{panels::toggle_icon(112)};
constinit auto boxes =
    kit::boxes("display/hide Upper3 panel", panels::toggle_box<panels::toggle_window<panel_ident::upper3>>({85, 70}));

}  // namespace

constinit GAUGEHDR gauge_header_toggle_pan_up3 = panels::toggle_header<chain>(GaugeId::toggle_pan_up3, boxes);
TARNOPEL_NO_GAUGE_STATE(toggle_pan_up3)

}  // namespace tarnopel
