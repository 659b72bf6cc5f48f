// toggle_pan_elec: opens and closes the electrical panel.

#include "panels/toggle_gauge.h"

namespace tarnopel {
namespace {

constinit kit::Chain chain{panels::toggle_icon(256)};
constinit auto boxes = kit::boxes("display/hide electrical panel",
                                  panels::toggle_box<panels::toggle_window<panel_ident::electrical>>({96, 70}));

}  // namespace

constinit GAUGEHDR gauge_header_toggle_pan_elec = panels::toggle_header<chain>(GaugeId::toggle_pan_elec, boxes);
TARNOPEL_NO_GAUGE_STATE(toggle_pan_elec)

}  // namespace tarnopel
