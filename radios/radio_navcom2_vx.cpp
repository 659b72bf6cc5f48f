// radio_navcom2_vx: the NAV/COM radio panel of radio set 2 (COM 2 and NAV 2), on PP.24. It also
// turns the COM audio selectors of both panels into the host's transmit and receive selection.

#include "radios/navcom_panel.h"

namespace tarnopel {

#define NAVCOM2_STATE(X) TARNOPEL_NAVCOM_PANEL_STATE(X)
TARNOPEL_GAUGE_STATE(radio_navcom2_vx, NAVCOM2_STATE)

namespace {

using S = AircraftState;

constexpr radios::NavComSide side{
    .nav_frequency_token = 0x1b,
    .com_frequency_token = 0x366,
    .nav_audio_token = 0x36e,
    .radio_supply = &S::bus_pp24_powered,
    .nav_receiver_selector = &S::nav2_receiver_selector,
    .com_audio_selector = &S::com2_audio_selector,
    .com = {.whole_down = 0x10384, .whole_up = 0x10385, .fraction_down = 0x10386, .fraction_up = 0x10388},
    .nav = {.whole_down = 0x1006c, .whole_up = 0x1006d, .fraction_down = 0x1006e, .fraction_up = 0x1006f},
    .nav_audio_on = 0x1012e,
    .nav_audio_off = 0x10129,
    .selects_com_audio = true,
};

constinit auto chain = radios::navcom_chain<side, state>();
constinit auto boxes = radios::navcom_boxes<side, state>();

}  // namespace

constinit GAUGEHDR gauge_header_radio_navcom2_vx =
    kit::header(GaugeId::radio_navcom2_vx, chain, boxes, kit::on_update<radios::navcom_update<side, state, chain>>);

}  // namespace tarnopel
