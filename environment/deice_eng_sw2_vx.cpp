// deice_eng_sw2_vx: the engine 2 de-icing switch. It moves the engine 2 intake de-icing valve,
// fed from the right main air valve, and switches the host's anti-ice of engine 2 (token 0x374,
// key 0x103b9).

#include "environment/engine_deice.h"

namespace tarnopel {

TARNOPEL_NO_GAUGE_STATE(deice_eng_sw2_vx)

namespace {

constexpr environment::DeiceSwitchArt art{.face = 21376, .off = {21, 39}, .on = {21, 51}, .box_x = 9};

constinit auto chain = environment::deice_switch_chain(art);
constinit auto boxes = environment::deice_switch_boxes<environment::engine_2_deice, art>();

}  // namespace

constinit GAUGEHDR gauge_header_deice_eng_sw2_vx =
    kit::header(GaugeId::deice_eng_sw2_vx, chain, boxes,
                kit::on_update<environment::deice_switch_update<environment::engine_2_deice, chain>>);

}  // namespace tarnopel
