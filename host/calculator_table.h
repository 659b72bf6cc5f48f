// The simulator's variables that the gauges read through the calculator rather than as tokens.
// Each stands behind a token of the host's: the calculator answers the expression from the
// token, and `set calc` on the expression sets the token. Any other expression answers what a
// scenario set for it, or 0.
#pragma once

#include <cstdint>
#include <string_view>

namespace host {

struct CalculatorToken {
  std::string_view expression;  // the text the gauges evaluate, exactly
  uint32_t token;
  double scale;  // expression = token x scale
};

// The binding of an expression, or nullptr.
const CalculatorToken* calculator_token(std::string_view expression);

}  // namespace host
