#include "host/token_store.h"

#include <atomic>
#include <cmath>
#include <cstdint>

namespace host {

namespace {

// What a host integer token holds for a value: truncated toward zero, saturated at the range.
double as_int32(double value) {
  if (std::isnan(value)) return 0.0;
  if (value <= static_cast<double>(INT32_MIN)) return static_cast<double>(INT32_MIN);
  if (value >= static_cast<double>(INT32_MAX)) return static_cast<double>(INT32_MAX);
  return std::trunc(value);
}

// Every store, and every assignment to one, gets a layout of its own.
std::atomic<uint64_t> next_layout{1};
uint64_t new_layout() { return next_layout.fetch_add(1, std::memory_order_relaxed); }

}  // namespace

TokenStore::TokenStore() : layout_(new_layout()) {
  values_.reserve(token_table().size() * 2);
  for (const TokenInfo& info : token_table()) values_.emplace(info.id, 0.0);
}

TokenStore::TokenStore(const TokenStore& other) : values_(other.values_), layout_(new_layout()) {}

TokenStore& TokenStore::operator=(const TokenStore& other) {
  values_ = other.values_;
  layout_ = new_layout();
  return *this;
}

double* TokenStore::slot(uint32_t id) {
  if (kind(id) != TokenKind::Float64) return nullptr;
  const auto it = values_.find(id);
  return it == values_.end() || find_token(id) == nullptr ? nullptr : &it->second;
}

double TokenStore::get(uint32_t id) const {
  const auto it = values_.find(id);
  return it == values_.end() ? 0.0 : it->second;
}

void TokenStore::set(uint32_t id, double value) {
  values_[id] = kind(id) == TokenKind::Int32 ? as_int32(value) : value;
}

TokenKind TokenStore::kind(uint32_t id) const {
  const TokenInfo* info = find_token(id);
  return info == nullptr ? TokenKind::Float64 : info->kind;
}

void TokenStore::reset() {
  for (auto& [id, value] : values_) value = 0.0;
}

void TokenStore::fill(MODULE_VAR& var) const {
  const double value = get(var.id);
  if (kind(var.id) == TokenKind::Int32) {
    var.var_type = MODULE_VAR_INT32;
    var.var_value.d = static_cast<int32_t>(as_int32(value));
  } else {
    var.var_type = MODULE_VAR_FLOAT64;
    var.var_value.n = value;
  }
}

}  // namespace host
