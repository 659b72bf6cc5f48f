// libFuzzer target of panelsim's scenario reader: a line into its command text and words, each
// word as a number, an integer and an operator, as the commands read them. Nothing may crash or
// read out of range, a number that reads back must print as text that reads back as itself, and
// a quoted word must quote back to a word that splits into itself.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tools/panelsim/words.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    const std::string_view command = panelsim::command_text(line);
    try {
      for (const panelsim::Word& word : panelsim::split_words(command)) {
        if (const auto n = panelsim::parse_number(word.text)) {
          const auto again = panelsim::parse_number(panelsim::format_number(*n));
          if (!again || *again != *n) std::abort();
        }
        (void)panelsim::parse_integer(word.text, INT32_MIN, UINT32_MAX);
        (void)panelsim::parse_operator(word.text);
        const std::string quoted = panelsim::quote(word.text);
        const auto back = panelsim::split_words(quoted);
        if (back.size() != 1 || back[0].text != word.text) std::abort();
      }
    } catch (const panelsim::ScriptError&) {
      // a malformed quote: the scenario's error, reported with its line
    }
    if (end == text.size()) break;
  }
  return 0;
}
