// elec_recorder_vx: the flight recorder panel ("ENREGISTREUR DE VOL"). Holding its test push
// lights the lamp, from PP.11, for as long as the push is held and a little after
// (kit::hold_press).

#include "module/aircraft_state.h"
#include "module/kit.h"

namespace tarnopel {

// recorder_test_counter: the test push, held while not 0.
#define ELEC_RECORDER_STATE(X) X(uint8_t, recorder_test_counter, 0)
TARNOPEL_GAUGE_STATE(elec_recorder_vx, ELEC_RECORDER_STATE)

namespace {

constinit kit::Chain chain{
    kit::StaticImage{.bitmap = 896, .at = {0, 0}, .flags = IMAGE_USE_TRANSPARENCY},
    kit::Icon{.bitmap = 368,
              .at = {57, 31},
              .flags = IMAGE_HIDDEN | IMAGE_USE_BRIGHT | IMAGE_USE_ERASE | IMAGE_USE_TRANSPARENCY},  // 1 test lamp
};

void update() {
  kit::hold_step(state.recorder_test_counter);
  chain.set_shown(1, aircraft_state.bus_pp11_powered == 1 && state.recorder_test_counter >= 1);
}

void press_test() { kit::hold_press(state.recorder_test_counter); }

constinit auto boxes = kit::boxes(nullptr, kit::Box{.at = {4, 23},
                                                    .size = {30, 30},
                                                    .cursor = CURSOR_HAND,
                                                    .flags = MOUSE_LEFT_REPEAT,
                                                    .function = kit::mouse<press_test>});

}  // namespace

constinit GAUGEHDR gauge_header_elec_recorder_vx =
    kit::header(GaugeId::elec_recorder_vx, chain, boxes, kit::on_update<update>);

}  // namespace tarnopel
