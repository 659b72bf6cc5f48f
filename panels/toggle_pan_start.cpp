// toggle_pan_start: opens and closes the start panel and the TADG / battery commutator panel
// together. Its gauge also owns the cockpit's sounds: they are loaded when the gauge is
// created and released when it is destroyed. Each frame it also makes the host's aircraft feel
// the hydraulic pressures the cockpit has (hydraulics/hydraulic_loss.h).

#include "hydraulics/hydraulic_loss.h"
#include "panels/toggle_gauge.h"
#include "sound/sound_bank.h"

namespace tarnopel {
namespace {

constinit kit::Chain chain{panels::toggle_icon(80)};
constinit auto boxes = kit::boxes(
    "display/hide start/TADG/commut bat",
    panels::toggle_box<panels::toggle_window_pair<panel_ident::start, panel_ident::tadg_commutator>>({70, 70}));

void callback(GAUGEHDR*, int32_t service_id, uintptr_t extra) {
  switch (service_id) {
    case PANEL_SERVICE_PRE_INSTALL:
      // The extra value is the module instance, where the sound resources are found.
      sound::install(reinterpret_cast<void*>(extra));
      break;
    case PANEL_SERVICE_PRE_UPDATE:
      panels::show_icon_while_wanted<chain>();
      hydraulics::make_host_feel_hydraulic_loss();
      break;
    case PANEL_SERVICE_PRE_KILL: sound::kill(); break;
    default: break;
  }
}

}  // namespace

constinit GAUGEHDR gauge_header_toggle_pan_start = kit::header(GaugeId::toggle_pan_start, chain, boxes, callback);
TARNOPEL_NO_GAUGE_STATE(toggle_pan_start)

}  // namespace tarnopel
