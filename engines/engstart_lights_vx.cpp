// engstart_lights_vx: the four start lights. Each engine has two lights that burn together
// while its start sequence is active and PP.11 is powered.

#include "engines/engine_panel.h"

namespace tarnopel {

TARNOPEL_NO_GAUGE_STATE(engstart_lights_vx)

namespace {

using engines::on;

// Depths 1 and 3 are engine 1's lights, 2 and 4 engine 2's.
constinit kit::Chain chain{
    kit::StaticImage{.bitmap = 17984, .at = {0, 0}, .flags = engines::face},
    kit::Icon{.bitmap = 368, .at = {0, 0}, .flags = engines::lamp},
    kit::Icon{.bitmap = 368, .at = {44, 0}, .flags = engines::lamp},
    kit::Icon{.bitmap = 368, .at = {0, 46}, .flags = engines::lamp},
    kit::Icon{.bitmap = 368, .at = {44, 46}, .flags = engines::lamp},
};

void frame() {
  const AircraftState& s = aircraft_state;
  const bool engine_1 = on(s.bus_pp11_powered) && on(s.starter_engaged_1);
  const bool engine_2 = on(s.bus_pp11_powered) && on(s.starter_engaged_2);
  chain.set_shown(1, engine_1);
  chain.set_shown(3, engine_1);
  chain.set_shown(2, engine_2);
  chain.set_shown(4, engine_2);
}

constinit auto boxes = kit::boxes(nullptr);

}  // namespace

constinit GAUGEHDR gauge_header_engstart_lights_vx =
    kit::header(GaugeId::engstart_lights_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
