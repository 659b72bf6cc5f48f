// engstart_test_vx: the warning-horn buttons of the start panel. The left button silences the
// horn, the right one tests it (on, then off again on the next press). An overspeed horn
// cannot be silenced. Neither button makes a sound of its own; the horn itself is sounded
// from these flags by the gear warning.

#include "engines/engine_panel.h"

namespace tarnopel {

TARNOPEL_NO_GAUGE_STATE(engstart_test_vx)

namespace {

AircraftState& s = aircraft_state;

constinit kit::Chain chain{kit::StaticImage{.bitmap = 18208, .at = {0, 0}, .flags = engines::face}};

void silence_horn() {
  if (s.overspeed_warning == 0) s.gear_horn_silenced = 1;
}

// The test needs PP.11; the press that ends a test also silences the horn.
void test_horn() {
  if (!engines::on(s.bus_pp11_powered)) return;
  if (s.warning_horn_test == 0) {
    s.warning_horn_test = 1;
  } else {
    s.warning_horn_test = 0;
    if (s.overspeed_warning == 0) s.gear_horn_silenced = 1;
  }
}

constinit auto boxes = kit::boxes(nullptr,
                                  kit::Box{.at = {0, 0},
                                           .size = {32, 32},
                                           .cursor = CURSOR_HAND,
                                           .flags = MOUSE_LEFTSINGLE,
                                           .function = kit::mouse<silence_horn>},
                                  kit::Box{.at = {34, 0},
                                           .size = {32, 32},
                                           .cursor = CURSOR_HAND,
                                           .flags = MOUSE_LEFTSINGLE,
                                           .function = kit::mouse<test_horn>});

}  // namespace

constinit GAUGEHDR gauge_header_engstart_test_vx =
    kit::header(GaugeId::engstart_test_vx, chain, boxes, kit::ignore_services);

}  // namespace tarnopel
