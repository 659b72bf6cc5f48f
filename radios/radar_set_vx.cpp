// radar_set_vx: the weather radar control box. The range knob (five ranges) and the two
// switches are only drawn. The antenna tilt knob, from -15 to +15, is also the cockpit's
// master volume: each step down takes 1 dB off every one of the sixteen sounds, each step up
// gives 1 dB back, and the new volumes go to the sounds at once.

#include "radios/radio_panel.h"
#include "sound/sound_bank.h"

namespace tarnopel {

#define RADAR_STATE(X)                               \
  X(uint8_t, radar_range_knob, 0) /* 0 ... 4 */      \
  X(int8_t, radar_tilt_knob, 0)   /* -15 ... 15 */   \
  X(uint8_t, radar_switch_a, 0)   /* 1 up, 0 down */ \
  X(uint8_t, radar_switch_b, 0)
TARNOPEL_GAUGE_STATE(radar_set_vx, RADAR_STATE)

namespace {

using radios::hidden_part;
using radios::part;

constexpr uint8_t range_last = 4;
constexpr int8_t tilt_stop = 15;
constexpr int32_t volume_step = 100;  // hundredths of a decibel a tilt step

namespace depth {
constexpr size_t switch_a_up = 1, switch_a_down = 2, switch_b_up = 3, switch_b_down = 4;
}  // namespace depth

constexpr NONLINEARITY range_dial[] = {
    {{29, 65}, 0.0}, {{26, 36}, 1.0}, {{37, 22}, 2.0}, {{56, 18}, 3.0}, {{75, 23}, 4.0},
};
constexpr NONLINEARITY tilt_dial[] = {
    {{158, 39}, -15.0}, {{162, 27}, -10.0}, {{171, 20}, -5.0}, {{183, 17}, 0.0},
    {{196, 21}, 5.0},   {{206, 26}, 10.0},  {{210, 39}, 15.0},
};

// The switches stand down at load.
constinit kit::Chain chain{
    kit::StaticImage{.bitmap = 18512, .at = {0, 0}, .flags = radios::face},
    kit::Icon{.bitmap = 20784, .at = {93, 63}, .flags = hidden_part},   // 1 switch A up
    kit::Icon{.bitmap = 20736, .at = {93, 79}, .flags = part},          // 2 switch A down
    kit::Icon{.bitmap = 20784, .at = {139, 63}, .flags = hidden_part},  // 3 switch B up
    kit::Icon{.bitmap = 20736, .at = {139, 79}, .flags = part},         // 4 switch B down
    kit::Needle{.bitmap = 18528,
                .at = {57, 44},
                .flags = part,
                .value = radios::state_value<state, &State::radar_range_knob>,
                .pivot = {36, 20},
                .calibration = range_dial},
    kit::Needle{.bitmap = 18544,
                .at = {184, 44},
                .flags = part,
                .value = radios::state_value<state, &State::radar_tilt_knob>,
                .pivot = {36, 20},
                .calibration = tilt_dial},
};

void update() {
  radios::show_switch(chain, state.radar_switch_a, depth::switch_a_up, depth::switch_a_down);
  radios::show_switch(chain, state.radar_switch_b, depth::switch_b_up, depth::switch_b_down);
}

// One step of the tilt knob, and with it of every sound's volume. At its stop the knob stays
// there and the volumes are left alone.
template <int Direction>
void tilt() {
  int8_t& knob = state.radar_tilt_knob;
  const bool at_stop = Direction < 0 ? knob < -(tilt_stop - 1) : knob > tilt_stop - 1;
  if (at_stop) {
    knob = static_cast<int8_t>(Direction * tilt_stop);
    return;
  }
  knob = static_cast<int8_t>(knob + Direction);
  sound::change_volumes(Direction * volume_step);
}

template <int Direction>
constexpr auto turn_range = radios::turn_knob<state, &State::radar_range_knob, Direction, 0, range_last>;

constexpr PIXPOINT knob_half{29, 47}, switch_half{30, 22};

constinit auto boxes =
    kit::boxes(nullptr,  //
               radios::switch_box<state, &State::radar_switch_a, 1>({85, 59}, switch_half),
               radios::switch_box<state, &State::radar_switch_a, 0>({85, 81}, switch_half),
               radios::switch_box<state, &State::radar_switch_b, 1>({124, 59}, switch_half),
               radios::switch_box<state, &State::radar_switch_b, 0>({124, 81}, switch_half),
               radios::box({27, 20}, knob_half, CURSOR_DOWNARROW, MOUSE_LEFTSINGLE, kit::mouse<turn_range<-1>>),
               radios::box({56, 20}, knob_half, CURSOR_UPARROW, MOUSE_LEFTSINGLE, kit::mouse<turn_range<+1>>),
               radios::box({154, 20}, knob_half, CURSOR_DOWNARROW, MOUSE_LEFTSINGLE, kit::mouse<tilt<-1>>),
               radios::box({183, 20}, knob_half, CURSOR_UPARROW, MOUSE_LEFTSINGLE, kit::mouse<tilt<+1>>));

}  // namespace

constinit GAUGEHDR gauge_header_radar_set_vx = kit::header(GaugeId::radar_set_vx, chain, boxes, kit::on_update<update>);

}  // namespace tarnopel
