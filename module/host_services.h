// Typed calls into the host's panel services. Every call goes through the table whose address
// the host wrote into ImportTable before it created the first gauge. The module checks no host
// result: a failed call simply has no effect.
//
// What the host reports is taken as a reading of an instrument: a value that is not a number
// reads 0, and one beyond +-reading_limit (an infinity, a damaged variable) holds at the limit.
// No instrument of the cockpit reads anything near that size, and every sum or product of two
// readings stays finite, so a host that reports nonsense cannot put an infinity or a
// not-a-number into the aircraft state, nor a value into an integer field that does not fit.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/panel.h"

extern "C" IMPORT_TABLE ImportTable;

namespace tarnopel::services {

inline PANELS& panels() { return *static_cast<PANELS*>(ImportTable.panels.pointer); }

inline constexpr double reading_limit = 1e12;

// A value the host reported, as the module takes it.
constexpr double reading(double value) {
  if (value != value) return 0.0;
  return std::clamp(value, -reading_limit, reading_limit);
}

// Refreshes a token variable in place.
inline void lookup(MODULE_VAR& var) { panels().lookup_var(&var); }

// A looked-up token variable's value as a reading (boolean tokens reported as integers convert
// to 0.0/1.0).
inline double value(const MODULE_VAR& var) {
  return var.var_type == MODULE_VAR_INT32 ? static_cast<double>(var.var_value.d) : reading(var.var_value.n);
}

// The token's current value as a reading.
inline double token(uint32_t id) {
  MODULE_VAR var{id, MODULE_VAR_NONE, {0.0}};
  lookup(var);
  return value(var);
}

// A token the host reports as a 32-bit integer, as the integer.
inline int32_t token_int(uint32_t id) {
  MODULE_VAR var{id, MODULE_VAR_NONE, {0.0}};
  lookup(var);
  if (var.var_type == MODULE_VAR_INT32) return var.var_value.d;
  const double n = var.var_value.n;
  if (!(n > -2147483648.0)) return n != n ? 0 : INT32_MIN;  // NaN reads as 0
  if (n >= 2147483647.0) return INT32_MAX;
  return static_cast<int32_t>(n);
}

inline void key_event(uint32_t event_id, uint32_t value = 0) { panels().trigger_key_event(event_id, value); }

inline void panel_window_toggle(uint32_t panel_ident) { panels().panel_window_toggle(panel_ident); }

// Named variables shared with the aircraft's other modules. The name is registered again
// before every read and write, as the other modules expect.
inline double named_get(const char* name) {
  PANELS& p = panels();
  return reading(p.get_named_variable_value(p.register_named_variable(name)));
}

inline void named_set(const char* name, double value) {
  PANELS& p = panels();
  p.set_named_variable_value(p.register_named_variable(name), value);
}

// The double result of a host calculator expression.
inline double calculator(const char* expression) {
  double result = 0.0;
  panels().execute_calculator_code(expression, &result, nullptr, nullptr);
  return reading(result);
}

}  // namespace tarnopel::services
