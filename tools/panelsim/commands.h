// The commands of the scenario language: one table row per form of a command, with the words
// that name it, the operands it takes and the function that runs it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <span>
#include <string_view>

#include "host/host.h"
#include "host/renderer.h"
#include "tools/panelsim/scenario.h"
#include "tools/panelsim/words.h"

namespace panelsim {

// What the commands of one scenario file work on.
struct Session {
  host::Host& host;
  const std::filesystem::path& file;  // the scenario file: messages and relative paths
  std::ostream& out;
  Tally& tally;
  int line = 0;                                   // the line being run
  std::string_view command;                       // its command as written, without the comment
  std::filesystem::path out_dir = {};             // --out: where snapshots go; empty: the working directory
  std::unique_ptr<host::Renderer> renderer = {};  // made by the first snapshot, kept for the file
  FlightRecorder* flight_recorder = nullptr;      // --record: room is made in it before frames run

  host::Renderer& renderer_for_host();

  // Counts the outcome of an expect line; a check that does not hold prints
  // `FILE:LINE: COMMAND: got GOT`.
  void check(bool holds, std::string_view got);
};

// When a command may run.
enum class Phase : uint8_t {
  setup,  // only before the placed gauges are created (panel)
  any,    // at any time, and it does not create the gauges (host model)
  run,    // the placed gauges are created first if that has not happened yet
};

using Handler = void (*)(Session& session, std::span<const Word> operands);

struct Command {
  std::string_view name;      // the command's words: "click", "expect key"
  std::string_view operands;  // one word per operand: literals in lower case, placeholders in upper
  Phase phase;
  Handler handler;  // nullptr: a command of the language that this host does not offer yet
};

std::span<const Command> command_table();

// Where a snapshot named FILE goes: FILE itself when it is absolute or there is no --out
// directory, else FILE inside it.
std::filesystem::path snapshot_path(const std::filesystem::path& out_dir, const std::filesystem::path& file);
// Writes the image as a PNG file, making its folder if missing. Throws host::RenderError.
void write_snapshot(const host::Image& image, const std::filesystem::path& path);

// Finds the row for the words of one line, checks the count of operands and runs it. Throws
// ScriptError for mistakes of the script and passes on what the host throws.
void run_command(Session& session, std::span<const Word> words);

}  // namespace panelsim
