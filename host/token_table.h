#pragma once
#include <cstdint>
#include <span>
namespace host {
enum class TokenKind : uint8_t { Float64, Int32 };
struct TokenInfo {
  uint32_t id;
  const char* name;
  const char* unit;
  TokenKind kind;
};
// Every token variable the module reads or the host model writes, sorted by id.
std::span<const TokenInfo> token_table();
// nullptr for an id that is not in the table.
const TokenInfo* find_token(uint32_t id);
}  // namespace host
