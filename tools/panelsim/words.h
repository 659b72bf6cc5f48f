// The lexical layer of the scenario language: lines into words, words into numbers and
// operators, and values back into the text that scenarios print.
//
//   - `#` starts a comment, outside quotes; blanks (spaces, tabs) separate words;
//   - "a quoted string" is one word; inside it \" is a quote and \\ a backslash;
//   - numbers are decimal (12, -3.5, 1e3) or hexadecimal (0x102C1, any case).
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace panelsim {

// A mistake in a scenario: reported as `FILE:LINE: error: MESSAGE` and the file ends there.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Word {
  std::string text;     // without its quotes, escapes resolved
  bool quoted = false;  // written as "..."
};

// The command of a line as written: the comment and the blanks around it removed.
std::string_view command_text(std::string_view line);
// Splits a command (see command_text) into words. Throws ScriptError on a malformed quote.
std::vector<Word> split_words(std::string_view command);

// A decimal or hexadecimal number; nullopt when the word is not one (or not finite).
std::optional<double> parse_number(std::string_view word);
// A number that is a whole value within [low, high].
std::optional<int64_t> parse_integer(std::string_view word, int64_t low, int64_t high);

enum class Operator : uint8_t { equal, not_equal, less, less_equal, greater, greater_equal, near };

std::optional<Operator> parse_operator(std::string_view word);
// Whether `actual OP expected` holds; `~=` holds when |a - b| <= 1e-6 * max(1, |b|).
bool holds(double actual, Operator op, double expected);

// The shortest text that reads back as the same double: 1 -> "1", 0.1 -> "0.1".
std::string format_number(double value);
// "0x102C1": upper-case hexadecimal digits.
std::string format_hex(uint32_t value);
// "text" in quotes, with " and \ escaped so that the result reads back as one word.
std::string quote(std::string_view text);

}  // namespace panelsim
