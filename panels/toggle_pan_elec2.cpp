// toggle_pan_elec2: the close icon on the electrical panel itself. Its box is 111 pixels wide,
// wider than the gauge's 63 mm: a click just right of the icon still closes the panel.

#include "panels/toggle_gauge.h"

namespace tarnopel {
namespace {

constinit kit::Chain chain{panels::toggle_icon(128)};
constinit auto boxes =
    kit::boxes("close electrical panel", panels::toggle_box<panels::toggle_window<panel_ident::electrical>>({111, 70}));

}  // namespace

constinit GAUGEHDR gauge_header_toggle_pan_elec2 = panels::toggle_header<chain>(GaugeId::toggle_pan_elec2, boxes);
TARNOPEL_NO_GAUGE_STATE(toggle_pan_elec2)

}  // namespace tarnopel
