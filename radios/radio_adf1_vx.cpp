// radio_adf1_vx: the ADF control panel of receiver 1. Its left switch also gives the host's ADF
// audio, in the lower position, while radio side 1 (PP.23) is powered.

#include "radios/adf_panel.h"

namespace tarnopel {

#define ADF1_STATE(X) TARNOPEL_ADF_PANEL_STATE(X)
TARNOPEL_GAUGE_STATE(radio_adf1_vx, ADF1_STATE)

namespace {

constexpr radios::AdfSide side{
    .frequency_expression = "(A:Adf active frequency:1,Kilohertz)",
    .mode_selector = &AircraftState::adf1_mode_selector,
    .tuning = {.hundreds_up = 0x10070,
               .hundreds_down = 0x10082,
               .tens_up = 0x10071,
               .tens_down = 0x10083,
               .units_up = 0x10072,
               .units_down = 0x10084,
               .tenths_up = 0x1039e,
               .tenths_down = 0x1039d},
    .switches_audio = true,
};

constinit auto chain = radios::adf_chain<side, state>();
constinit auto boxes = radios::adf_boxes<side, state>();

}  // namespace

constinit GAUGEHDR gauge_header_radio_adf1_vx =
    kit::header(GaugeId::radio_adf1_vx, chain, boxes, kit::on_update<radios::adf_update<side, state, chain>>);

}  // namespace tarnopel
