// adf_vx: the radio magnetic indicator of the ADF receivers. The single pointer shows the
// bearing to the ADF 1 station, the double pointer the bearing to the ADF 2 station; the heading
// bug is the one the autopilot and the flight director fly (heading_bug_deg). While the pilot
// turns the knob a counter in the upper left corner shows the bug's heading; it goes out 30
// ticks after the last turn. A pointer lies at 0 while its receiver is unpowered or switched off.

#include <cmath>
#include <numbers>

#include "instruments/rmi.h"

namespace tarnopel {

// adf_bug_needle, adf_card_angle: the bug needle's value and the card's angle as last driven.
#define ADF_STATE(X)                     \
  X(double, adf_pointer_1, 90.0)         \
  X(double, adf_pointer_2, 90.0)         \
  X(uint8_t, adf_counter_shown, 0)       \
  X(uint8_t, adf_knob_moved, 0)          \
  X(uint32_t, adf_counter_start_tick, 0) \
  X(uint16_t, adf_knob_angle, 0)         \
  X(double, adf_bug_needle, 0.0)         \
  X(double, adf_card_angle, 0.0)
TARNOPEL_GAUGE_STATE(adf_vx, ADF_STATE)

namespace {

namespace nav = instruments::nav;
using kit::on;

constexpr instruments::RmiDial dial{.heading_bug = &aircraft_state.heading_bug_deg,
                                    .bug_needle = &state.adf_bug_needle,
                                    .card_angle = &state.adf_card_angle,
                                    .knob_angle = &state.adf_knob_angle,
                                    .knob_moved = &state.adf_knob_moved};

constexpr double counter_ticks = 30.0;

double adf1_pointer(ELEMENT_NEEDLE*) { return state.adf_pointer_1; }
double adf2_pointer(ELEMENT_NEEDLE*) { return state.adf_pointer_2; }

// The counter shows the bug's whole digits; it does not roll.
template <uint32_t Place>
double bug_digit(ELEMENT_MOVING_IMAGE*) {
  return static_cast<double>(aircraft_state.heading_bug_deg / Place % 10);
}

namespace depth {
constexpr size_t counter[] = {6, 7, 8};
constexpr size_t knob = 9, night_knob = 10;
}  // namespace depth

constinit auto chain = instruments::rmi_chain<dial>(
    adf2_pointer, adf1_pointer,
    nav::drum(nav::ten_digit_strip, {34, 0}, nav::hidden_unblended_part, bug_digit<1>, 10.0),   // 6 units
    nav::drum(nav::ten_digit_strip, {17, 0}, nav::hidden_unblended_part, bug_digit<10>, 10.0),  // 7 tens
    nav::drum(nav::four_digit_strip, {0, 0}, nav::hidden_unblended_part, bug_digit<100>, 4.0),  // 8 hundreds
    instruments::rmi_knob<dial>(6016, nav::knob_art),                                           // 9
    instruments::rmi_knob<dial>(6144, nav::night_knob_art));                                    // 10

constinit auto boxes = instruments::rmi_knob_boxes<dial>({.fine_y = 151, .coarse_y = 176, .size = {22, 21}});

void show_counter(bool shown) {
  for (size_t d : depth::counter) chain.set_shown(d, shown);
}

// 4. A turn of the knob brings the counter up and starts its 30 ticks afresh; a turn while it
// shows restarts them the frame after. The counter goes out once the ticks have run, also when
// the frame on the very tick was missed (the window was closed, the host ran slow).
void heading_counter() {
  const double tick = services::token(nav::token_ticks);
  if (on(state.adf_knob_moved) && !on(state.adf_counter_shown)) {
    show_counter(true);
    state.adf_counter_start_tick = kit::saturate<uint32_t>(std::trunc(tick));
    state.adf_counter_shown = 1;
    state.adf_knob_moved = 0;
  } else if (on(state.adf_knob_moved) && on(state.adf_counter_shown)) {
    state.adf_counter_shown = 0;
  } else if (state.adf_knob_moved == 0 && on(state.adf_counter_shown) &&
             tick >= static_cast<double>(state.adf_counter_start_tick) + counter_ticks) {
    show_counter(false);
    state.adf_counter_shown = 0;
    state.adf_knob_moved = 0;
  }
}

// 5. and 6. An ADF receiver gives its bearing while AC phase C, its radio bus and its
// function selector are on.
bool adf_receiving(uint8_t bus, uint8_t mode_selector) {
  return on(aircraft_state.ac_phase_c_powered) && on(bus) && mode_selector >= 1;
}

void frame() {
  const AircraftState& s = aircraft_state;
  instruments::run_rmi_face<dial, chain>();                                      // 1 to 3, with the heading flag of 7
  heading_counter();                                                             // 4
  state.adf_pointer_1 = adf_receiving(s.bus_pp23_powered, s.adf1_mode_selector)  // 5
                            ? nav::pointer_value(services::token(nav::token_adf1_bearing))
                            : 0.0;
  state.adf_pointer_2 =
      adf_receiving(s.bus_pp24_powered, s.adf2_mode_selector)  // 6
          ? nav::pointer_value(services::calculator(nav::adf2_radial_expression) * 180.0 / std::numbers::pi)
          : 0.0;
  const bool at_night = nav::night();  // 7
  chain.set_shown(depth::night_knob, at_night);
  chain.set_shown(depth::knob, !at_night);
}

}  // namespace

constinit GAUGEHDR gauge_header_adf_vx = kit::header(GaugeId::adf_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
