// toggle_pan_pressu: opens and closes the cabin pressure panel.

#include "panels/toggle_gauge.h"

namespace tarnopel {
namespace {

constinit kit::Chain chain{panels::toggle_icon(22400)};
constinit auto boxes = kit::boxes("display/hide cabin press panel",
                                  panels::toggle_box<panels::toggle_window<panel_ident::cabin_pressure>>({70, 70}));

}  // namespace

constinit GAUGEHDR gauge_header_toggle_pan_pressu = panels::toggle_header<chain>(GaugeId::toggle_pan_pressu, boxes);
TARNOPEL_NO_GAUGE_STATE(toggle_pan_pressu)

}  // namespace tarnopel
