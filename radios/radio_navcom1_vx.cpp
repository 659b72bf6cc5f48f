// radio_navcom1_vx: the NAV/COM radio panel of radio set 1 (COM 1 and NAV 1), on PP.23.

#include "radios/navcom_panel.h"

namespace tarnopel {

// Binds the shared NAV/COM templates to one radio set: clicks send tuning events or set selectors,
// and the frame update reads the host's frequencies back as drum targets.
#define NAVCOM1_STATE(X) TARNOPEL_NAVCOM_PANEL_STATE(X)
TARNOPEL_GAUGE_STATE(radio_navcom1_vx, NAVCOM1_STATE)

namespace {

using S = AircraftState;

// With the power switch at 1 and token 0x36d not 1.0, a live PP.23 makes the update send 0x1012d.
// selects_com_audio must stay false here: receive-all is a toggle, so both panels sending it in
// one frame could cancel out.
constexpr radios::NavComSide side{
    .nav_frequency_token = 0x18,
    .com_frequency_token = 0x17,
    .nav_audio_token = 0x36d,
    .radio_supply = &S::bus_pp23_powered,
    .nav_receiver_selector = &S::nav1_receiver_selector,
    .com_audio_selector = &S::com1_audio_selector,
    .com = {.whole_down = 0x10064, .whole_up = 0x10065, .fraction_down = 0x10066, .fraction_up = 0x10067},
    .nav = {.whole_down = 0x10068, .whole_up = 0x10069, .fraction_down = 0x1006a, .fraction_up = 0x1006b},
    .nav_audio_on = 0x1012d,
    .nav_audio_off = 0x10128,
    .selects_com_audio = false,
};

constinit auto chain = radios::navcom_chain<side, state>();
constinit auto boxes = radios::navcom_boxes<side, state>();

}  // namespace

constinit GAUGEHDR gauge_header_radio_navcom1_vx =
    kit::header(GaugeId::radio_navcom1_vx, chain, boxes, kit::on_update<radios::navcom_update<side, state, chain>>);

}  // namespace tarnopel
