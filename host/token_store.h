// The host's token variables: what lookup_var reports to the module.
#pragma once

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "host/token_table.h"
#include "platform/panel.h"

namespace host {

class TokenStore {
 public:
  TokenStore();  // every token of the table, at 0.0
  TokenStore(const TokenStore& other);
  TokenStore& operator=(const TokenStore& other);

  double get(uint32_t id) const {
    const int position = token_position(id);
    return position >= 0 ? table_values_[static_cast<size_t>(position)] : get_unlisted(id);
  }
  // Tokens that the host reports as 32-bit integers take the value truncated toward zero
  // (saturated at the integer's range).
  void set(uint32_t id, double value);
  TokenKind kind(uint32_t id) const;
  void reset();  // every token back to 0.0

  // Fills the module's record: its value and whether it is a double or an integer.
  void fill(MODULE_VAR& var) const {
    const int position = token_position(var.id);
    if (position < 0) {
      var.var_type = MODULE_VAR_FLOAT64;
      var.var_value.n = get_unlisted(var.id);
    } else if (table_[position].kind == TokenKind::Int32) {
      var.var_type = MODULE_VAR_INT32;
      var.var_value.d = as_int32(table_values_[static_cast<size_t>(position)]);
    } else {
      var.var_type = MODULE_VAR_FLOAT64;
      var.var_value.n = table_values_[static_cast<size_t>(position)];
    }
  }

  // What a host integer token holds for a value: truncated toward zero, saturated at the range;
  // not a number reads as 0.
  static int32_t as_int32(double value) {
    if (!(value == value)) return 0;
    if (value <= -2147483648.0) return INT32_MIN;
    if (value >= 2147483647.0) return INT32_MAX;
    return static_cast<int32_t>(value);
  }

  // Every token the store holds (the table's and any other id a user has set), by id.
  std::map<uint32_t, double> values() const;

  // Where a double token of the table keeps its value, for a model that reads and writes the
  // same tokens every frame without looking each one up. nullptr for an id the table does not
  // list or a token the host reports as an integer (those take their values through set).
  // A place stays valid while layout() is unchanged: every store has its own layout, and
  // assigning another store to it changes the layout.
  double* slot(uint32_t id);
  uint64_t layout() const { return layout_; }

 private:
  double get_unlisted(uint32_t id) const;

  // The table's tokens by their position in token_table(): one array, looked up by index, so a
  // frame's thousand look-ups cost no hashing. Never resized, so slots stay put.
  std::vector<double> table_values_;
  const TokenInfo* table_ = token_table().data();
  // Ids the table does not list, which only a user sets (a scenario's `set token`).
  std::unordered_map<uint32_t, double> unlisted_;
  uint64_t layout_;
};

}  // namespace host
