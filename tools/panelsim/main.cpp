// panelsim: the command-line front of the stand-in host.
//
//   panelsim run FILE|DIR ... [--module PATH] [--verbose] [--wav FILE] [--out DIR] [--digest]
//                [--record FILE.csv --value NAME[,NAME...] ... [--record-every N]]
//                                                           run scenario files (--wav: the sound
//                                                           of the whole run into a WAV file;
//                                                           --out: where snapshots go; --record:
//                                                           the values named, frame by frame,
//                                                           into a CSV file)
//   panelsim render FILE|DIR ... --out DIR [--module PATH] [--verbose]
//                                                           run them and draw every open window
//                                                           after each file: DIR/FILE_WINDOW.png
//   panelsim plot FILE.csv --out FILE.png [--panel "TITLE:COLUMN[,COLUMN...][:UNIT]" ...]
//                [--width W] [--height H] [--title TEXT]    draw a recording against time
//   panelsim gauges [--module PATH]                         list the gauge table
//   panelsim fields [--module PATH]                         list the module's state variables
//   panelsim elements [--json|--ids] [--module PATH]        list every element of every gauge
//                                                           (--ids: each bitmap id once)
//   panelsim serve [--panel FILE] [--port N] [--address A] [--start load|cold|easy] [--module PATH]
//                                                           fly the cockpit in a browser, in real
//                                                           time, until Ctrl-C
//
// Exit status: 0 success, 1 an expect failed, 2 a script error, a load failure or bad usage.

#include <CLI/CLI.hpp>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "tools/panelsim/elements.h"
#include "tools/panelsim/plot.h"
#include "tools/panelsim/scenario.h"
#include "tools/panelsim/serve.h"

namespace {

// Turns the command line into one call of a panelsim function and passes its result on as the exit
// status. run_command_line declares the subcommands with CLI11, binding their options to local
// variables, parses, and then tests which subcommand was given. Plotting is dispatched first
// because it needs no module; the rest share one resolved module path, and run and render meet in
// the same final call. Rejected arguments and exceptions that reach main both end in the status
// below.
constexpr int usage_error = 2;

// The module built beside this executable.
std::filesystem::path default_module() {
  // The error_code overload reports failure without throwing. If the link cannot be read, the bare
  // file name is returned and is then looked up relative to the working directory.
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return "tarnopel.gau";
  return self.parent_path() / "tarnopel.gau";
}

// The option writes into the caller's string by reference, so that string has to live until
// parsing is over. It stays empty when --module is not given, which run_command_line takes as a
// request for default_module.
void add_module_option(CLI::App& command, std::string& module) {
  command.add_option("--module", module, "the module file (default: the tarnopel.gau built beside panelsim)");
}

int run_command_line(int argc, char** argv) {
  CLI::App app{"panelsim: the tarnopel.gau cockpit in the stand-in host"};
  // Exactly one subcommand is required, so after a successful parse one of the tests further down
  // holds, or the command is run or render.
  app.require_subcommand(1);

  // These are bound by more than one subcommand. They cannot clash, because a single subcommand is
  // parsed per call. Like the other bound variables they must outlive app.parse, which fills them.
  std::vector<std::string> inputs;
  std::string module;
  bool verbose = false;
  std::string wav;
  std::string out;

  CLI::App* run = app.add_subcommand("run", "run scenario files (a DIR: every *.scn in it, sorted by name)");
  run->add_option("FILE|DIR", inputs, "scenario files or directories")->required();
  add_module_option(*run, module);
  run->add_flag("--verbose", verbose, "echo each command as it runs");
  bool digest = false;
  run->add_flag("--digest", digest, "after each file, print a hash of the module's state and the host's tokens");
  run->add_option("--wav", wav,
                  "write the sound of the whole run (every file in turn) to FILE: 44100 Hz stereo 16-bit");
  run->add_option("--out", out, "the folder that snapshot files are relative to (default: the working directory)");
  std::string record;
  std::vector<std::string> record_values;
  int record_every = 1;
  CLI::Option* record_option =
      run->add_option("--record", record,
                      "record the values named by --value into FILE.csv at the end of each frame of the whole run "
                      "(every file in turn): a header line frame,time_s,NAME...; a line '# file N: PATH' before "
                      "each file's rows");
  // With extra arguments off, --value takes one word at a time, so in "--value 0x4a,0x3d a.scn"
  // the comma splits two values and a.scn remains an input file. Otherwise the option would
  // swallow the files after it.
  CLI::Option* value_option =
      run->add_option("--value", record_values,
                      "a value to record: a state variable (bare or GAUGE.NAME) or a token the host publishes, by "
                      "its id (0x3d); repeat the option or list several with commas: --value 0x4a,0x3d")
          ->allow_extra_args(false)
          ->delimiter(',')
          ->needs(record_option);
  // Together with the needs() above this ties the two options both ways: --record without a
  // --value is refused, as is --value without --record.
  record_option->needs(value_option);
  run->add_option("--record-every", record_every, "a row every N frames of the run (default 1: every frame)")
      ->check(CLI::Range(1, 1000000))
      ->needs(record_option);

  CLI::App* render = app.add_subcommand(
      "render", "run scenario files and draw every open window after each one, as DIR/FILE_WINDOW.png");
  render->add_option("FILE|DIR", inputs, "scenario files or directories")->required();
  // The same variable as run's --out, but required here, since the pictures need a folder to go
  // to.
  render->add_option("--out", out, "the folder the pictures go to (and snapshot files are relative to)")->required();
  add_module_option(*render, module);
  render->add_flag("--verbose", verbose, "echo each command as it runs");

  CLI::App* plot = app.add_subcommand(
      "plot", "draw a CSV file of panelsim run --record against time: stacked panels with their axes and legends");
  panelsim::PlotOptions plot_options;
  std::string plot_csv;
  std::string plot_out;
  std::string plot_title;
  plot->add_option("FILE.csv", plot_csv, "the recording")->required();
  plot->add_option("--out", plot_out, "the PNG file to write (its folder is made)")->required();
  // One word per --panel, for the same reason as --value. Commas are not split here, because they
  // belong to the column list inside the specification.
  plot->add_option("--panel", plot_options.panels,
                   "a panel, top to bottom in the order given: \"TITLE:COLUMN[,COLUMN...][:UNIT]\" (default: one "
                   "panel per column, columns whose names differ only in their digits together)")
      ->allow_extra_args(false);
  plot->add_option("--width", plot_options.width, "the picture's width in pixels (default 1200)")
      ->check(CLI::Range(200, 8000));
  plot->add_option("--height", plot_options.height, "the picture's height in pixels (default: 190 a panel)")
      ->check(CLI::Range(100, 8000));
  // The option itself is kept so that the code after parsing can tell an empty title from none
  // given: an empty one draws no title, while a missing one falls back on the recording's file
  // name without its extension.
  CLI::Option* title_option =
      plot->add_option("--title", plot_title, "the title above the panels (default: the file's name; \"\": none)");

  CLI::App* gauges = app.add_subcommand("gauges", "list the gauge table: index, name, width in millimetres");
  add_module_option(*gauges, module);

  CLI::App* fields = app.add_subcommand("fields", "list every state variable: name, type, value at load");
  add_module_option(*fields, module);

  CLI::App* elements = app.add_subcommand(
      "elements", "list every element of every gauge: gauge, path, kind, bitmap id, position, flags, ...");
  add_module_option(*elements, module);
  bool json = false;
  bool ids = false;
  elements->add_flag("--json", json, "one JSON object per gauge with its elements");
  // get_option looks up an option that already exists, so --json has to be added before this line.
  // The exclusion works in both directions.
  elements->add_flag("--ids", ids, "each bitmap id once, ascending, with the first gauge and path naming it")
      ->excludes(elements->get_option("--json"));

  CLI::App* serve = app.add_subcommand(
      "serve", "fly the cockpit in a browser: real time, the panels live, clicks, sounds, the state inspector");
  add_module_option(*serve, module);
  std::string serve_panel;
  serve->add_option("--panel", serve_panel,
                    "the panel configuration (default: examples/panel.cfg of the source tree panelsim was built from)");
  panelsim::ServeOptions serve_options;
  serve->add_option("--port", serve_options.port, "the port to listen on; 0: any free one (printed)")
      ->capture_default_str()
      ->check(CLI::Range(0, 65535));
  serve->add_option("--address", serve_options.address,
                    "the address to listen on (the default is reachable from this machine only)")
      ->capture_default_str();
  std::string start = "load";
  // The list of allowed words guards the unchecked dereference of parse_start_kind below. A word
  // added here must be one that function accepts too.
  serve->add_option("--start", start,
                    "how the cockpit starts: load (the load panel waits for a choice), cold or easy")
      ->capture_default_str()
      ->check(CLI::IsMember({"load", "cold", "easy"}));

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // app.exit prints the help or the error text and returns CLI11's own code. Any nonzero code is
    // folded into the one status documented for bad usage.
    return app.exit(e) == 0 ? 0 : usage_error;  // --help exits 0
  }

  if (*plot) {
    plot_options.csv = plot_csv;
    plot_options.out = plot_out;
    if (*title_option) plot_options.title = plot_title;
    return panelsim::plot_recording(plot_options, std::cout, std::cerr);
  }

  const std::filesystem::path module_path = module.empty() ? default_module() : std::filesystem::path(module);
  if (*serve) {
    serve_options.module = module_path;
    serve_options.panel = serve_panel;
    serve_options.start = *panelsim::parse_start_kind(start);
    return panelsim::serve(serve_options, std::cout, std::cerr);
  }
  if (*gauges) return panelsim::list_gauges(module_path, std::cout, std::cerr);
  if (*fields) return panelsim::list_fields(module_path, std::cout, std::cerr);
  if (*elements) {
    // The two flags exclude each other at parsing, so the order of these tests does not matter;
    // with neither, the listing is text.
    const auto format = json  ? panelsim::ElementFormat::json
                        : ids ? panelsim::ElementFormat::ids
                              : panelsim::ElementFormat::text;
    return panelsim::list_elements(module_path, format, std::cout, std::cerr);
  }

  // Only run and render get this far, as the other subcommands have returned.
  const std::vector<std::filesystem::path> paths(inputs.begin(), inputs.end());
  panelsim::RunOptions options;
  options.module = module_path;
  options.verbose = verbose;
  options.digest = digest;
  options.wav = wav;
  options.out = out;
  options.record = record;
  options.record_values = record_values;
  options.record_every = record_every;
  // This is what sets the two commands apart. Options that render does not declare keep their
  // initial values: no digest, empty wav and record names, no recorded values and a record
  // interval of 1.
  options.render = render->parsed();
  return panelsim::run_scenarios(paths, options, std::cout);
}

}  // namespace

// The last stop for exceptions, such as those thrown while the options are declared or the run is
// set up. Without the catch-all, a thrown object not derived from std::exception would end the
// process through std::terminate instead of giving a defined exit status.
int main(int argc, char** argv) {
  try {
    return run_command_line(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "panelsim: error: " << e.what() << '\n';
  } catch (...) {
    std::cerr << "panelsim: error: unexpected failure\n";
  }
  return usage_error;
}
