// vent_fog_vx: the demisting-ventilation switch. It only shows its position.

#include "environment/environment_panel.h"

namespace tarnopel {

// demist_vent_switch: 0 off, 1 on.
#define VENT_FOG_STATE(X) X(uint8_t, demist_vent_switch, 0)
TARNOPEL_GAUGE_STATE(vent_fog_vx, VENT_FOG_STATE)

namespace {

// At load the switch is off.
constinit kit::Chain chain{
    kit::StaticImage{.bitmap = 22064, .flags = environment::face},
    kit::Icon{.bitmap = 20784, .at = {49, 25}, .flags = environment::part},         // 1 switch off
    kit::Icon{.bitmap = 20736, .at = {49, 39}, .flags = environment::hidden_part},  // 2 switch on
};

template <uint8_t Position>
void select() {
  kit::select_position(state.demist_vent_switch, Position);
}

constinit auto boxes =
    kit::boxes(nullptr,  //
               environment::box({37, 14}, {37, 29}, CURSOR_DOWNARROW, MOUSE_LEFTSINGLE, kit::mouse<select<0>>),
               environment::box({37, 43}, {37, 29}, CURSOR_UPARROW, MOUSE_LEFTSINGLE, kit::mouse<select<1>>));

void update() {
  if (state.demist_vent_switch == 0)
    chain.show_only({1, 2}, 1);
  else if (state.demist_vent_switch == 1)
    chain.show_only({1, 2}, 2);
}

}  // namespace

constinit GAUGEHDR gauge_header_vent_fog_vx = kit::header(GaugeId::vent_fog_vx, chain, boxes, kit::on_update<update>);

}  // namespace tarnopel
