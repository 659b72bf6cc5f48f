// The state of the failures and easy-start panel (failures_vx). The panel's gauge runs it and
// names it in the field table; toggle_pan_fail also starts the easy start through it once
// after loading.
//
// Each line of the panel is an item: 0 off, 2 selected (ON pressed, waiting for VALID), 1
// active. The item of the engine 1 failure lives in the shared record, where the engine 1 fire
// lamp reads it. The six timed failures keep the minutes and, for the engines, the airspeed
// the crew set, the minutes still shown and the host time (whole seconds) of their VALID.
#pragma once

#include <cstdint>

#include "module/kit.h"

// clang-format off
#define FAILURES_PANEL_STATE(X) \
  X(uint8_t, fail_sel_easy_start, 0) \
  X(uint8_t, fail_sel_cold_start, 0) \
  X(uint8_t, fail_sel_engine_1_fire, 0) \
  X(uint8_t, fail_sel_engine_2_fail, 0) \
  X(uint8_t, fail_sel_engines_autostart, 0) \
  X(uint8_t, fail_sel_gen_1_fail, 0) \
  X(uint8_t, fail_sel_gen_2_fail, 0) \
  X(uint8_t, fail_sel_elec_auto, 0) \
  X(uint8_t, fail_sel_green_circuit_fail, 0) \
  X(uint8_t, fail_sel_hyd_air_auto, 0) \
  X(uint8_t, fail_sel_typical_events_1, 0) \
  X(uint8_t, fail_sel_typical_events_2, 0) \
  X(uint8_t, fail_sel_random, 0) \
  X(uint8_t, fail_sel_cancel_all, 0) \
  X(uint8_t, fail_engine_1_fail_minutes, 0) \
  X(uint8_t, fail_engine_1_fail_knots, 0) \
  X(uint8_t, fail_engine_1_fail_shown, 0) \
  X(uint16_t, fail_engine_1_fail_valid_s, 0) \
  X(uint8_t, fail_engine_1_fire_minutes, 0) \
  X(uint8_t, fail_engine_1_fire_knots, 0) \
  X(uint8_t, fail_engine_1_fire_shown, 0) \
  X(uint16_t, fail_engine_1_fire_valid_s, 0) \
  X(uint8_t, fail_engine_2_fail_minutes, 0) \
  X(uint8_t, fail_engine_2_fail_knots, 0) \
  X(uint8_t, fail_engine_2_fail_shown, 0) \
  X(uint16_t, fail_engine_2_fail_valid_s, 0) \
  X(uint8_t, fail_gen_1_fail_minutes, 0) \
  X(uint8_t, fail_gen_1_fail_shown, 0) \
  X(uint16_t, fail_gen_1_fail_valid_s, 0) \
  X(uint8_t, fail_gen_2_fail_minutes, 0) \
  X(uint8_t, fail_gen_2_fail_shown, 0) \
  X(uint16_t, fail_gen_2_fail_valid_s, 0) \
  X(uint8_t, fail_green_circuit_fail_minutes, 0) \
  X(uint8_t, fail_green_circuit_fail_shown, 0) \
  X(uint16_t, fail_green_circuit_fail_valid_s, 0) \
  X(uint8_t, fail_valid_pending, 0) /* 2 while a selection waits for VALID (its lamp lit) */ \
  X(uint8_t, fail_item_sum, 0) /* the item states added up, each frame */ \
  X(uint8_t, fail_item_snapshot, 0) /* the sum as VALID left it; a sum above it is a new selection */ \
  X(uint8_t, fail_random_choice, 0) /* the random failure drawn last: 1..9, 0 none yet */ \
  X(uint32_t, fail_random_next_s, 1080) /* host time, whole seconds, of the next random draw */ \
  X(uint32_t, failures_random_seed, 0x2545f491) /* state of the random failures' generator */ \
  X(uint8_t, fail_events_2_latch, 0) /* the typical events 2 fire has been started */
// clang-format on

namespace tarnopel::warnings {

TARNOPEL_INSTRUMENT_STATE(FailuresPanel, failures_panel, FAILURES_PANEL_STATE)

}  // namespace tarnopel::warnings
