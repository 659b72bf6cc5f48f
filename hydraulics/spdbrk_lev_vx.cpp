// spdbrk_lev_vx: the speed-brake lever. Pulled, it puts the host's speed brakes out and pushed
// back it brings them in, both only with green above 1750 psi. Pulled without pressure the
// lever stands out (state 2) while the host's speed brakes stay in; it stays out until it is
// pushed back or the host's speed brakes come out after all.

#include "hydraulics/levers.h"

namespace tarnopel {

// speedbrake_lever_state: 0 in, 1 out, 2 out without hydraulics.
#define SPDBRK_LEV_STATE(X) X(uint8_t, speedbrake_lever_state, 0)
TARNOPEL_GAUGE_STATE(spdbrk_lev_vx, SPDBRK_LEV_STATE)

namespace {

using hydraulics::hidden_part;
using hydraulics::lamp;

constexpr uint32_t speed_brake_token = 0x145;  // deployment, above 0.0 out
constexpr uint32_t key_speed_brakes_out = 0x10210;
constexpr uint32_t key_speed_brakes_in = 0x10211;

constexpr uint8_t lever_in = 0, lever_out = 1, lever_out_unworked = 2;

namespace depth {
constexpr size_t out_day = 1, in_day = 2, out_night = 3, in_night = 4;
}

constinit kit::Chain chain{
    kit::StaticImage{.bitmap = 16672, .at = {0, 0}, .flags = hydraulics::face},
    kit::Icon{.bitmap = 16720, .at = {0, 96}, .flags = hidden_part},      // 1 out, day
    kit::Icon{.bitmap = 16688, .at = {0, 0}, .flags = hydraulics::part},  // 2 in, day
    kit::Icon{.bitmap = 16736, .at = {0, 96}, .flags = lamp},             // 3 out, night
    kit::Icon{.bitmap = 16704, .at = {0, 0}, .flags = lamp},              // 4 in, night
};

// The lever follows the host's speed brakes when they are out, and back in when they go in.
void follow_host() {
  uint8_t& lever = state.speedbrake_lever_state;
  if (services::token(speed_brake_token) > 0.0)
    lever = lever_out;
  else if (lever == lever_out)
    lever = lever_in;
}

void show_lever() {
  const bool lever_is_in = state.speedbrake_lever_state == lever_in;
  const size_t image = hydraulics::night() ? (lever_is_in ? depth::in_night : depth::out_night)
                                           : (lever_is_in ? depth::in_day : depth::out_day);
  chain.show_only({depth::out_day, depth::in_day, depth::out_night, depth::in_night}, image);
}

void frame() {
  follow_host();
  show_lever();
}

void push_in() {
  state.speedbrake_lever_state = lever_in;
  hydraulics::send_if(hydraulics::green_works_surfaces(), key_speed_brakes_in);
}

void pull_out() {
  if (hydraulics::green_works_surfaces()) {
    state.speedbrake_lever_state = lever_out;
    services::key_event(key_speed_brakes_out, 0);
  } else {
    state.speedbrake_lever_state = lever_out_unworked;
  }
}

constinit auto boxes = kit::boxes(
    nullptr, kit::Box{.at = {0, 0}, .size = {48, 72}, .cursor = CURSOR_DOWNARROW, .function = kit::mouse<push_in>},
    kit::Box{.at = {0, 72}, .size = {48, 72}, .cursor = CURSOR_UPARROW, .function = kit::mouse<pull_out>});

}  // namespace

constinit GAUGEHDR gauge_header_spdbrk_lev_vx =
    kit::header(GaugeId::spdbrk_lev_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
