// callsigns_vx: the passenger signs. Each sign switch sounds the cabin chime as it is turned on
// or off while PP.11 is live: the high chime for the first sign, the low one for the second.
// The first switch has a third position that only clicks. The failures panel's start-up
// configurations also set both switches, without a chime.

#include "module/aircraft_state.h"
#include "module/kit.h"
#include "radios/radio_panel.h"
#include "sound/sound_bank.h"

namespace tarnopel {

TARNOPEL_NO_GAUGE_STATE(callsigns_vx)

namespace {

using radios::hidden_part;
using S = AircraftState;

namespace depth {
constexpr size_t sign_1_on = 1, sign_1_off = 2, sign_1_third = 3, sign_2_on = 4, sign_2_off = 5;
}  // namespace depth

// Every picture is hidden until the first frame draws the switches where they stand.
constinit kit::Chain chain{
    kit::StaticImage{.bitmap = 2352, .at = {0, 0}, .flags = radios::face},
    kit::Icon{.bitmap = 2400, .at = {53, 59}, .flags = hidden_part},   // 1 switch 1 at 1
    kit::Icon{.bitmap = 2368, .at = {51, 63}, .flags = hidden_part},   // 2 switch 1 at 0
    kit::Icon{.bitmap = 2384, .at = {47, 64}, .flags = hidden_part},   // 3 switch 1 at 2
    kit::Icon{.bitmap = 2400, .at = {64, 96}, .flags = hidden_part},   // 4 switch 2 at 1
    kit::Icon{.bitmap = 2384, .at = {58, 101}, .flags = hidden_part},  // 5 switch 2 at 0
};

void update() {
  const uint8_t sign_1 = aircraft_state.passenger_sign_switch_1;
  const size_t sign_1_shown = sign_1 == 1   ? depth::sign_1_on
                              : sign_1 == 0 ? depth::sign_1_off
                              : sign_1 == 2 ? depth::sign_1_third
                                            : 0;  // none of its pictures: the face is no switch
  chain.show_only({depth::sign_1_on, depth::sign_1_off, depth::sign_1_third}, sign_1_shown);
  const bool sign_2_on = aircraft_state.passenger_sign_switch_2 == 1;
  chain.set_shown(depth::sign_2_on, sign_2_on);
  chain.set_shown(depth::sign_2_off, !sign_2_on);
}

// A sign switch turned on or off clicks, and chimes with PP.11 live.
template <auto Switch, uint8_t Position, auto Chime>
void turn_sign() {
  AircraftState& s = aircraft_state;
  if (kit::select_position(s.*Switch, Position) && kit::on(s.bus_pp11_powered)) sound::play(s.*Chime);
}

template <auto Switch, uint8_t Position, auto Chime>
constexpr kit::Box sign_box(PIXPOINT at, uint32_t cursor) {
  return radios::box(at, {30, 24}, cursor, MOUSE_LEFTSINGLE, kit::mouse<turn_sign<Switch, Position, Chime>>);
}

constexpr auto sign_1 = &S::passenger_sign_switch_1;
constexpr auto sign_2 = &S::passenger_sign_switch_2;

constinit auto boxes = kit::boxes(nullptr,  //
                                  sign_box<sign_1, 1, &S::sound_hi>({53, 38}, CURSOR_UPARROW),
                                  sign_box<sign_1, 0, &S::sound_hi>({46, 62}, CURSOR_DOWNARROW),
                                  kit::position_box<sign_1, 2>({16, 69}, {30, 24}, CURSOR_HAND),
                                  sign_box<sign_2, 1, &S::sound_lo>({67, 92}, CURSOR_UPARROW),
                                  sign_box<sign_2, 0, &S::sound_lo>({37, 103}, CURSOR_DOWNARROW));

}  // namespace

constinit GAUGEHDR gauge_header_callsigns_vx = kit::header(GaugeId::callsigns_vx, chain, boxes, kit::on_update<update>);

}  // namespace tarnopel
