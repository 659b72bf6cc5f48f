// dmeinst_vx: the distance indicator. A click on it chooses between DME 1 and DME 2; the label
// on the right says which. Three drums show the distance in nautical miles, the hundreds and
// tens rolling on during the last mile of their hundred or ten. When the chosen DME gives no
// distance, or its receiver is unpowered or not switched on, the drums go to 0 and a bar comes
// across them. The drums need AC phase A and the flight-instrument supply; without them they
// stay where they stand.

#include <cmath>

#include "instruments/navigation.h"

namespace tarnopel {

// dme_distance_nm: the distance the drums show; dme_drum_hundreds, _tens, _units: the drums.
#define DME_STATE(X)                \
  X(uint8_t, dme_source, 1)         \
  X(uint8_t, dme_no_data, 0)        \
  X(double, dme_distance_nm, 0.0)   \
  X(double, dme_drum_hundreds, 0.0) \
  X(double, dme_drum_tens, 0.0)     \
  X(double, dme_drum_units, 0.0)
TARNOPEL_GAUGE_STATE(dmeinst_vx, DME_STATE)

namespace {

namespace nav = instruments::nav;
using kit::on;

namespace depth {
constexpr size_t night_face = 1;
constexpr size_t day_drums[] = {2, 3, 4}, night_drums[] = {5, 6, 7};
constexpr size_t no_data_bar = 8, night_no_data_bar = 9;
constexpr size_t dme1_label = 10, night_dme1_label = 11, dme2_label = 12, night_dme2_label = 13;
}  // namespace depth

template <double State::*Drum>
double drum_value(ELEMENT_MOVING_IMAGE*) {
  return state.*Drum;
}

constexpr uint32_t day_strip = 6224, night_strip = 6256;
constexpr PIXPOINT units_at{70, 10}, tens_at{47, 10}, hundreds_at{24, 10};
constexpr PIXPOINT no_data_at{23, 22}, label_at{95, 8};

constexpr kit::MovingImage distance_drum(uint32_t bitmap, PIXPOINT at, uint32_t flags,
                                         MOVING_IMAGE_UPDATE_CALLBACK value) {
  return nav::drum(bitmap, at, flags, value, 10.0);
}

constinit kit::Chain chain{
    kit::StaticImage{.bitmap = 29024, .at = {0, 0}, .flags = nav::part},                               // 0
    kit::Icon{.bitmap = 29040, .at = {0, 0}, .flags = nav::bright_part},                               // 1 night face
    distance_drum(day_strip, units_at, nav::part, drum_value<&State::dme_drum_units>),                 // 2
    distance_drum(day_strip, tens_at, nav::part, drum_value<&State::dme_drum_tens>),                   // 3
    distance_drum(day_strip, hundreds_at, nav::part, drum_value<&State::dme_drum_hundreds>),           // 4
    distance_drum(night_strip, units_at, nav::bright_part, drum_value<&State::dme_drum_units>),        // 5
    distance_drum(night_strip, tens_at, nav::bright_part, drum_value<&State::dme_drum_tens>),          // 6
    distance_drum(night_strip, hundreds_at, nav::bright_part, drum_value<&State::dme_drum_hundreds>),  // 7
    kit::Icon{.bitmap = 28960, .at = no_data_at, .flags = nav::hidden_part},                           // 8 no-data bar
    kit::Icon{.bitmap = 28976, .at = no_data_at, .flags = nav::bright_part},                           // 9
    kit::Icon{.bitmap = 28992, .at = label_at, .flags = nav::part},                                    // 10 DME 1
    kit::Icon{.bitmap = 29008, .at = label_at, .flags = nav::bright_part},                             // 11
    kit::Icon{.bitmap = 29056, .at = label_at, .flags = nav::hidden_part},                             // 12 DME 2
    kit::Icon{.bitmap = 29184, .at = label_at, .flags = nav::bright_part},                             // 13
};

void choose_dme() { state.dme_source = state.dme_source == 1 ? 2 : 1; }

constinit auto boxes = kit::boxes(nullptr, kit::Box{.at = {0, 0},
                                                    .size = {124, 52},
                                                    .cursor = CURSOR_HAND,
                                                    .flags = MOUSE_LEFTSINGLE,
                                                    .function = kit::mouse<choose_dme>});

// 1. The face and drums by day or by night, and the no-data bar.
void show_face(bool at_night) {
  chain.set_shown(depth::night_face, at_night);
  for (size_t d : depth::night_drums) chain.set_shown(d, at_night);
  for (size_t d : depth::day_drums) chain.set_shown(d, !at_night);
  const bool no_data = on(state.dme_no_data);
  chain.set_shown(depth::night_no_data_bar, no_data && at_night);
  chain.set_shown(depth::no_data_bar, no_data && !at_night);
}

// 2. The chosen DME: its label, and its distance while it has one and its receiver is powered,
// switched on and on the flight-instrument supply.
struct Dme {
  size_t label, night_label;
  uint32_t distance_token;
  uint8_t AircraftState::*bus;
  uint8_t AircraftState::*selector;
};

constexpr Dme dme1{depth::dme1_label, depth::night_dme1_label, nav::token_dme1_distance,
                   &AircraftState::bus_pp23_powered, &AircraftState::nav1_receiver_selector};
constexpr Dme dme2{depth::dme2_label, depth::night_dme2_label, nav::token_dme2_distance,
                   &AircraftState::bus_pp24_powered, &AircraftState::nav2_receiver_selector};

void read_distance(bool at_night) {
  const AircraftState& s = aircraft_state;
  const Dme& dme = state.dme_source == 2 ? dme2 : dme1;
  chain.show_only({depth::dme1_label, depth::night_dme1_label, depth::dme2_label, depth::night_dme2_label},
                  at_night ? dme.night_label : dme.label);
  const double distance = services::token(dme.distance_token);
  if (distance >= 0.0 && on(s.*dme.bus) && s.*dme.selector >= 2 && on(s.tadg_supply_on)) {
    state.dme_distance_nm = distance;
    state.dme_no_data = 0;
  } else {
    state.dme_distance_nm = 0.0;
    state.dme_no_data = 1;
  }
}

// 3. The drums. The hundreds drum rolls on to the next hundred during the last mile of each
// hundred, the tens drum during the last mile of each ten; the units drum shows the miles and
// tenths.
void set_drums() {
  if (!nav::instruments_powered()) return;
  const double d = state.dme_distance_nm;
  const double v = d / 100.0;
  const double h = std::trunc(v);
  state.dme_drum_hundreds = v - h <= 0.99 ? h : h + (v - h - 0.99) * 100.0;
  const double w = (d - 100.0 * h) / 10.0;
  const double t = std::trunc(w);
  state.dme_drum_tens = w - t <= 0.9 ? t : t + (w - t - 0.9) * 10.0;
  const double units = d - 100.0 * h - 10.0 * t;
  state.dme_drum_units = units > 9.999 ? 0.0 : units;
}

void frame() {
  const bool at_night = nav::night();
  show_face(at_night);      // 1
  read_distance(at_night);  // 2
  set_drums();              // 3
}

}  // namespace

constinit GAUGEHDR gauge_header_dmeinst_vx = kit::header(GaugeId::dmeinst_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
