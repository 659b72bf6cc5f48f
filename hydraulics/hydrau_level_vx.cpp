// hydrau_level_vx: the reservoir level indicator of the green ("VERT") and blue ("BLEU")
// systems with its low-level alarms ("BAISSE NIVEAU", "BAIS. NIVEAU"), their "NORM" / "A"
// alarm switches and "ESSAI" test pushes.
//
// The green needle works on PP.11, the blue one on the 26 V AC instrument supply; without
// their supply they stay where they were. A low-level lamp, on PP.11, lights below 20 or
// while its test push has latched it; putting that system's alarm switch to "A" acknowledges
// the alarm for the warning panel and releases the test.
//
// The green reservoir also works out its own level. Without a leak it reads 50 with the gear
// up and 60 with it down, in between as the gear travels; with the circuit failure it reads
// 15. A leak starts from 60 and loses 3 each time the flaps have run out more than a degree
// past the whole degree where it last lost (from 0 again once the flaps are fully in). The
// gear's share comes on top; a leak of 50 or more still reads full with the gear away from
// up; the speed brakes fully out, or a leak below 15, leave the reservoir at 15.

#include <algorithm>

#include "hydraulics/hydraulic_panel.h"

namespace tarnopel {

// green_leak_level: what the leaking green reservoir still holds, before the gear's share.
// green_last_flap_angle: the flap angle, in whole degrees, at which the leak last drained.
// green_needle_level, blue_needle_level: the levels the needles show.
#define HYDRAU_LEVEL_STATE(X)          \
  X(int32_t, green_leak_level, 60)     \
  X(int32_t, green_last_flap_angle, 0) \
  X(uint16_t, green_needle_level, 60)  \
  X(uint16_t, blue_needle_level, 60)
TARNOPEL_GAUGE_STATE(hydrau_level_vx, HYDRAU_LEVEL_STATE)

namespace {

using hydraulics::flag;
using hydraulics::hidden_part;
using hydraulics::icon;
using hydraulics::lamp;
using hydraulics::on;
using hydraulics::part;
using S = AircraftState;

constexpr uint16_t low_level_below = 20;

constexpr NONLINEARITY blue_dial[] = {
    {{189, 126}, 0}, {{171, 106}, 10}, {{167, 73}, 20}, {{176, 52}, 60}, {{188, 40}, 70},
};
constexpr NONLINEARITY green_dial[] = {
    {{142, 40}, 70}, {{158, 50}, 60}, {{163, 63}, 50}, {{163, 73}, 20}, {{153, 114}, 10}, {{141, 126}, 0},
};

double blue_needle(ELEMENT_NEEDLE*) { return state.blue_needle_level; }
double green_needle(ELEMENT_NEEDLE*) { return state.green_needle_level; }

constexpr kit::Needle level_needle(int32_t x, NEEDLE_UPDATE_CALLBACK value, std::span<const NONLINEARITY> dial) {
  return kit::Needle{.bitmap = 1600,
                     .at = {x, 82},
                     .flags = hydraulics::needle_art,
                     .value = value,
                     .pivot = {-10, 4},
                     .calibration = dial,
                     .max_degrees_per_update = 6.0};
}

constinit kit::Chain chain{
    hydraulics::face(1616),
    icon(512, 56, 117, lamp),                     // 1 green "BAISSE NIVEAU"
    icon(512, 261, 117, lamp),                    // 2 blue "BAIS. NIVEAU"
    icon(4160, 52, 77, hidden_part),              // 3 green switch at "A"
    icon(4144, 52, 68, part),                     // 4 green switch at "NORM"
    icon(4160, 258, 77, hidden_part),             // 5 blue switch at "A"
    icon(4144, 258, 68, part),                    // 6 blue switch at "NORM"
    level_needle(218, blue_needle, blue_dial),    // 7
    level_needle(112, green_needle, green_dial),  // 8
    icon(1632, 108, 65, part),                    // 9 needle caps
    icon(1648, 201, 65, part),                    // 10
};

// One system's alarm: its level, test latch, switch, acknowledgement, lamp and images.
struct Alarm {
  uint16_t S::*level;
  uint8_t S::*test;
  uint8_t S::*alarm_switch;
  uint8_t S::*acknowledged;
  uint8_t S::*low_level;
  size_t lamp_image;
  size_t switch_a_image;
  size_t switch_norm_image;
};

constexpr Alarm green{.level = &S::hyd_level_green,
                      .test = &S::hyd_level_test_green,
                      .alarm_switch = &S::hyd_alarm_switch_green,
                      .acknowledged = &S::hyd_level_alarm_ack_green,
                      .low_level = &S::hyd_low_level_green,
                      .lamp_image = 1,
                      .switch_a_image = 3,
                      .switch_norm_image = 4};
constexpr Alarm blue{.level = &S::hyd_level_blue,
                     .test = &S::hyd_level_test_blue,
                     .alarm_switch = &S::hyd_alarm_switch_blue,
                     .acknowledged = &S::hyd_level_alarm_ack_blue,
                     .low_level = &S::hyd_low_level_blue,
                     .lamp_image = 2,
                     .switch_a_image = 5,
                     .switch_norm_image = 6};

void follow_levels() {
  const AircraftState& s = aircraft_state;
  if (on(s.bus_pp11_hyd_powered)) state.green_needle_level = s.hyd_level_green;
  if (on(s.ac_26v_powered)) state.blue_needle_level = s.hyd_level_blue;
}

void show_low_level(const Alarm& a) {
  AircraftState& s = aircraft_state;
  const bool lit = on(s.bus_pp11_hyd_powered) && (s.*a.level < low_level_below || on(s.*a.test));
  chain.set_shown(a.lamp_image, lit);
  s.*a.low_level = flag(lit);
}

void show_alarm_switch(const Alarm& a) {
  const bool at_a = aircraft_state.*a.alarm_switch == 1;
  chain.set_shown(a.switch_a_image, at_a);
  chain.set_shown(a.switch_norm_image, !at_a);
}

// The gear's share of the green level while the gear travels between 3000 and 12000.
double gear_share(double gear) { return gear * 0.0001 * 83 * 0.1; }

constexpr double gear_up_below = 3000.0;
constexpr double gear_down_above = 12000.0;

// The green reservoir without a leak.
uint16_t healthy_green_level(double gear) {
  state.green_leak_level = 60;
  if (on(aircraft_state.hyd_green_low_level_failure)) return 15;
  if (gear < gear_up_below) return 50;
  if (gear > gear_down_above) return 60;
  return kit::saturate<uint16_t>(50 + gear_share(gear));
}

// With a leak, the reservoir drains with the flaps' travel out.
void drain_with_flaps(double flaps) {
  if (flaps == 0.0) {
    state.green_last_flap_angle = 0;
    return;
  }
  if (flaps > static_cast<double>(state.green_last_flap_angle) + 1.0) {
    state.green_leak_level = std::max(state.green_leak_level - 3, 0);
    state.green_last_flap_angle = kit::saturate<int32_t>(flaps);  // whole degrees; a wild angle saturates
  }
}

uint16_t leaking_green_level(double gear, double speed_brake) {
  const int32_t leak = state.green_leak_level;
  if (speed_brake > 16000.0) return 15;
  if (leak < 15) return 15;
  if (gear < gear_up_below) return kit::saturate<uint16_t>(leak);
  if (leak >= 50) return 60;
  if (gear <= gear_down_above) return kit::saturate<uint16_t>(leak + gear_share(gear));
  return kit::saturate<uint16_t>(leak + 10);
}

void green_reservoir() {
  AircraftState& s = aircraft_state;
  const double gear = services::token(hydraulics::token::gear);
  if (!on(s.hyd_green_leak)) {
    s.hyd_level_green = healthy_green_level(gear);
    return;
  }
  drain_with_flaps(services::token(hydraulics::token::flap_angle));
  s.hyd_level_green = leaking_green_level(gear, services::token(hydraulics::token::speed_brake));
}

void update() {
  follow_levels();
  show_low_level(green);
  show_low_level(blue);
  show_alarm_switch(green);
  show_alarm_switch(blue);
  green_reservoir();
}

// The alarm switch to "A": acknowledges the alarm and releases the test.
template <const Alarm& A>
void alarm_to_a() {
  AircraftState& s = aircraft_state;
  if (!kit::select_position(s.*A.alarm_switch, 1)) return;
  s.*A.acknowledged = 2;
  s.*A.test = 0;
}

template <const Alarm& A>
void test_push() {
  aircraft_state.*A.test = 1;
}

constexpr kit::Box box(PIXPOINT at, PIXPOINT size, uint32_t cursor, MOUSE_FUNCTION function) {
  return kit::Box{.at = at, .size = size, .cursor = cursor, .flags = MOUSE_LEFTSINGLE, .function = function};
}

constinit auto boxes = kit::boxes(nullptr,  //
                                  kit::position_box<&S::hyd_alarm_switch_green, 0>({40, 34}, {50, 45}, CURSOR_UPARROW),
                                  box({40, 79}, {50, 45}, CURSOR_DOWNARROW, kit::mouse<alarm_to_a<green>>),
                                  kit::position_box<&S::hyd_alarm_switch_blue, 0>({245, 34}, {50, 45}, CURSOR_UPARROW),
                                  box({245, 79}, {50, 45}, CURSOR_DOWNARROW, kit::mouse<alarm_to_a<blue>>),
                                  box({51, 155}, {30, 30}, CURSOR_HAND, kit::mouse<test_push<green>>),
                                  box({253, 155}, {30, 30}, CURSOR_HAND, kit::mouse<test_push<blue>>));

}  // namespace

constinit GAUGEHDR gauge_header_hydrau_level_vx =
    kit::header(GaugeId::hydrau_level_vx, chain, boxes, kit::on_update<update>);

}  // namespace tarnopel
