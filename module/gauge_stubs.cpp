// Placeholders for the gauges whose systems are not simulated yet. Each has its header with
// its name string and width, a root element, no box and, where the gauge has a callback, one
// that ignores every service. A gauge leaves this file when its unit is written.

#include "module/gauge_list.h"
#include "module/kit.h"

namespace tarnopel {
namespace {

constexpr GAUGE_CALLBACK stub_callback(CallbackKind kind) {
  return kind == CallbackKind::CALLBACK_NONE ? nullptr : kit::ignore_services;
}

constinit kit::MouseRects no_boxes = kit::boxes(nullptr);

}  // namespace

#define TARNOPEL_STUB_BUILT(name, kind)
#define TARNOPEL_STUB_STUB(name, kind)                                                                             \
  namespace {                                                                                                      \
  constinit kit::Chain chain_##name{kit::StaticImage{.bitmap = 1, .at = {0, 0}, .flags = IMAGE_USE_TRANSPARENCY}}; \
  }                                                                                                                \
  constinit GAUGEHDR gauge_header_##name =                                                                         \
      kit::header(GaugeId::name, chain_##name, no_boxes, stub_callback(CallbackKind::kind));                       \
  TARNOPEL_NO_GAUGE_STATE(name)
#define TARNOPEL_STUB(n, name, mm, kind, status) TARNOPEL_STUB_##status(name, kind)
TARNOPEL_GAUGE_LIST(TARNOPEL_STUB)
#undef TARNOPEL_STUB

}  // namespace tarnopel
