// radio_selcal_vx: the marker panel. Its switch has an off position (centre) and two on
// positions: in either the marker receiver is on for the marker lamps and the ILS indicator,
// but the host's marker audio is heard only in the first (left), and only while PP.11 is live.
// The two reset buttons below have no function.

#include "module/aircraft_state.h"
#include "module/kit.h"
#include "radios/radio_panel.h"

namespace tarnopel {

TARNOPEL_NO_GAUGE_STATE(radio_selcal_vx)

namespace {

using radios::hidden_part;
using radios::part;

constexpr uint32_t marker_audio_token = 0x371;      // 1.0 while the host's marker audio is on
constexpr uint32_t key_marker_audio_set = 0x103ae;  // value 1 on, 0 off

constexpr uint8_t audio_position = 1;

namespace depth {
constexpr size_t position_1 = 1, position_0 = 2, position_2 = 3;
}  // namespace depth

constinit kit::Chain chain{
    kit::StaticImage{.bitmap = 20480, .at = {0, 0}, .flags = radios::face},
    kit::Icon{.bitmap = 20752, .at = {100, 15}, .flags = part},         // 1 position 1
    kit::Icon{.bitmap = 20608, .at = {113, 13}, .flags = hidden_part},  // 2 position 0
    kit::Icon{.bitmap = 20768, .at = {118, 15}, .flags = hidden_part},  // 3 position 2
};

// The switch is drawn in the position it stands in.
void show_switch() {
  const uint8_t position = aircraft_state.marker_audio_selector;
  const size_t shown = position == 1 ? depth::position_1 : position == 2 ? depth::position_2 : depth::position_0;
  chain.show_only({depth::position_1, depth::position_0, depth::position_2}, shown);
}

// The host's marker audio: on in the first position with PP.11 live, off everywhere else.
void keep_marker_audio() {
  const double audio = services::token(marker_audio_token);
  if (aircraft_state.marker_audio_selector == audio_position) {
    const bool powered = kit::on(aircraft_state.bus_pp11_powered);
    if (powered && audio != 1.0) services::key_event(key_marker_audio_set, 1);
    if (!powered && audio == 1.0) services::key_event(key_marker_audio_set, 0);
  } else if (audio == 1.0) {
    services::key_event(key_marker_audio_set, 0);
  }
}

void update() {
  show_switch();
  keep_marker_audio();
}

// The reset buttons: a hand, and nothing happens.
void reset_button() {}

using S = AircraftState;

constinit auto boxes =
    kit::boxes(nullptr,  //
               kit::position_box<&S::marker_audio_selector, 1>({77, 1}, {30, 35}, CURSOR_UPARROW),
               kit::position_box<&S::marker_audio_selector, 0>({107, 1}, {25, 35}, CURSOR_HAND),
               kit::position_box<&S::marker_audio_selector, 2>({132, 1}, {30, 35}, CURSOR_DOWNARROW),
               radios::box({71, 36}, {23, 23}, CURSOR_HAND, MOUSE_LEFTSINGLE, kit::mouse<reset_button>),
               radios::box({144, 36}, {23, 23}, CURSOR_HAND, MOUSE_LEFTSINGLE, kit::mouse<reset_button>));

}  // namespace

constinit GAUGEHDR gauge_header_radio_selcal_vx =
    kit::header(GaugeId::radio_selcal_vx, chain, boxes, kit::on_update<update>);

}  // namespace tarnopel
