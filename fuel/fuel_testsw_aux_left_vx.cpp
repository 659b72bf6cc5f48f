// fuel_testsw_aux_left_vx: the test push-button of the left auxiliary quantity dial.

#include "fuel/fuel_testsw.h"

namespace tarnopel {

TARNOPEL_NO_GAUGE_STATE(fuel_testsw_aux_left_vx)

namespace {

constinit auto chain = fuel::test_button_chain();
constinit auto boxes = fuel::test_button_boxes<fuel::request_aux_left_test>();

}  // namespace

constinit GAUGEHDR gauge_header_fuel_testsw_aux_left_vx =
    kit::header(GaugeId::fuel_testsw_aux_left_vx, chain, boxes, kit::ignore_services);

}  // namespace tarnopel
