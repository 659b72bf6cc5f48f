// deice_eng_sw1_vx: the engine 1 de-icing switch. It moves the engine 1 intake de-icing valve,
// fed from the left main air valve, and switches the host's anti-ice of engine 1 (token 0x373,
// key 0x103b8).

#include "environment/engine_deice.h"

namespace tarnopel {

TARNOPEL_NO_GAUGE_STATE(deice_eng_sw1_vx)

namespace {

constexpr environment::DeiceSwitchArt art{.face = 21360, .off = {16, 39}, .on = {17, 51}, .box_x = 4};

constinit auto chain = environment::deice_switch_chain(art);
constinit auto boxes = environment::deice_switch_boxes<environment::engine_1_deice, art>();

}  // namespace

constinit GAUGEHDR gauge_header_deice_eng_sw1_vx =
    kit::header(GaugeId::deice_eng_sw1_vx, chain, boxes,
                kit::on_update<environment::deice_switch_update<environment::engine_1_deice, chain>>);

}  // namespace tarnopel
