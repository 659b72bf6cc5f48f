// flaps_lev_vx: the flap lever. With green above 1750 psi it steps the host's flap handle one
// detent a click and is drawn where the host's handle stands; without green the lever moves
// alone, one detent a click from 0 to 5, and the host's flaps are held by the emergency lever
// panel. The lever is drawn in its first three detents; further out it is hidden behind the
// quadrant.
//
// The lever also watches a lever of the host (token 0x338, 0 to 1) against its detents and
// tells the host with key event 0x10305 when it passes them. With green: each time it comes
// below 0.09, once more only after it has been above 0.7. On the red system alone, while the
// engines turn (their speeds add up to 20 % or more): at 0.7 or more from the armed state,
// then at 0.1 or less once it has come back below 0.7, and again at 0.2 or more; when the
// engines stop before it has reached 0.1, once more as the watch is armed again.

#include "hydraulics/levers.h"

namespace tarnopel {

// flap_lever_position: 0.0 .. 5.0 detents.
// throttle_detent_state: with green, 0 armed, 6 passed; on the red system 0 armed, 1 in at
// 0.7 or more, 2 back below 0.7, 3 in at 0.1 or less.
#define FLAPS_LEV_STATE(X)            \
  X(float, flap_lever_position, 0.0f) \
  X(uint8_t, throttle_detent_state, 0)
TARNOPEL_GAUGE_STATE(flaps_lev_vx, FLAPS_LEV_STATE)

namespace {

using hydraulics::hidden_part;
using hydraulics::key_flap_handle_extend;
using hydraulics::key_flap_handle_retract;

constexpr uint32_t detent_lever_token = 0x338;
constexpr uint32_t engine_1_speed_token = 0x270;  // turbine speed, percent
constexpr uint32_t engine_2_speed_token = 0x283;
constexpr uint32_t key_detent = 0x10305;

constexpr float last_detent = 5.0f;
constexpr double engines_turning_pct = 20.0;

namespace depth {
constexpr size_t second_day = 1, first_day = 2, up_day = 3;
constexpr size_t night = 3;  // each day image has its night twin three deeper
}  // namespace depth

constinit kit::Chain chain{
    kit::StaticImage{.bitmap = 14672, .at = {0, 0}, .flags = hydraulics::face},
    kit::Icon{.bitmap = 14640, .at = {0, 217}, .flags = hidden_part},     // 1 second detent, day
    kit::Icon{.bitmap = 14608, .at = {0, 137}, .flags = hidden_part},     // 2 first detent, day
    kit::Icon{.bitmap = 14688, .at = {0, 0}, .flags = hydraulics::part},  // 3 up, day
    kit::Icon{.bitmap = 14656, .at = {0, 217}, .flags = hidden_part},     // 4 second detent, night
    kit::Icon{.bitmap = 14624, .at = {0, 137}, .flags = hidden_part},     // 5 first detent, night
    kit::Icon{.bitmap = 14704, .at = {0, 0}, .flags = hidden_part},       // 6 up, night
};

void send_detent(uint8_t next) {
  services::key_event(key_detent, 0);
  state.throttle_detent_state = next;
}

// 1. With green: the lever stands where the host's handle is.
void follow_host_handle() {
  state.flap_lever_position = static_cast<float>(services::token(hydraulics::flap_handle_token) * 5.0 / 16000.0);
  const double lever = services::token(detent_lever_token);
  uint8_t& detent = state.throttle_detent_state;
  if (lever < 0.09 && detent != 6) send_detent(6);
  if (lever > 0.7 && detent != 0) detent = 0;
}

// 2. On the red system alone. Each rule sees the state the rule before it has left.
void watch_detents_on_red() {
  const double engines = services::token(engine_1_speed_token) + services::token(engine_2_speed_token);
  const double lever = services::token(detent_lever_token);
  uint8_t& detent = state.throttle_detent_state;
  if (engines >= engines_turning_pct) {
    if (lever >= 0.7 && detent == 0) send_detent(1);
    if (lever < 0.7 && detent == 1) detent = 2;
    if (lever <= 0.1 && detent == 2) send_detent(3);
    if (lever >= 0.2 && detent == 3) send_detent(2);
  } else if (detent == 1 || detent == 2) {
    send_detent(0);
  }
}

// 3. The lever image for its position: up to 0.95 up, then the first and the second detent;
// further out the lever is hidden.
constexpr size_t no_image = 0;
// The position is single precision, and so are the limits it is held against.
size_t lever_image(float p) {
  if (p <= 0.95f) return depth::up_day;
  if (p <= 1.95f) return depth::first_day;
  if (p <= 2.95f) return depth::second_day;
  return no_image;
}

void show_lever() {
  const size_t day = lever_image(state.flap_lever_position);
  const size_t image = day == no_image || !hydraulics::night() ? day : day + depth::night;
  for (size_t d = 1; d < chain.depth_count(); ++d) chain.set_shown(d, d == image);
}

void frame() {
  if (hydraulics::green_works_surfaces())
    follow_host_handle();
  else if (hydraulics::red_works_emergency())
    watch_detents_on_red();
  show_lever();
}

void lever_down() {
  if (hydraulics::green_works_surfaces()) {
    services::key_event(key_flap_handle_extend, 0);
    return;
  }
  float& p = state.flap_lever_position;
  p = p >= last_detent ? last_detent : p + 1.0f;
}

void lever_up() {
  if (hydraulics::green_works_surfaces()) {
    services::key_event(key_flap_handle_retract, 0);
    return;
  }
  float& p = state.flap_lever_position;
  p = p <= 0.0f ? 0.0f : p - 1.0f;
}

constinit auto boxes = kit::boxes(
    nullptr, kit::Box{.at = {0, 134}, .size = {65, 134}, .cursor = CURSOR_UPARROW, .function = kit::mouse<lever_down>},
    kit::Box{.at = {0, 0}, .size = {65, 134}, .cursor = CURSOR_DOWNARROW, .function = kit::mouse<lever_up>});

}  // namespace

constinit GAUGEHDR gauge_header_flaps_lev_vx = kit::header(GaugeId::flaps_lev_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
