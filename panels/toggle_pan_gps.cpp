// toggle_pan_gps: the GPS icon: opens and closes the GPS window.

#include "panels/toggle_gauge.h"

namespace tarnopel {
namespace {

constinit kit::Chain chain{panels::toggle_icon(272)};
constinit auto boxes =
    kit::boxes("display/hide GPS", panels::toggle_box<panels::toggle_window<panel_ident::gps>>({70, 70}));

}  // namespace

constinit GAUGEHDR gauge_header_toggle_pan_gps = panels::toggle_header<chain>(GaugeId::toggle_pan_gps, boxes);
TARNOPEL_NO_GAUGE_STATE(toggle_pan_gps)

}  // namespace tarnopel
