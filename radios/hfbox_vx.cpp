// hfbox_vx: the HF radio box, a fixed picture. Its two knob pointers always stand at the same
// place; the box has no callback and no boxes.

#include "module/kit.h"
#include "radios/radio_panel.h"

namespace tarnopel {

TARNOPEL_NO_GAUGE_STATE(hfbox_vx)

namespace {

// The pointers' value; without a calibration the host draws them at its own angle for it.
double fixed_knob(ELEMENT_NEEDLE*) { return 90.0; }

constinit kit::Chain chain{
    kit::StaticImage{.bitmap = 29296, .at = {0, 0}, .flags = radios::face},
    radios::knob({68, 104}, fixed_knob, {}),
    radios::knob({68, 40}, fixed_knob, {}),
    kit::Icon{.bitmap = 20784, .at = {204, 87}, .flags = radios::part},
    kit::Icon{.bitmap = 20784, .at = {204, 22}, .flags = radios::part},
};
constinit auto boxes = kit::boxes(nullptr);

}  // namespace

constinit GAUGEHDR gauge_header_hfbox_vx = kit::header(GaugeId::hfbox_vx, chain, boxes, nullptr);

}  // namespace tarnopel
