// Typed calls into the host's panel services. Every call goes through the table whose address
// the host wrote into ImportTable before it created the first gauge. The module checks no host
// result: a failed call simply has no effect.
#pragma once

#include <cstdint>

#include "platform/panel.h"

extern "C" IMPORT_TABLE ImportTable;

namespace tarnopel::services {

inline PANELS& panels() { return *static_cast<PANELS*>(ImportTable.panels.pointer); }

// Refreshes a token variable in place.
inline void lookup(MODULE_VAR& var) { panels().lookup_var(&var); }

// The token's current value as a double (boolean tokens reported as integers convert to 0.0/1.0).
inline double token(uint32_t id) {
  MODULE_VAR var{id, MODULE_VAR_NONE, {0.0}};
  lookup(var);
  return var.var_type == MODULE_VAR_INT32 ? static_cast<double>(var.var_value.d) : var.var_value.n;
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
  return p.get_named_variable_value(p.register_named_variable(name));
}

inline void named_set(const char* name, double value) {
  PANELS& p = panels();
  p.set_named_variable_value(p.register_named_variable(name), value);
}

// The double result of a host calculator expression.
inline double calculator(const char* expression) {
  double result = 0.0;
  panels().execute_calculator_code(expression, &result, nullptr, nullptr);
  return result;
}

}  // namespace tarnopel::services
