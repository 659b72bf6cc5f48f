// synch_light_vx: the engine synchronisation light with its selector knob (150, 90 = off, 20).
// With PP.11 powered and the knob off 90, the light flashes while the two turbine speeds (as
// the thrust indicators show them) differ: slowly when they are close, faster as they part,
// every 4 ticks beyond 20 %. The half period is 24 - D ticks for a difference of D whole
// percent up to 20, and 4 ticks above. Speeds within 0.1 % of each other, or less than a whole
// percent apart, stop the flasher where it is.

#include "engines/engine_panel.h"

namespace tarnopel {

// synch_flash_phase: 0 flasher at rest, 1 light on, 2 light off.
// synch_flash_start_tick: the tick at which the light last came on.
// synch_speed_difference: D, whole percent between the two turbine speeds.
// synch_half_period: H, ticks on and ticks off.
#define SYNCH_LIGHT_STATE(X)             \
  X(uint8_t, synch_flash_phase, 0)       \
  X(uint32_t, synch_flash_start_tick, 0) \
  X(int32_t, synch_speed_difference, 0)  \
  X(uint32_t, synch_half_period, 0)
TARNOPEL_GAUGE_STATE(synch_light_vx, SYNCH_LIGHT_STATE)

namespace {

constexpr uint32_t token_ticks = 0x1;
constexpr uint32_t token_speed_1 = 0x270;
constexpr uint32_t token_speed_2 = 0x283;
constexpr uint8_t selector_off = 90;
constexpr double same_speed_band = 0.1;

constexpr uint8_t phase_rest = 0;
constexpr uint8_t phase_on = 1;
constexpr uint8_t phase_off = 2;

constexpr size_t light = 1;
constexpr size_t knob_day = 2;
constexpr size_t knob_night = 3;

// The knob's pointer is drawn at the selector value as its angle, without a dial table.
double knob(ELEMENT_NEEDLE*) { return static_cast<double>(aircraft_state.synch_light_selector); }

constinit kit::Chain chain{
    kit::StaticImage{.bitmap = 12336, .at = {0, 0}, .flags = engines::face},
    kit::Icon{.bitmap = 12384, .at = {19, 4}, .flags = engines::lamp},
    kit::Needle{.bitmap = 12352, .at = {39, 6}, .flags = engines::part, .value = knob, .pivot = {4, 15}},
    kit::Needle{.bitmap = 12368, .at = {39, 6}, .flags = engines::hidden_part, .value = knob, .pivot = {4, 15}},
};

// Whole percent between the two speeds, 0 within the band. Kept as a signed integer; a host
// value too far out to fit saturates.
int32_t speed_difference(double n1, double n2) {
  if (n2 + same_speed_band < n1) return kit::saturate<int32_t>(n1 - n2);
  if (n1 + same_speed_band < n2) return kit::saturate<int32_t>(n2 - n1);
  return 0;
}

uint32_t half_period(int32_t difference) { return difference <= 20 ? static_cast<uint32_t>(24 - difference) : 4; }

void come_on(double tick) {
  chain.show(light);
  state.synch_flash_start_tick = kit::saturate<uint32_t>(tick);
  state.synch_flash_phase = phase_on;
}

void flash(double tick, uint32_t half) {
  const double start = static_cast<double>(state.synch_flash_start_tick);
  switch (state.synch_flash_phase) {
    case phase_on:
      if (tick >= start + half) {
        chain.hide(light);
        state.synch_flash_phase = phase_off;
      }
      break;
    case phase_off:
      if (tick >= start + 2.0 * half) come_on(tick);
      break;
    default: come_on(tick); break;
  }
}

void frame() {
  const AircraftState& s = aircraft_state;
  const bool at_night = engines::night();
  chain.set_shown(knob_day, !at_night);
  chain.set_shown(knob_night, at_night);

  if (!engines::on(s.bus_pp11_powered) || s.synch_light_selector == selector_off) {
    chain.hide(light);
    state.synch_flash_phase = phase_rest;
    return;
  }
  const double tick = services::token(token_ticks);
  const double n1 = services::token(token_speed_1);
  const double n2 = services::token(token_speed_2);
  state.synch_speed_difference = speed_difference(n1, n2);
  state.synch_half_period = half_period(state.synch_speed_difference);
  if (state.synch_speed_difference == 0) {
    state.synch_flash_phase = phase_rest;  // the light stays as it is
    return;
  }
  flash(tick, state.synch_half_period);
}

template <uint8_t Position>
void select() {
  aircraft_state.synch_light_selector = Position;
}

constexpr kit::Box knob_box(int32_t x, MOUSE_FUNCTION function) {
  return kit::Box{
      .at = {x, 0}, .size = {25, 45}, .cursor = CURSOR_HAND, .flags = MOUSE_LEFTSINGLE, .function = function};
}

constinit auto boxes = kit::boxes(nullptr, knob_box(2, kit::mouse<select<150>>), knob_box(27, kit::mouse<select<90>>),
                                  knob_box(52, kit::mouse<select<20>>));

}  // namespace

constinit GAUGEHDR gauge_header_synch_light_vx =
    kit::header(GaugeId::synch_light_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
