// The scenario runner and the listings of panelsim, as a library for the command and the tests.
//
// A scenario is a text file of commands (set, click, frames, expect, print, ...) that drives the
// module through the stand-in host. Every file runs in a host of its own, so it starts from the
// module's load-time state. Failed checks and script errors are printed as
//
//   FILE:LINE: expect state bus_pp11_powered == 1: got 0
//   FILE:LINE: error: unknown gauge 'elec_mas_sw'
//
// and the run ends with `N passed, M failed`.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace host {
class Host;
class WavRecorder;
}  // namespace host

namespace panelsim {

class FlightRecorder;

struct RunOptions {
  std::filesystem::path module;  // the module file each scenario loads
  bool verbose = false;          // echo each command as `FILE:LINE: command` before it runs
  // --wav: run_scenarios records the mix of the whole run, every file in turn, into this WAV
  // file (44100 Hz stereo 16-bit); empty: no recording.
  std::filesystem::path wav;
  // --digest: after each file, print `FILE: digest HEX`, a hash of every state variable of the
  // module and every host token as the file left them; two runs of one file print the same.
  bool digest = false;
  // The recorder each file's host records into (run_scenarios sets it while it records).
  host::WavRecorder* recorder = nullptr;
  // --record: run_scenarios records the values named in record_values (state variables, token
  // ids) into this CSV file, a row every record_every frames of the whole run, every file in turn
  // (recorder.h); empty: no recording.
  std::filesystem::path record;
  std::vector<std::string> record_values;
  int record_every = 1;
  // The flight recorder each file's host records into (run_scenarios sets it while it records).
  FlightRecorder* flight_recorder = nullptr;
  // --out: the folder that snapshot files are relative to; empty: the working directory.
  std::filesystem::path out;
  // panelsim render: after each file's last line, a PNG of every open window goes into `out`,
  // named after the file and the window (FILE_main.png, FILE_10080.png).
  bool render = false;
};

// What a run came to: expect lines that held or failed, and script errors.
struct Tally {
  int passed = 0;
  int failed = 0;
  int errors = 0;
  bool module_failed = false;  // the module could not be loaded: nothing more can run

  Tally& operator+=(const Tally& other);
};

// 0 when nothing failed and no error occurred, 1 when an expect failed, 2 on any error.
int exit_status(const Tally& tally);

// Runs the scenario `text` in a fresh host. `file` names it in messages and is the base of the
// relative paths it uses (`panel FILE`).
Tally run_scenario(std::string_view text, const std::filesystem::path& file, const RunOptions& options,
                   std::ostream& out);
// Reads and runs one scenario file.
Tally run_scenario_file(const std::filesystem::path& file, const RunOptions& options, std::ostream& out);

// Runs every file given, a directory standing for its *.scn files sorted by name, prints the
// closing `N passed, M failed` line and returns the exit status. With options.wav, the sound of
// the whole run goes to that file; a file that cannot be created or written is an error. With
// options.record, the values named are recorded into that CSV file; a name that is neither a
// state variable nor a token the host publishes is an error before any file runs. With
// options.render, two files of the same name would write the same pictures: the second is an
// error.
int run_scenarios(const std::vector<std::filesystem::path>& files_or_dirs, const RunOptions& options,
                  std::ostream& out);

// The hash --digest prints: FNV-1a over every field's owner, name and value and every token's
// id and value, as their bytes.
uint64_t state_digest(const host::Host& host);

// The gauge table: index, short name, default width in millimetres. Returns 0, or 2 (with a
// message on `err`) when the module cannot be loaded.
int list_gauges(const std::filesystem::path& module, std::ostream& out, std::ostream& err);
// Every state variable of the module's field table: name (GAUGE.NAME for a gauge's private
// variable), type and value at load.
int list_fields(const std::filesystem::path& module, std::ostream& out, std::ostream& err);

}  // namespace panelsim
