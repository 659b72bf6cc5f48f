// deice_eng_half2_vx: the engine 2 de-icing light (throttle token 0x238) and its lamp-test button.

#include "environment/engine_deice.h"

namespace tarnopel {

// lamp_test_counter: hold counter of the lamp-test button (the lamp is tested while it is not 0).
#define DEICE_ENG_HALF2_STATE(X) X(uint8_t, lamp_test_counter, 0)
TARNOPEL_GAUGE_STATE(deice_eng_half2_vx, DEICE_ENG_HALF2_STATE)

namespace {

constexpr environment::DeiceLightArt art{.light = {28, 21}, .test_button = {64, 17}};

constinit auto chain = environment::deice_light_chain(art);
constinit auto boxes = environment::deice_light_boxes<art, state.lamp_test_counter>();

}  // namespace

constinit GAUGEHDR gauge_header_deice_eng_half2_vx = kit::header(
    GaugeId::deice_eng_half2_vx, chain, boxes,
    kit::on_update<environment::deice_light_update<environment::engine_2_deice, chain, state.lamp_test_counter>>);

}  // namespace tarnopel
