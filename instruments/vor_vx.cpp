// vor_vx: the radio magnetic indicator of the NAV receivers. The single pointer shows the
// bearing to the NAV 1 station, the double pointer the bearing to the NAV 2 station; the heading
// bug is this dial's own. A pointer lies at 0 while its receiver is unpowered or switched off, or
// while it is tuned to a localizer or a glide slope, which give no bearing.

#include "instruments/rmi.h"

namespace tarnopel {

// rmi_bug_needle, rmi_card_angle: the bug needle's value and the card's angle as last driven.
#define VOR_STATE(X)                  \
  X(uint32_t, rmi_heading_bug_deg, 0) \
  X(double, rmi_nav1_pointer, 90.0)   \
  X(double, rmi_nav2_pointer, 90.0)   \
  X(uint16_t, rmi_knob_angle, 0)      \
  X(double, rmi_bug_needle, 0.0)      \
  X(double, rmi_card_angle, 0.0)
TARNOPEL_GAUGE_STATE(vor_vx, VOR_STATE)

namespace {

namespace nav = instruments::nav;
using kit::on;

constexpr instruments::RmiDial dial{.heading_bug = &state.rmi_heading_bug_deg,
                                    .bug_needle = &state.rmi_bug_needle,
                                    .card_angle = &state.rmi_card_angle,
                                    .knob_angle = &state.rmi_knob_angle,
                                    .knob_moved = nullptr};

double nav1_pointer(ELEMENT_NEEDLE*) { return state.rmi_nav1_pointer; }
double nav2_pointer(ELEMENT_NEEDLE*) { return state.rmi_nav2_pointer; }

namespace depth {
constexpr size_t knob = 6, night_knob = 7;
}  // namespace depth

constinit auto chain =
    instruments::rmi_chain<dial>(nav2_pointer, nav1_pointer, instruments::rmi_knob<dial>(6016, nav::knob_art),  // 6
                                 instruments::rmi_knob<dial>(6144, nav::night_knob_art));                       // 7

constinit auto boxes = instruments::rmi_knob_boxes<dial>({.fine_y = 159, .coarse_y = 180, .size = {22, 21}});

// 4. and 5. A NAV pointer on its receiver's station.
struct NavReceiver {
  uint8_t AircraftState::*bus;
  uint8_t AircraftState::*selector;
  uint32_t code_token, bearing_token;
};

constexpr NavReceiver nav1{&AircraftState::bus_pp23_powered, &AircraftState::nav1_receiver_selector,
                           nav::token_nav1_code, nav::token_nav1_bearing};
constexpr NavReceiver nav2{&AircraftState::bus_pp24_powered, &AircraftState::nav2_receiver_selector,
                           nav::token_nav2_code, nav::token_nav2_bearing};

double nav_pointer(const NavReceiver& r) {
  const AircraftState& s = aircraft_state;
  if (!on(s.ac_phase_a_powered) || !on(s.*r.bus) || s.*r.selector < 1) return 0.0;
  if ((services::token_int(r.code_token) & (nav::code_localizer | nav::code_glideslope)) != 0) return 0.0;
  return nav::pointer_value(services::token(r.bearing_token));
}

void frame() {
  instruments::run_rmi_face<dial, chain>();    // 1 to 3
  state.rmi_nav1_pointer = nav_pointer(nav1);  // 4
  state.rmi_nav2_pointer = nav_pointer(nav2);  // 5
  const bool at_night = nav::night();          // 6
  chain.set_shown(depth::night_knob, at_night);
  chain.set_shown(depth::knob, !at_night);
}

}  // namespace

constinit GAUGEHDR gauge_header_vor_vx = kit::header(GaugeId::vor_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
