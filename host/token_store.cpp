/*
 * Keeps token values in an array indexed by table position, and in a map for ids whose looked-up
 * position is negative. Integer tokens are converted on writing, so reads need no rounding.
 * Callers may cache pointers into the array; a changed layout number tells them to fetch new ones.
 */
#include "host/token_store.h"

#include <atomic>
#include <cstdint>

namespace host {

namespace {

// Every store, and every assignment to one, gets a layout of its own.
std::atomic<uint64_t> next_layout{1};
// Relaxed order is enough: only uniqueness matters.
uint64_t new_layout() { return next_layout.fetch_add(1, std::memory_order_relaxed); }

}  // namespace

TokenStore::TokenStore() : table_values_(token_table().size(), 0.0), layout_(new_layout()) {}

TokenStore::TokenStore(const TokenStore& other)
    : table_values_(other.table_values_), unlisted_(other.unlisted_), layout_(new_layout()) {}

TokenStore& TokenStore::operator=(const TokenStore& other) {
  table_values_ = other.table_values_;
  unlisted_ = other.unlisted_;
  layout_ = new_layout();
  return *this;
}

double* TokenStore::slot(uint32_t id) {
  const int position = token_position(id);
  // Integer tokens get no pointer, since a write through it would skip the truncation in set().
  if (position < 0 || token_table()[static_cast<size_t>(position)].kind != TokenKind::Float64) return nullptr;
  return &table_values_[static_cast<size_t>(position)];
}

double TokenStore::get_unlisted(uint32_t id) const {
  const auto it = unlisted_.find(id);
  // Uses find, as operator[] would add the id.
  return it == unlisted_.end() ? 0.0 : it->second;
}

void TokenStore::set(uint32_t id, double value) {
  const int position = token_position(id);
  if (position < 0) {
    unlisted_[id] = value;
    return;
  }
  const auto p = static_cast<size_t>(position);
  // For an Int32 token, -2.7 is stored as -2.0.
  table_values_[p] = token_table()[p].kind == TokenKind::Int32 ? static_cast<double>(as_int32(value)) : value;
}

TokenKind TokenStore::kind(uint32_t id) const {
  const int position = token_position(id);
  return position < 0 ? TokenKind::Float64 : token_table()[static_cast<size_t>(position)].kind;
}

// Zeroes in place, so slots and layout stay valid and unlisted ids remain in values().
void TokenStore::reset() {
  for (double& value : table_values_) value = 0.0;
  for (auto& [id, value] : unlisted_) value = 0.0;
}

std::map<uint32_t, double> TokenStore::values() const {
  std::map<uint32_t, double> out(unlisted_.begin(), unlisted_.end());
  for (size_t i = 0; i < table_values_.size(); ++i) out[token_table()[i].id] = table_values_[i];
  return out;
}

}  // namespace host
