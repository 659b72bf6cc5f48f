// engstart_volt_vx: the start-bus voltmeter, showing the volts offered to the starters (0, 112
// on ground power, 130 on the batteries in start position). Its dial ends at 130: a higher
// value is drawn at the stop and the shared value is limited there too. The needle turns at
// most 6 degrees a frame. The gauge has no callback of its own; the needle reads the shared
// value as the start panel left it.

#include "engines/engine_panel.h"

namespace tarnopel {

TARNOPEL_NO_GAUGE_STATE(engstart_volt_vx)

namespace {

// Volts -> the point of the dial the needle aims at.
constexpr NONLINEARITY volts_dial[] = {
    {{8, 50}, 0.0},
    {{43, 17}, 50.0},
    {{98, 20}, 100.0},
    {{126, 42}, 130.0},
};

double start_bus_volts(ELEMENT_NEEDLE*) {
  return kit::clamp_in_place(aircraft_state.start_bus_voltage, uint8_t{0}, uint8_t{130});
}

constinit kit::Chain chain{
    kit::StaticImage{.bitmap = 18224, .at = {0, 0}, .flags = engines::blended_face},
    kit::Needle{.bitmap = 544,
                .at = {67, 83},
                .flags = engines::part,
                .value = start_bus_volts,
                .pivot = {-1, 3},
                .calibration = volts_dial,
                .max_degrees_per_update = 6.0},
    kit::Icon{.bitmap = 1328, .at = {5, 75}, .flags = engines::part},  // the hub over the needle
};

constinit auto boxes = kit::boxes(nullptr);

}  // namespace

constinit GAUGEHDR gauge_header_engstart_volt_vx = kit::header(GaugeId::engstart_volt_vx, chain, boxes, nullptr);

}  // namespace tarnopel
