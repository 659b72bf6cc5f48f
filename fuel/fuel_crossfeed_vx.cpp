// fuel_crossfeed_vx: the crossfeed lever between the two feed sides, with its indicator lit
// from PP.11. Opening it lets a side without pumps take the other side's pressure and lets an
// engine draw from the other engine's tank.

#include "module/aircraft_state.h"
#include "module/kit.h"

namespace tarnopel {

TARNOPEL_NO_GAUGE_STATE(fuel_crossfeed_vx)

namespace {

constexpr uint32_t shown_image = IMAGE_USE_ERASE | IMAGE_USE_TRANSPARENCY;  // 0x3
constexpr uint32_t hidden_image = IMAGE_HIDDEN | shown_image;               // 0x40000003

namespace depth {
constexpr size_t lever_down = 1, lever_up = 2, indicator_closed = 3, indicator_open = 4;
}

// The lever stands down (closed) at load.
constinit kit::Chain chain{
    kit::StaticImage{.bitmap = 13088, .at = {0, 0}, .flags = IMAGE_USE_TRANSPARENCY},  // 0 panel
    kit::Icon{.bitmap = 13120, .at = {5, 39}, .flags = shown_image},                   // 1 lever down
    kit::Icon{.bitmap = 13136, .at = {6, 19}, .flags = hidden_image},                  // 2 lever up
    kit::Icon{.bitmap = 13168, .at = {0, 79}, .flags = hidden_image},                  // 3 indicator closed
    kit::Icon{.bitmap = 13152, .at = {0, 79}, .flags = hidden_image},                  // 4 indicator open
};

constexpr auto crossfeed = &AircraftState::fuel_crossfeed_open;
constinit auto boxes = kit::boxes(nullptr, kit::position_box<crossfeed, 1>({0, 0}, {28, 41}, CURSOR_UPARROW),
                                  kit::position_box<crossfeed, 0>({0, 41}, {28, 41}, CURSOR_DOWNARROW));

void update() {
  const AircraftState& s = aircraft_state;
  const bool open = s.fuel_crossfeed_open == 1;
  const bool pp11 = s.bus_pp11_powered == 1;
  chain.set_shown(depth::lever_up, open);
  chain.set_shown(depth::lever_down, !open);
  chain.set_shown(depth::indicator_open, pp11 && open);
  chain.set_shown(depth::indicator_closed, pp11 && !open);
}

}  // namespace

constinit GAUGEHDR gauge_header_fuel_crossfeed_vx =
    kit::header(GaugeId::fuel_crossfeed_vx, chain, boxes, kit::on_update<update>);

}  // namespace tarnopel
