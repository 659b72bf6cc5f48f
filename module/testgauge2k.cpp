// testgauge2k: the developers' debug gauge. Four lines of figures over a small background;
// a click on its top strip switches between two sets of values.
//
//   line (y)   token   display mode 0             display mode 1
//   144        0x146   vertical_speed_fpm         battery_current
//   108        0x276   cabin_differential_psi     battery_timer_elapsed_s
//    72        0x279   start_bus_voltage          battery_capacity
//    36        0x28    the value of token 0x28    battery_charge

#include <cstdio>

#include "module/aircraft_state.h"
#include "module/kit.h"

namespace tarnopel {

#define TESTGAUGE2K_STATE(X) X(uint8_t, testgauge2k_display_mode, 0)
TARNOPEL_GAUGE_STATE(testgauge2k, TESTGAUGE2K_STATE)

namespace {

const AircraftState& s = aircraft_state;

double show(ELEMENT_STRING* element, double value) {
  std::snprintf(element->string, element->max_string_length + 1, "%1.6f", value);
  return value;
}

double line_144(ELEMENT_STRING* e) {
  return show(e, state.testgauge2k_display_mode == 0 ? s.vertical_speed_fpm : s.battery_current);
}
double line_108(ELEMENT_STRING* e) {
  return show(e, state.testgauge2k_display_mode == 0 ? s.cabin_differential_psi : s.battery_timer_elapsed_s);
}
double line_72(ELEMENT_STRING* e) {
  return show(e, state.testgauge2k_display_mode == 0 ? s.start_bus_voltage : s.battery_capacity);
}
double line_36(ELEMENT_STRING* e) {
  return show(e, state.testgauge2k_display_mode == 0 ? e->source_var[0].var_value.n : s.battery_charge);
}

void toggle_display_mode() { state.testgauge2k_display_mode = state.testgauge2k_display_mode == 0 ? 1 : 0; }

constexpr uint32_t line_flags = IMAGE_USE_ERASE | IMAGE_USE_BRIGHT;  // 0x6
constexpr PIXPOINT line_size{200, 30};

// The root branches into the hidden icon and the four lines.
constinit kit::Chain chain{
    kit::Links<6>{{{{1, 2, 3, 4, 5}}}},
    kit::StaticImage{.bitmap = 1, .at = {0, 0}, .flags = IMAGE_USE_TRANSPARENCY},
    kit::Icon{.bitmap = 16, .at = {0, 0}, .flags = IMAGE_HIDDEN | line_flags},
    kit::String{.at = {0, 144}, .flags = line_flags, .value = {0x146, line_144}, .size = line_size},
    kit::String{.at = {0, 108}, .flags = line_flags, .value = {0x276, line_108}, .size = line_size},
    kit::String{.at = {0, 72}, .flags = line_flags, .value = {0x279, line_72}, .size = line_size},
    kit::String{.at = {0, 36}, .flags = line_flags, .value = {0x28, line_36}, .size = line_size},
};

constinit auto boxes = kit::boxes(nullptr, kit::Box{.at = {0, 0},
                                                    .size = {36, 17},
                                                    .cursor = CURSOR_HAND,
                                                    .flags = MOUSE_LEFTSINGLE,
                                                    .function = kit::mouse<toggle_display_mode>});

}  // namespace

constinit GAUGEHDR gauge_header_testgauge2k = kit::header(GaugeId::testgauge2k, chain, boxes, kit::ignore_services);

}  // namespace tarnopel
