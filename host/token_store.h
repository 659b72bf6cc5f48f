// The host's token variables: what lookup_var reports to the module.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "host/token_table.h"
#include "platform/panel.h"

namespace host {

class TokenStore {
 public:
  TokenStore();  // every token of the table, at 0.0
  TokenStore(const TokenStore& other);
  TokenStore& operator=(const TokenStore& other);

  double get(uint32_t id) const;
  // Tokens that the host reports as 32-bit integers take the value truncated toward zero
  // (saturated at the integer's range).
  void set(uint32_t id, double value);
  TokenKind kind(uint32_t id) const;
  void reset();  // every token back to 0.0

  // Fills the module's record: its value and whether it is a double or an integer.
  void fill(MODULE_VAR& var) const;

  const std::unordered_map<uint32_t, double>& values() const { return values_; }

  // Where a double token of the table keeps its value, for a model that reads and writes the
  // same tokens every frame without looking each one up. nullptr for an id the table does not
  // list or a token the host reports as an integer (those take their values through set).
  // A place stays valid while layout() is unchanged: every store has its own layout, and
  // assigning another store to it changes the layout.
  double* slot(uint32_t id);
  uint64_t layout() const { return layout_; }

 private:
  std::unordered_map<uint32_t, double> values_;
  uint64_t layout_;
};

}  // namespace host
