// toggle_pan_ap: opens and closes the autopilot window on its own, without the pedestal.

#include "panels/toggle_gauge.h"

namespace tarnopel {
namespace {

constinit kit::Chain chain{panels::toggle_icon(64)};
constinit auto boxes = kit::boxes("display/hide autopilot only",
                                  panels::toggle_box<panels::toggle_window<panel_ident::autopilot>>({70, 63}));

}  // namespace

constinit GAUGEHDR gauge_header_toggle_pan_ap = panels::toggle_header<chain>(GaugeId::toggle_pan_ap, boxes);
TARNOPEL_NO_GAUGE_STATE(toggle_pan_ap)

}  // namespace tarnopel
