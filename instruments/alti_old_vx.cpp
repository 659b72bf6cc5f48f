// alti_old_vx: the barometric altimeter, on AC phase C. The pointer turns once per thousand
// feet, the tape in the window shows the thousands; without phase C both stop where they are.
// Two counters show the host's altimeter setting, in millibars and in hundredths of an inch of
// mercury, on rolling drums that turn whatever the power. The knob under the dial sends the
// setting to the host, a sixteenth of a millibar per repeat on its upper half and ten on its
// lower half, within the setting's range of 739 .. 1053 millibars.

#include <cmath>

#include "instruments/flight_instruments.h"

namespace tarnopel {

// alti_hundreds_value: the pointer, hundreds of feet times ten within the thousand (-99.9 .. 99.9).
// alti_thousands_tape: the tape, 50 less the thousands of feet (0 at 50000 ft, 51 below -1000 ft).
// alti_mb_*, alti_inhg_*: the drums of the millibar and inch-of-mercury counters.
#define ALTI_OLD_STATE(X)              \
  X(double, alti_hundreds_value, 0.0)  \
  X(double, alti_thousands_tape, 50.0) \
  X(double, alti_mb_units, 0.0)        \
  X(double, alti_mb_tens, 0.0)         \
  X(double, alti_mb_hundreds, 0.0)     \
  X(double, alti_mb_thousands, 0.0)    \
  X(double, alti_inhg_units, 0.0)      \
  X(double, alti_inhg_tens, 0.0)       \
  X(double, alti_inhg_hundreds, 0.0)   \
  X(double, alti_inhg_thousands, 0.0)
TARNOPEL_GAUGE_STATE(alti_old_vx, ALTI_OLD_STATE)

namespace {

constexpr uint32_t token_altitude = 0x4a;            // feet
constexpr uint32_t token_setting_mb = 0x4b;          // millibars
constexpr uint32_t token_setting_inhg = 0x4c;        // inches of mercury
constexpr uint32_t key_altimeter_setting = 0x101f8;  // value: the setting in sixteenths of a millibar

constexpr uint32_t face = IMAGE_NO_STATIC_BLENDING | IMAGE_USE_TRANSPARENCY;                              // 0x4001
constexpr uint32_t drum = IMAGE_NO_STATIC_BLENDING | IMAGE_USE_ERASE | IMAGE_USE_TRANSPARENCY;            // 0x4003
constexpr uint32_t pointer = IMAGE_NO_STATIC_BLENDING | 0x80 | IMAGE_USE_ERASE | IMAGE_USE_TRANSPARENCY;  // 0x4083
constexpr uint32_t digit_strip = 29472;  // 0 to 9, then 0 again

// Value -> the point of the dial; a negative value points where 100 less its magnitude does.
// The two ends at 100 carry the pointer on from 90 to the top, so that it does not stand at 900
// feet until the thousand is reached.
constexpr NONLINEARITY hundreds_dial[] = {
    {{94, 0}, -100.0},  {{146, 23}, -90.0}, {{177, 67}, -80.0}, {{178, 121}, -70.0}, {{147, 166}, -60.0},
    {{94, 191}, -50.0}, {{43, 164}, -40.0}, {{11, 122}, -30.0}, {{11, 67}, -20.0},   {{43, 23}, -10.0},
    {{94, 0}, 0.0},     {{146, 23}, 10.0},  {{177, 67}, 20.0},  {{178, 121}, 30.0},  {{147, 166}, 40.0},
    {{94, 191}, 50.0},  {{43, 164}, 60.0},  {{11, 122}, 70.0},  {{11, 67}, 80.0},    {{43, 23}, 90.0},
    {{94, 0}, 100.0},
};

template <double State::*Field>
double value_of(ELEMENT_MOVING_IMAGE*) {
  return state.*Field;
}

double tape(ELEMENT_MOVING_IMAGE*) { return kit::clamp_in_place(state.alti_thousands_tape, 0.0, 51.0); }
double hundreds(ELEMENT_NEEDLE*) { return state.alti_hundreds_value; }

template <double State::*Field>
constexpr kit::MovingImage counter_drum(int32_t x, int32_t y) {
  return instruments::vertical_drum(digit_strip, {x, y}, drum, value_of<Field>, 10.0);
}

constinit kit::Chain chain{
    kit::StaticImage{.bitmap = 29440, .at = {0, 0}, .flags = face},
    instruments::vertical_drum(29456, {112, 60}, drum, tape, 51.0),
    counter_drum<&State::alti_inhg_units>(105, 134),
    counter_drum<&State::alti_inhg_tens>(95, 134),
    counter_drum<&State::alti_inhg_hundreds>(85, 134),
    counter_drum<&State::alti_inhg_thousands>(75, 134),
    counter_drum<&State::alti_mb_units>(105, 39),
    counter_drum<&State::alti_mb_tens>(95, 39),
    counter_drum<&State::alti_mb_hundreds>(85, 39),
    counter_drum<&State::alti_mb_thousands>(75, 39),
    kit::Needle{.bitmap = 29312,
                .at = {94, 94},
                .flags = pointer,
                .value = hundreds,
                .pivot = {6, 6},
                .calibration = hundreds_dial},
};

bool phase_c() { return kit::on(aircraft_state.ac_phase_c_powered); }

// 1. The pointer and the thousands tape.
void altitude_display() {
  if (!phase_c()) return;
  const double altitude = services::token(token_altitude);
  const double thousands = std::trunc(altitude / 1000.0);
  state.alti_hundreds_value = altitude / 10.0 - 100.0 * thousands;
  if (altitude < -1000.0)
    state.alti_thousands_tape = 51.0;
  else if (altitude < 50000.0)
    state.alti_thousands_tape = 50.0 - altitude / 1000.0;
  else
    state.alti_thousands_tape = 0.0;
}

// 2. A four-drum counter showing x. Each drum stands on its digit; the units drum turns with
// x, and during the last tenth of a unit every drum above it that stands at 9 turns with it
// to the next digit, from the units up.
void roll_counter(double x, double& units, double& tens, double& hundreds_drum, double& thousands) {
  const double d3 = std::trunc(x / 1000.0);
  const double d2 = std::trunc((x - 1000.0 * d3) / 100.0);
  const double d1 = std::trunc((x - 1000.0 * d3 - 100.0 * d2) / 10.0);
  const double u = x - (1000.0 * d3 + 100.0 * d2 + 10.0 * d1);
  const double carry = u - 9.0;
  units = u;
  tens = u <= 9.0 ? d1 : d1 + carry;
  hundreds_drum = tens <= 9.0 ? d2 : d2 + carry;
  thousands = hundreds_drum <= 9.0 ? d3 : d3 + carry;
}

void setting_counters() {
  roll_counter(services::token(token_setting_inhg) * 100.0, state.alti_inhg_units, state.alti_inhg_tens,
               state.alti_inhg_hundreds, state.alti_inhg_thousands);
  roll_counter(services::token(token_setting_mb), state.alti_mb_units, state.alti_mb_tens, state.alti_mb_hundreds,
               state.alti_mb_thousands);
}

void frame() {
  altitude_display();
  setting_counters();
}

// The setting knob: a step of Sixteenths of a millibar, sent while the setting is beyond Limit
// on the side it moves away from.
template <int Sixteenths, int Limit>
void set_altimeter() {
  if (!phase_c()) return;
  const double mb = services::token(token_setting_mb);
  const bool room = Sixteenths < 0 ? mb > Limit : mb < Limit;
  if (room) services::key_event(key_altimeter_setting, kit::saturate<uint32_t>(std::trunc(mb * 16.0 + Sixteenths)));
}

template <int Sixteenths, int Limit>
constexpr kit::Box knob(int32_t x, int32_t y) {
  return kit::Box{.at = {x, y},
                  .size = {20, 22},
                  .cursor = Sixteenths < 0 ? CURSOR_DOWNARROW : CURSOR_UPARROW,
                  .flags = MOUSE_LEFT_REPEAT,
                  .function = kit::mouse<set_altimeter<Sixteenths, Limit>>};
}

constinit auto boxes = kit::boxes(nullptr, knob<-1, 739>(0, 148), knob<+1, 1053>(20, 148), knob<-10, 749>(0, 170),
                                  knob<+10, 1043>(20, 170));

}  // namespace

constinit GAUGEHDR gauge_header_alti_old_vx = kit::header(GaugeId::alti_old_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
