// commut_batt_vx: the battery commutator, a lever with three positions: up "normal" (the safety
// batteries "BAT. SECURITE 1" and "2" on their bus), centre (off) and down "start" (the
// batteries in series for the engine starters). The lever always passes through the centre:
// from "normal" to "start" or back takes two moves. It makes no sound.

#include "electrical/dc_network.h"

namespace tarnopel {
namespace {

constexpr uint32_t lever_hidden = IMAGE_HIDDEN | electrical::dc::lever;

// Depth 1 the lever at "start", 2 at the centre, 3 at "normal".
constinit kit::Chain chain{
    kit::StaticImage{.bitmap = 1536, .at = {0, 0}, .flags = electrical::dc::background},
    kit::Icon{.bitmap = 1552, .at = {49, 291}, .flags = lever_hidden},
    kit::Icon{.bitmap = 1552, .at = {34, 146}, .flags = lever_hidden},
    kit::Icon{.bitmap = 1552, .at = {49, 0}, .flags = electrical::dc::lever},
};

constexpr size_t lever_depth(uint8_t commutator) {
  switch (commutator) {
    case 1: return 3;
    case 0: return 2;
    case 2: return 1;
    default: return 0;  // no position of the lever: no image
  }
}

void update() { chain.show_only({1, 2, 3}, lever_depth(aircraft_state.battery_commutator)); }

// The end positions are reached only from the centre.
template <uint8_t Position>
void to_end() {
  uint8_t& commutator = aircraft_state.battery_commutator;
  if (commutator == 0) commutator = Position;
}

void to_centre() { aircraft_state.battery_commutator = 0; }

constinit auto boxes = kit::boxes(nullptr,
                                  kit::Box{.at = {28, 0},
                                           .size = {69, 88},
                                           .cursor = CURSOR_HAND,
                                           .flags = MOUSE_LEFTSINGLE,
                                           .function = kit::mouse<to_end<1>>},
                                  kit::Box{.at = {17, 125},
                                           .size = {78, 88},
                                           .cursor = CURSOR_HAND,
                                           .flags = MOUSE_LEFTSINGLE,
                                           .function = kit::mouse<to_centre>},
                                  kit::Box{.at = {28, 251},
                                           .size = {69, 88},
                                           .cursor = CURSOR_HAND,
                                           .flags = MOUSE_LEFTSINGLE,
                                           .function = kit::mouse<to_end<2>>});

}  // namespace

constinit GAUGEHDR gauge_header_commut_batt_vx =
    kit::header(GaugeId::commut_batt_vx, chain, boxes, kit::on_update<update>);
TARNOPEL_NO_GAUGE_STATE(commut_batt_vx)

}  // namespace tarnopel
