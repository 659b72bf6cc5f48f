// emerg_lev_vx: the emergency levers. "SORTIE SECOURS TRAIN" lets the gear down on the red
// system; "SECOURS VOLETS" works the flaps on the red system ("RENTREE" up, extend down) once
// "SECOURS MOTEUR" is at "BY PASSE"; at "NORMAL" and "ARRET" the flaps are the green system's.
//
// While the flaps have no working system (the flap lever at "ARRET" with the bypass set, or
// green at 1750 psi or less), the host would still move its flaps to wherever its flap handle
// stands. The lever panel holds them: every frame it steps the host's handle, one detent at a
// time, toward the detent that matches the angle the flaps already have.
//
// The levers make no sound.

#include "hydraulics/levers.h"

namespace tarnopel {

TARNOPEL_NO_GAUGE_STATE(emerg_lev_vx)

namespace {

using hydraulics::hidden_part;
using hydraulics::key_flap_handle_extend;
using hydraulics::key_flap_handle_retract;
using hydraulics::key_gear_down;
using hydraulics::on;
using hydraulics::part;

constexpr uint32_t key_flaps_up = 0x1003B;
constexpr uint32_t key_flaps_down = 0x10043;

constexpr uint32_t lever = IMAGE_USE_ERASE;  // 0x00000002
constexpr uint32_t hidden_lever = IMAGE_HIDDEN | lever;

namespace depth {
constexpr size_t gear_stop = 1, gear_down = 2;
constexpr size_t flaps_retract = 3, flaps_stop = 4, flaps_extend = 5;
constexpr size_t bypass = 6, normal = 7;
}  // namespace depth

constinit kit::Chain chain{
    kit::StaticImage{.bitmap = 4640, .at = {0, 0}, .flags = lever},
    kit::Icon{.bitmap = 4864, .at = {0, 68}, .flags = lever},            // 1 gear lever at "ARRET"
    kit::Icon{.bitmap = 4736, .at = {30, 314}, .flags = hidden_lever},   // 2 gear lever down
    kit::Icon{.bitmap = 4688, .at = {112, 98}, .flags = hidden_lever},   // 3 flap lever at "RENTREE"
    kit::Icon{.bitmap = 4672, .at = {112, 98}, .flags = lever},          // 4 flap lever at "ARRET"
    kit::Icon{.bitmap = 4656, .at = {117, 314}, .flags = hidden_lever},  // 5 flap lever at extend
    kit::Icon{.bitmap = 4720, .at = {119, 14}, .flags = hidden_part},    // 6 "SECOURS MOTEUR" at "BY PASSE"
    kit::Icon{.bitmap = 4704, .at = {119, 216}, .flags = part},          // 7 "SECOURS MOTEUR" at "NORMAL"
};

// --- The flap hold ---------------------------------------------------------------------------

// A band of flap angles and the handle detent that matches it. The lower bound is in the band
// or just outside it (`from_above`); the upper bound never is. The first band that holds the
// angle decides; 10, 20 and 32 degrees, and 45 or more, lie in no band and leave the handle
// alone.
//
// Flaps standing at exactly 5 degrees are on the first detent and are held there. Aimed at the
// 10 degree detent instead, they would run out of 5 degrees, be sent back to the first detent
// from just above it, reach 5 again and be sent on: the flaps would swing between the two
// detents for as long as green is lost.
struct FlapHoldBand {
  double from;
  bool from_above;  // the band starts just above `from`
  double below;
  double handle_low, handle_high;  // the detent: any handle from low to high is at it
};

constexpr FlapHoldBand flap_hold_bands[] = {
    {.from = 0, .from_above = false, .below = 3, .handle_low = 0, .handle_high = 0},
    {.from = 3, .from_above = false, .below = 5, .handle_low = 1820, .handle_high = 1821},
    {.from = 5, .from_above = false, .below = 8, .handle_low = 1820, .handle_high = 1821},
    {.from = 8, .from_above = false, .below = 10, .handle_low = 6553, .handle_high = 6554},
    {.from = 10, .from_above = true, .below = 15, .handle_low = 6553, .handle_high = 6554},
    {.from = 15, .from_above = false, .below = 20, .handle_low = 9830, .handle_high = 9831},
    {.from = 20, .from_above = true, .below = 26, .handle_low = 9830, .handle_high = 9831},
    {.from = 26, .from_above = false, .below = 32, .handle_low = 13107, .handle_high = 13108},
    {.from = 32, .from_above = true, .below = 39, .handle_low = 13107, .handle_high = 13108},
    {.from = 39, .from_above = false, .below = 45, .handle_low = 16384, .handle_high = 16384},
};

constexpr bool in_band(const FlapHoldBand& band, double angle) {
  const bool above_start = band.from_above ? angle > band.from : angle >= band.from;
  return above_start && angle < band.below;
}

constexpr const FlapHoldBand* band_for(double angle) {
  for (const FlapHoldBand& band : flap_hold_bands) {
    if (in_band(band, angle)) return &band;
  }
  return nullptr;
}

static_assert(band_for(5)->handle_low == 1820 && band_for(8)->handle_low == 6553);
static_assert(band_for(10) == nullptr && band_for(20) == nullptr && band_for(32) == nullptr);
static_assert(band_for(45) == nullptr && band_for(-0.1) == nullptr);

// The one detent step that brings the handle toward the band's detent, or none when it is
// there. The step goes the way the handle has to go: a handle on the far side of the detent
// is brought back to it, never driven on to the end of its travel.
constexpr uint32_t no_step = 0;
constexpr uint32_t step_toward(const FlapHoldBand& band, double handle) {
  if (handle < band.handle_low) return key_flap_handle_extend;
  if (handle > band.handle_high) return key_flap_handle_retract;
  return no_step;
}

bool flaps_unworked() {
  const AircraftState& s = aircraft_state;
  return s.flaps_emergency_lever == 0 &&
         (on(s.flaps_emergency_bypass) || s.hyd_press_green < hydraulics::green_working_psi);
}

void hold_flaps() {
  if (!flaps_unworked()) return;
  const double angle = services::token(hydraulics::flap_angle_token);
  const double handle = services::token(hydraulics::flap_handle_token);
  const FlapHoldBand* band = band_for(angle);
  if (band == nullptr) return;
  const uint32_t step = step_toward(*band, handle);
  if (step != no_step) services::key_event(step, 0);
}

// --- The lever images ------------------------------------------------------------------------

size_t flap_lever_image(uint8_t lever_position) {
  if (lever_position == 1) return depth::flaps_retract;
  if (lever_position == 2) return depth::flaps_extend;
  return depth::flaps_stop;
}

void show_levers() {
  const AircraftState& s = aircraft_state;
  const bool gear_down = on(s.gear_emergency_lever);
  chain.set_shown(depth::gear_down, gear_down);
  chain.set_shown(depth::gear_stop, !gear_down);
  chain.show_only({depth::flaps_retract, depth::flaps_stop, depth::flaps_extend},
                  flap_lever_image(s.flaps_emergency_lever));
  const bool bypass = on(s.flaps_emergency_bypass);
  chain.set_shown(depth::bypass, bypass);
  chain.set_shown(depth::normal, !bypass);
}

void frame() {
  hold_flaps();
  show_levers();
}

// --- The levers under the hand ---------------------------------------------------------------

void gear_lever_stop() { aircraft_state.gear_emergency_lever = 0; }

void gear_lever_down() {
  uint8_t& lever_position = aircraft_state.gear_emergency_lever;
  if (lever_position == 1) return;
  lever_position = 1;
  hydraulics::send_if(hydraulics::red_works_emergency(), key_gear_down);
}

void toggle_bypass() {
  uint8_t& bypass = aircraft_state.flaps_emergency_bypass;
  bypass = bypass == 1 ? 0 : 1;
}

// The flap lever leaves "ARRET" only with the bypass set.
void flap_lever_to(uint8_t position, uint32_t event) {
  AircraftState& s = aircraft_state;
  if (s.flaps_emergency_lever != 0 || !on(s.flaps_emergency_bypass)) return;
  s.flaps_emergency_lever = position;
  hydraulics::send_if(hydraulics::red_works_emergency(), event);
}

void flap_lever_retract() { flap_lever_to(1, key_flaps_up); }
void flap_lever_extend() { flap_lever_to(2, key_flaps_down); }

// At "NORMAL" the first click sets the bypass; once it is set, the flap lever goes back to "ARRET".
void flap_lever_stop() {
  AircraftState& s = aircraft_state;
  if (s.flaps_emergency_bypass == 0)
    s.flaps_emergency_bypass = 1;
  else
    s.flaps_emergency_lever = 0;
}

template <auto F>
constexpr kit::Box hand_box(PIXPOINT at, PIXPOINT size) {
  return kit::Box{.at = at, .size = size, .cursor = CURSOR_HAND, .flags = MOUSE_LEFTSINGLE, .function = kit::mouse<F>};
}

constinit auto boxes = kit::boxes(nullptr,                                             //
                                  hand_box<gear_lever_stop>({20, 103}, {77, 125}),     //
                                  hand_box<gear_lever_down>({20, 273}, {77, 91}),      //
                                  hand_box<toggle_bypass>({116, 0}, {218, 68}),        //
                                  hand_box<toggle_bypass>({185, 220}, {218, 68}),      //
                                  hand_box<flap_lever_retract>({116, 88}, {69, 114}),  //
                                  hand_box<flap_lever_stop>({116, 220}, {69, 68}),     //
                                  hand_box<flap_lever_extend>({116, 302}, {69, 62}));

}  // namespace

constinit GAUGEHDR gauge_header_emerg_lev_vx = kit::header(GaugeId::emerg_lev_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
