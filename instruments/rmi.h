// The face that the two radio magnetic indicators vor_vx and adf_vx share: a compass card
// turning with the heading, a heading bug set with the knob in the lower left corner, a double
// and a single pointer and the heading flag. vor_vx points to the NAV stations and keeps a bug
// of its own; adf_vx points to the ADF stations and its knob sets the heading bug the autopilot
// and the flight director fly.
//
// The compass card is driven by the main AC and freezes without it; the bug needle needs AC
// phase A. The heading flag shows with a host heading or electrical failure, without the main AC
// or without the flight-instrument supply.
//
// A dial's unit is its data:
//
//   constexpr instruments::RmiDial dial{.heading_bug = ..., .bug_needle = &state..., ...};
//   constinit auto chain = instruments::rmi_chain<dial>(double_pointer, single_pointer, below...);
//   constinit auto boxes = instruments::rmi_knob_boxes<dial>({...});
#pragma once

#include <cstdint>

#include "instruments/navigation.h"

namespace tarnopel::instruments {

struct RmiDial {
  uint32_t* heading_bug;  // the bug the dial's knob sets, 0..359
  double* bug_needle;     // the bug needle's value: the bug against the heading
  double* card_angle;     // the compass card's angle: the heading
  uint16_t* knob_angle;   // the knob needle's value
  uint8_t* knob_moved;    // set at every turn of the knob, for the dial's counter; none: no counter
};

namespace rmi_depth {
constexpr size_t card = 1, bug = 2, double_pointer = 3, single_pointer = 4, heading_flag = 5;
}  // namespace rmi_depth

template <const RmiDial& D>
double card_angle(ELEMENT_SPRITE*) {
  return *D.card_angle;
}

template <const RmiDial& D>
double bug_needle(ELEMENT_NEEDLE*) {
  return *D.bug_needle;
}

template <const RmiDial& D>
double knob_needle(ELEMENT_NEEDLE*) {
  return static_cast<double>(*D.knob_angle);
}

inline constexpr PIXPOINT rmi_centre{100, 100};

constexpr kit::Needle rmi_needle(uint32_t bitmap, NEEDLE_UPDATE_CALLBACK value, PIXPOINT centre) {
  return kit::Needle{.bitmap = bitmap, .at = rmi_centre, .flags = nav::unblended_art, .value = value, .pivot = centre};
}

template <const RmiDial& D>
constexpr kit::Needle rmi_knob(uint32_t bitmap, uint32_t flags) {
  return kit::Needle{.bitmap = bitmap, .at = {22, 176}, .flags = flags, .value = knob_needle<D>, .pivot = {17, 17}};
}

// Depths 0 to 5, then the elements a dial adds. The compass card is a texture drawn 1.3 times
// its size, turning about its centre (100,100).
template <const RmiDial& D, typename... Below>
constexpr auto rmi_chain(NEEDLE_UPDATE_CALLBACK double_pointer, NEEDLE_UPDATE_CALLBACK single_pointer, Below... below) {
  return kit::Chain{
      kit::StaticImage{.bitmap = 8528, .at = {0, 0}, .flags = nav::unblended_face},  // 0
      kit::Sprite{.bitmap = 8544,
                  .at = {0, 0},
                  .flags = nav::unblended_art,
                  .texture_centre = {100, 100},
                  .texture_scale_x = 1.3,
                  .texture_scale_y = 1.3,
                  .angle = card_angle<D>},                                               // 1
      rmi_needle(8496, bug_needle<D>, {16, 91}),                                         // 2
      rmi_needle(8576, double_pointer, {85, 19}),                                        // 3
      rmi_needle(8704, single_pointer, {85, 10}),                                        // 4
      kit::Icon{.bitmap = 8512, .at = {137, 127}, .flags = nav::hidden_unblended_part},  // 5
      below...,
  };
}

// The first steps of a dial's frame: the bug against the heading, the heading flag, the card.
template <const RmiDial& D, auto& Chain>
void run_rmi_face() {
  const AircraftState& s = aircraft_state;
  const double heading = services::token(nav::token_heading);
  if (nav::instruments_powered()) *D.bug_needle = 360.0 - heading + static_cast<double>(*D.heading_bug);
  const bool flag = nav::host_failed(nav::token_heading_failed) || !kit::on(s.ac_main_powered) ||
                    nav::host_failed(nav::token_electrical_failed) || !kit::on(s.tadg_supply_on);
  Chain.set_shown(rmi_depth::heading_flag, flag);
  if (kit::on(s.ac_main_powered) && kit::on(s.tadg_supply_on)) *D.card_angle = heading;
}

// The knob turns the bug a degree a fine step and ten a coarse one.
template <const RmiDial& D, nav::Turn T>
void turn_bug_knob() {
  *D.knob_angle = nav::knob_after(*D.knob_angle, T);
  *D.heading_bug = nav::heading_after(*D.heading_bug, T);
  if (D.knob_moved != nullptr) *D.knob_moved = 1;
}

template <const RmiDial& D>
constexpr auto rmi_knob_boxes(const nav::KnobLayout& at) {
  return nav::knob_boxes(
      at, {kit::mouse<turn_bug_knob<D, nav::Turn::fine_down>>, kit::mouse<turn_bug_knob<D, nav::Turn::fine_up>>,
           kit::mouse<turn_bug_knob<D, nav::Turn::coarse_down>>, kit::mouse<turn_bug_knob<D, nav::Turn::coarse_up>>});
}

}  // namespace tarnopel::instruments
