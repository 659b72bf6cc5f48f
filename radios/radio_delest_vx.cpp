// radio_delest_vx: the radio load-shedding selector. When only the safety battery feeds the
// radios, the side it names keeps its power and the other is shed: radio side 1 (PP.23) with
// the selector at 1, the left position, radio side 2 (PP.24) otherwise. The DC network reads it.

#include "module/aircraft_state.h"
#include "module/kit.h"
#include "radios/radio_panel.h"

namespace tarnopel {

TARNOPEL_NO_GAUGE_STATE(radio_delest_vx)

namespace {

namespace depth {
constexpr size_t side_1 = 1, side_2 = 2;
}  // namespace depth

constinit kit::Chain chain{
    kit::StaticImage{.bitmap = 18736, .at = {0, 0}, .flags = radios::face},
    kit::Icon{.bitmap = 20752, .at = {48, 31}, .flags = radios::part},         // 1 radio side 1 kept
    kit::Icon{.bitmap = 20768, .at = {66, 31}, .flags = radios::hidden_part},  // 2 radio side 2 kept
};

void update() {
  const bool side_1 = aircraft_state.radio_load_shed_switch == 1;
  chain.set_shown(depth::side_1, side_1);
  chain.set_shown(depth::side_2, !side_1);
}

using S = AircraftState;

constinit auto boxes = kit::boxes(nullptr, kit::position_box<&S::radio_load_shed_switch, 1>({38, 16}, {30, 40}),
                                  kit::position_box<&S::radio_load_shed_switch, 0>({68, 16}, {30, 40}));

}  // namespace

constinit GAUGEHDR gauge_header_radio_delest_vx =
    kit::header(GaugeId::radio_delest_vx, chain, boxes, kit::on_update<update>);

}  // namespace tarnopel
