// radio_adf2_vx: the ADF control panel of receiver 2. Its switches are only drawn.

#include "radios/adf_panel.h"

namespace tarnopel {

// Fills in the shared ADF panel templates for one receiver: the side constant and this gauge's
// private state go into the chain, the boxes and the frame update alike, so all three work on the
// same fields.
#define ADF2_STATE(X) TARNOPEL_ADF_PANEL_STATE(X)
TARNOPEL_GAUGE_STATE(radio_adf2_vx, ADF2_STATE)

namespace {

constexpr radios::AdfSide side{
    .frequency_expression = "(A:Adf active frequency:2,Kilohertz)",
    .mode_selector = &AircraftState::adf2_mode_selector,
    .tuning = {.hundreds_up = 0x103f0,
               .hundreds_down = 0x103f4,
               .tens_up = 0x103f1,
               .tens_down = 0x103f5,
               .units_up = 0x103f2,
               .units_down = 0x103f6,
               .tenths_up = 0x103fa,
               .tenths_down = 0x103fb},
    .switches_audio = false,
};

constinit auto chain = radios::adf_chain<side, state>();
constinit auto boxes = radios::adf_boxes<side, state>();

}  // namespace

// The update takes the chain as a template argument; it must be the same chain the header is
// given.
constinit GAUGEHDR gauge_header_radio_adf2_vx =
    kit::header(GaugeId::radio_adf2_vx, chain, boxes, kit::on_update<radios::adf_update<side, state, chain>>);

}  // namespace tarnopel
