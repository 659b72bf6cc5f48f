// turn_vx: the turn indicator with its ball. The needle, on AC phases A and C, shows the host's
// rate of turn and returns to the centre, 100 units a frame, without power; the ball needs no
// power and rides up its curved tube as it leaves the centre.

#include "instruments/flight_instruments.h"

namespace tarnopel {

// turn_needle_value: the needle, -1200 .. 1200. turn_ball_x, turn_ball_y: the ball's place.
#define TURN_STATE(X)               \
  X(double, turn_needle_value, 0.0) \
  X(double, turn_ball_x, 0.0)       \
  X(double, turn_ball_y, 0.0)
TARNOPEL_GAUGE_STATE(turn_vx, TURN_STATE)

namespace {

constexpr uint32_t token_ball = 0x45;
constexpr uint32_t token_turn = 0x46;
constexpr double needle_limit = 1200.0;
constexpr double needle_return_per_frame = 100.0;
constexpr double ball_arc = 300.0;  // the ball rises by its deflection squared over this

constexpr uint32_t part = IMAGE_USE_ERASE | IMAGE_USE_TRANSPARENCY;       // 0x3
constexpr uint32_t night_image = IMAGE_HIDDEN | IMAGE_USE_BRIGHT | part;  // 0x40000007

constexpr NONLINEARITY dial[] = {
    {{44, 22}, -1200.0}, {{67, 11}, -500.0}, {{90, 7}, 0.0}, {{113, 11}, 500.0}, {{137, 22}, 1200.0},
};

double needle_value(ELEMENT_NEEDLE*) {
  return kit::clamp_in_place(state.turn_needle_value, -needle_limit, needle_limit);
}
double ball_x(ELEMENT_SLIDER*) { return state.turn_ball_x; }
double ball_y(ELEMENT_SLIDER*) { return state.turn_ball_y; }

constexpr kit::Slider ball(uint32_t bitmap, uint32_t flags) {
  return kit::Slider{
      .bitmap = bitmap, .at = {80, 122}, .flags = flags, .x = ball_x, .scale_x = 0.3, .y = ball_y, .scale_y = -0.05};
}

constexpr kit::Needle needle(uint32_t bitmap, uint32_t flags) {
  return kit::Needle{
      .bitmap = bitmap, .at = {90, 154}, .flags = flags, .value = needle_value, .pivot = {-10, 5}, .calibration = dial};
}

constinit kit::Chain chain{
    kit::StaticImage{.bitmap = 9088, .at = {0, 0}, .flags = part},    ball(9248, part),
    kit::Icon{.bitmap = 9216, .at = {78, 116}, .flags = part},        needle(9232, part),
    kit::Icon{.bitmap = 9264, .at = {0, 0}, .flags = night_image},    ball(9312, night_image),
    kit::Icon{.bitmap = 9280, .at = {78, 116}, .flags = night_image}, needle(9296, night_image),
};

// 1. The needle.
void turn_needle() {
  const AircraftState& s = aircraft_state;
  double& n = state.turn_needle_value;
  if (kit::on(s.ac_phase_a_powered) && kit::on(s.ac_phase_c_powered))
    n = services::token(token_turn);
  else if (n > needle_return_per_frame)
    n -= needle_return_per_frame;
  else if (n < -needle_return_per_frame)
    n += needle_return_per_frame;
  else
    n = 0.0;
}

// 2. The ball.
void turn_ball() {
  const double deflection = services::token(token_ball);
  state.turn_ball_x = deflection;
  state.turn_ball_y = deflection * deflection / ball_arc;
}

void frame() {
  turn_needle();
  turn_ball();
  // 3. The night face, ball, tube and needle.
  const bool at_night = instruments::night();
  for (size_t d : {4, 5, 6, 7}) chain.set_shown(d, at_night);
}

constinit auto boxes = kit::boxes(nullptr);

}  // namespace

constinit GAUGEHDR gauge_header_turn_vx = kit::header(GaugeId::turn_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
