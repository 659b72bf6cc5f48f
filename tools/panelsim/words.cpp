/*
 * Turns scenario text into words and values, and values back into text. A line passes first
 * through command_text, which drops the comment, and then through split_words, which resolves
 * quotes and escapes; both must agree on where a quoted string ends. Words that should be numbers
 * go through parse_number, which strips the sign and hands the rest to the hexadecimal or decimal
 * parser. Malformed quotes throw ScriptError, whereas a word that is no number or operator gives
 * nullopt and leaves the message to the caller.
 */
#include "tools/panelsim/words.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace panelsim {

namespace {

// '\r' is included so that files with CRLF line ends work; '\n' is not, because run_scenario
// splits on it beforehand.
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view trim(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Takes the digits after "0x". All of them must be consumed, and a value over 64 bits is rejected.
// Above 2^53 the conversion to double may round.
std::optional<double> parse_hex(std::string_view digits) {
  uint64_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
  if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
  return static_cast<double>(value);
}

std::optional<double> parse_decimal(std::string_view text) {
  // from_chars would also take "inf", "nan" and a second sign; a number starts with a digit.
  if (text.empty() || !(is_digit(text.front()) || text.front() == '.')) return std::nullopt;
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Requiring `end` at the end of the text rejects "12abc", which from_chars alone would read as
  // 12.
  if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

// Tracks quotes only to find a '#' outside them: `print "a#b" # note` gives `print "a#b"`. An
// unclosed quote passes through here and is reported by split_words.
std::string_view command_text(std::string_view line) {
  bool in_quotes = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (in_quotes && c == '\\' && i + 1 < line.size()) {
      ++i;  // the escaped character cannot close the quote
    } else if (c == '"') {
      in_quotes = !in_quotes;
    } else if (c == '#' && !in_quotes) {
      return trim(line.substr(0, i));
    }
  }
  return trim(line);
}

std::vector<Word> split_words(std::string_view command) {
  std::vector<Word> words;
  size_t i = 0;
  while (i < command.size()) {
    if (is_blank(command[i])) {
      ++i;
      continue;
    }
    Word word;
    if (command[i] == '"') {
      // The flag keeps `""` distinguishable: it yields a word with empty text, which an unquoted
      // word can never have.
      word.quoted = true;
      ++i;
      bool closed = false;
      while (i < command.size() && !closed) {
        const char c = command[i++];
        if (c == '\\' && i < command.size() && (command[i] == '"' || command[i] == '\\')) {
          word.text += command[i++];
        } else if (c == '"') {
          closed = true;
        } else {
          word.text += c;
        }
      }
      if (!closed) throw ScriptError("unterminated quoted string");
      // Without this check, `"a"b` would silently become two words.
      if (i < command.size() && !is_blank(command[i])) throw ScriptError("a blank must follow a closing quote");
    } else {
      while (i < command.size() && !is_blank(command[i])) {
        if (command[i] == '"') throw ScriptError("a quote inside the word '" + word.text + "...'");
        word.text += command[i++];
      }
    }
    words.push_back(std::move(word));
  }
  return words;
}

std::optional<double> parse_number(std::string_view word) {
  bool negative = false;
  if (!word.empty() && (word.front() == '-' || word.front() == '+')) {
    negative = word.front() == '-';
    word.remove_prefix(1);
  }
  // A bare "0x" is too short to count as hexadecimal; the decimal parser then stops at the 'x' and
  // rejects it. With the sign already removed, "-0x10" gives -16, while "--5" fails on its second
  // sign.
  const bool hex = word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X');
  const std::optional<double> value = hex ? parse_hex(word.substr(2)) : parse_decimal(word);
  if (!value) return std::nullopt;
  return negative ? -*value : *value;
}

// Works through the double, so "1e3" gives 1000 and "0x10" gives 16, while "2.5" is rejected. The
// bounds are compared as doubles too, which is exact for magnitudes up to 2^53.
std::optional<int64_t> parse_integer(std::string_view word, int64_t low, int64_t high) {
  const std::optional<double> value = parse_number(word);
  if (!value || std::trunc(*value) != *value) return std::nullopt;
  if (*value < static_cast<double>(low) || *value > static_cast<double>(high)) return std::nullopt;
  return static_cast<int64_t>(*value);
}

std::optional<Operator> parse_operator(std::string_view word) {
  if (word == "==") return Operator::equal;
  if (word == "!=") return Operator::not_equal;
  if (word == "<") return Operator::less;
  if (word == "<=") return Operator::less_equal;
  if (word == ">") return Operator::greater;
  if (word == ">=") return Operator::greater_equal;
  if (word == "~=") return Operator::near;
  return std::nullopt;
}

bool holds(double actual, Operator op, double expected) {
  switch (op) {
    case Operator::equal: return actual == expected;
    case Operator::not_equal: return actual != expected;
    case Operator::less: return actual < expected;
    case Operator::less_equal: return actual <= expected;
    case Operator::greater: return actual > expected;
    case Operator::greater_equal: return actual >= expected;
    // The tolerance scales with `expected` alone and never drops below 1e-6: for 2000 it is 0.002,
    // for 0.5 it is 0.000001. A NaN on either side fails this test and every other operator except
    // `!=`.
    case Operator::near: return std::fabs(actual - expected) <= 1e-6 * std::max(1.0, std::fabs(expected));
  }
  return false;
}

std::string format_number(double value) {
  if (value == 0.0) value = 0.0;  // no "-0"
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  // to_chars writes no terminating zero, so the length comes from `ptr`. The shortest form of a
  // double needs at most 24 characters, which fits the buffer.
  return std::string(buffer, result.ptr);
}

std::string format_hex(uint32_t value) {
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, 16);
  std::string digits(buffer, result.ptr);
  // to_chars produces lower-case letters, so they are raised here. There is no padding: 0 gives
  // "0x0".
  std::transform(digits.begin(), digits.end(), digits.begin(),
                 [](char c) { return c >= 'a' && c <= 'f' ? static_cast<char>(c - 'a' + 'A') : c; });
  return "0x" + digits;
}

// Mirrors the escapes of split_words: a"b becomes "a\"b", which splits back into the original
// text.
std::string quote(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

}  // namespace panelsim
