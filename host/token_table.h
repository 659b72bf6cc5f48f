#pragma once
#include <array>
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

// Every id of the table is below this bound, so a token's position is one array look-up.
inline constexpr uint32_t token_id_limit = 0x1100;
// The position of each id below token_id_limit in token_table(), -1 for an id it does not list.
extern const std::array<int16_t, token_id_limit> token_positions;
// The position of the token in token_table(), or -1.
inline int token_position(uint32_t id) { return id < token_id_limit ? token_positions[id] : -1; }
}  // namespace host
