// panel_display: the thin strip along the top of the main panel that pops up the overview.
//
// Passing the pointer over the strip opens the overview (the first time, it also arms the
// normal mode, in which a choice on the overview closes it again). A crew that finds the
// strip in the way turns it off with a right click and back on with a left click.

#include "module/aircraft_state.h"
#include "module/kit.h"
#include "panels/panel_windows.h"

namespace tarnopel {
namespace {

void strip(PIXPOINT, uint32_t flags) {
  AircraftState& s = aircraft_state;
  if ((flags & MOUSE_MOVE) != 0 && s.overview_mode != 10) {
    panels::open_window(panel_ident::overview);
    if (s.overview_mode == 2) s.overview_mode = 0;
  }
  if ((flags & MOUSE_RIGHTSINGLE) != 0) s.overview_mode = 10;
  if ((flags & MOUSE_LEFTSINGLE) != 0 && s.overview_mode == 10) s.overview_mode = 0;
}

constinit kit::Chain chain{kit::StaticImage{.bitmap = 29520, .at = {0, 0}, .flags = IMAGE_USE_TRANSPARENCY}};
constinit auto boxes =
    kit::boxes("display overview panel", kit::Box{.at = {0, 0},
                                                  .size = {1280, 10},
                                                  .cursor = CURSOR_HAND,
                                                  .flags = MOUSE_LEFTSINGLE | MOUSE_RIGHTSINGLE | MOUSE_MOVE,
                                                  .function = kit::mouse<strip>});

}  // namespace

constinit GAUGEHDR gauge_header_panel_display = kit::header(GaugeId::panel_display, chain, boxes, kit::ignore_services);
TARNOPEL_NO_GAUGE_STATE(panel_display)

}  // namespace tarnopel
