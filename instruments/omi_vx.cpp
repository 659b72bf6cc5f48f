// omi_vx: the marker lamps. The blue lamp lights over the outer marker, the amber one over the
// middle marker and the white one over the inner marker, while the marker receiver has PP.11 and
// the marker switch is on. The marker tones are the host's own.
//
// The lamps' frame is also where the cockpit rings the master gong and the fire bell of the
// warning panel and plays the air-conditioning sound, in that order after the lamps. The
// air-conditioning is heard from the cabin's air supply: the air coming in ("AIRCONDENT", once),
// six seconds later the steady blowing ("AIRCOND", looping), and when the supply stops, the air
// running out ("AIRCONDSORT", once).

#include <cmath>

#include "environment/air_supply.h"
#include "instruments/navigation.h"
#include "sound/sound_bank.h"
#include "warnings/master_gong.h"

namespace tarnopel {

// aircond_sound_state: 0 silent, 1 starting, 2 the air coming in, 3 blowing.
#define OMI_STATE(X)                 \
  X(uint8_t, aircond_sound_state, 0) \
  X(uint32_t, aircond_sound_until_tick, 0)
TARNOPEL_GAUGE_STATE(omi_vx, OMI_STATE)

namespace {

namespace nav = instruments::nav;

namespace depth {
constexpr size_t outer = 1, middle = 2, inner = 3;
}  // namespace depth

constinit kit::Chain chain{
    kit::StaticImage{.bitmap = 10560, .at = {0, 0}, .flags = IMAGE_USE_TRANSPARENCY},  // 0
    kit::Icon{.bitmap = 10608, .at = {70, 0}, .flags = nav::bright_part},              // 1 blue, outer
    kit::Icon{.bitmap = 10592, .at = {35, 0}, .flags = nav::bright_part},              // 2 amber, middle
    kit::Icon{.bitmap = 10576, .at = {0, 0}, .flags = nav::bright_part},               // 3 white, inner
};

constinit auto boxes = kit::boxes(nullptr);

// 1. One lamp for the beacon overhead, none between beacons.
void marker_lamps() {
  const double beacon = nav::marker_heard();
  chain.set_shown(depth::outer, beacon == nav::outer_marker);
  chain.set_shown(depth::middle, beacon == nav::middle_marker);
  chain.set_shown(depth::inner, beacon == nav::inner_marker);
}

// 3. The air-conditioning sound. A supply lost while the air is still coming in leaves the
// sequence where it is.
void aircond_sound() {
  const AircraftState& s = aircraft_state;
  const double tick = services::token(nav::token_ticks);
  uint8_t& st = state.aircond_sound_state;
  uint32_t& until = state.aircond_sound_until_tick;
  if (environment::cabin_air_supply()) {
    if (st == 0) {
      until = kit::saturate<uint32_t>(std::trunc(tick + 108.0));  // 6 s
      st = 1;
    }
    if (st == 1 && tick < static_cast<double>(until)) {
      sound::play(s.sound_aircondent);
      st = 2;
    } else if (st == 2 && tick >= static_cast<double>(until)) {
      sound::play_looping(s.sound_aircond);
      until = 0;
      st = 3;
    }
  } else if (st == 3) {
    sound::stop(s.sound_aircond);
    sound::play(s.sound_aircondsort);
    st = 0;
  }
}

void frame() {
  marker_lamps();                    // 1
  warnings::dispatch_master_gong();  // 2
  warnings::ring_fire_bell();        // 2, after the gong
  aircond_sound();                   // 3
}

}  // namespace

constinit GAUGEHDR gauge_header_omi_vx = kit::header(GaugeId::omi_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
