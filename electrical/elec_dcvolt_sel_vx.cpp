// elec_dcvolt_sel_vx: the "VOLTMETRE" selector, a rotary switch choosing the source that the
// DC voltmeter (elec_volt_dc_vx) reads: 0 "RESEAU", 1 "GENE G", 2 "GENE D", 3 "B.S.1",
// 4 "B.S.2", 5 "BAT. BORD". Its pointer is a needle calibrated on the six positions; the left
// half of the knob turns it one position down, the right half one up, without sound. The
// "TENSION BAT. RESERVE" push button above it is held with the mouse (kit::hold_press);
// while it is held the voltmeter reads 0, the DC network's own business.

#include <algorithm>

#include "module/aircraft_state.h"
#include "module/kit.h"

namespace tarnopel {
namespace {

constexpr int last_position = 5;

// The pointer's tip at each position.
constexpr NONLINEARITY positions[] = {
    {{41, 180}, 0}, {{25, 140}, 1}, {{42, 107}, 2}, {{80, 107}, 3}, {{98, 140}, 4}, {{80, 180}, 5},
};

double pointer(ELEMENT_NEEDLE*) { return aircraft_state.dc_voltmeter_selector; }

constinit kit::Chain chain{
    kit::StaticImage{.bitmap = 1360, .at = {0, 0}, .flags = IMAGE_USE_TRANSPARENCY},
    kit::Needle{.bitmap = 1376,
                .at = {59, 141},
                .flags = IMAGE_USE_ERASE | IMAGE_USE_TRANSPARENCY,  // 0x3
                .value = pointer,
                .pivot = {32, 31},
                .calibration = positions},
};

void update() { kit::hold_step(aircraft_state.reserve_battery_button_hold); }

// One position down or up, kept within 0..5 (a position written from elsewhere beyond the
// last one comes back to the last).
template <int Step>
void turn() {
  uint8_t& selector = aircraft_state.dc_voltmeter_selector;
  selector = static_cast<uint8_t>(std::clamp(selector + Step, 0, last_position));
}

void press_reserve_button() { kit::hold_press(aircraft_state.reserve_battery_button_hold); }

constinit auto boxes = kit::boxes(nullptr,
                                  kit::Box{.at = {2, 100},
                                           .size = {57, 83},
                                           .cursor = CURSOR_DOWNARROW,
                                           .flags = MOUSE_LEFTSINGLE,
                                           .function = kit::mouse<turn<-1>>},
                                  kit::Box{.at = {59, 100},
                                           .size = {57, 83},
                                           .cursor = CURSOR_UPARROW,
                                           .flags = MOUSE_LEFTSINGLE,
                                           .function = kit::mouse<turn<+1>>},
                                  kit::Box{.at = {46, 22},
                                           .size = {30, 30},
                                           .cursor = CURSOR_HAND,
                                           .flags = MOUSE_LEFT_REPEAT,
                                           .function = kit::mouse<press_reserve_button>});

}  // namespace

constinit GAUGEHDR gauge_header_elec_dcvolt_sel_vx =
    kit::header(GaugeId::elec_dcvolt_sel_vx, chain, boxes, kit::on_update<update>);
TARNOPEL_NO_GAUGE_STATE(elec_dcvolt_sel_vx)

}  // namespace tarnopel
