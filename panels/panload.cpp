// panload: the start configuration panel. Shown once after loading, it asks the crew for a
// cold start (every system off) or an easy start (ready to go); the start-up configuration
// applies the choice. Pointing at a half of the panel frames that choice.

#include "module/aircraft_state.h"
#include "module/kit.h"
#include "panels/panel_windows.h"

namespace tarnopel {

// panload_highlight: the choice framed, 1 "COLD START", 2 "EASY START", 0 none.
#define PANLOAD_STATE(X) X(uint8_t, panload_highlight, 0)
TARNOPEL_GAUGE_STATE(panload, PANLOAD_STATE)

namespace {

constexpr uint32_t frame_flags = IMAGE_HIDDEN | IMAGE_USE_BRIGHT | IMAGE_USE_ERASE;  // 0x40000006

// Depth n of the chain frames choice n.
constinit kit::Chain chain{
    kit::StaticImage{.bitmap = 29824, .at = {0, 0}, .flags = IMAGE_USE_BRIGHT | IMAGE_USE_ERASE},
    kit::Icon{.bitmap = 29952, .at = {72, 43}, .flags = frame_flags},   // 1 "COLD START"
    kit::Icon{.bitmap = 29968, .at = {309, 43}, .flags = frame_flags},  // 2 "EASY START"
};

void show_highlight() {
  chain.set_shown(1, state.panload_highlight == 1);
  chain.set_shown(2, state.panload_highlight == 2);
}

template <uint8_t Choice>
void choice(PIXPOINT, uint32_t flags) {
  if ((flags & MOUSE_MOVE) != 0) state.panload_highlight = Choice;
  if ((flags & MOUSE_LEFTSINGLE) != 0) {
    aircraft_state.start_config_choice = Choice;
    panels::close_window(panel_ident::start_config);
    state.panload_highlight = 0;
  }
}

void margin(PIXPOINT, uint32_t flags) {
  if ((flags & MOUSE_MOVE) != 0) state.panload_highlight = 0;
}

template <uint8_t Choice>
constexpr kit::Box choice_box(PIXPOINT at, PIXPOINT size) {
  return kit::Box{.at = at,
                  .size = size,
                  .cursor = CURSOR_HAND,
                  .flags = MOUSE_LEFTSINGLE | MOUSE_MOVE,
                  .function = kit::mouse<choice<Choice>>};
}

constexpr kit::Box margin_box(PIXPOINT at, PIXPOINT size) {
  return kit::Box{.at = at, .size = size, .cursor = CURSOR_NONE, .flags = MOUSE_MOVE, .function = kit::mouse<margin>};
}

constinit auto boxes = kit::boxes(nullptr, choice_box<1>({0, 45}, {270, 199}), choice_box<2>({270, 45}, {269, 199}),
                                  margin_box({0, 0}, {539, 45}), margin_box({0, 244}, {539, 33}));

}  // namespace

constinit GAUGEHDR gauge_header_panload = kit::header(GaugeId::panload, chain, boxes, kit::on_update<show_highlight>);

}  // namespace tarnopel
