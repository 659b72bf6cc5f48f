// deice_eng_vm1_vx: the two position flags of the engine 1 intake de-icing valve.

#include "environment/engine_deice.h"

namespace tarnopel {

TARNOPEL_NO_GAUGE_STATE(deice_eng_vm1_vx)

namespace {

constinit auto chain = environment::valve_flags_chain();
constinit auto boxes = kit::boxes(nullptr);

}  // namespace

constinit GAUGEHDR gauge_header_deice_eng_vm1_vx =
    kit::header(GaugeId::deice_eng_vm1_vx, chain, boxes,
                kit::on_update<environment::valve_flags_update<environment::engine_1_deice, chain>>);

}  // namespace tarnopel
