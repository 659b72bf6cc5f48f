// Running scenario files: one fresh host per file, one command per line, a tally over all.

#include "tools/panelsim/scenario.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <system_error>

#include "host/host.h"
#include "tools/panelsim/commands.h"
#include "tools/panelsim/recorder.h"
#include "tools/panelsim/words.h"

namespace panelsim {

namespace {

// Errors that belong to a file as a whole (it cannot be read, the module cannot be loaded)
// carry line 0.
constexpr int whole_file = 0;

void print_error(std::ostream& out, const std::filesystem::path& file, int line, std::string_view message) {
  out << file.string() << ':' << line << ": error: " << message << '\n';
}

// Stands for a failure that hits a file before any of its lines ran: one error, no checks counted.
// Callers add it to the running total or turn it into an exit status.
Tally error_tally() {
  Tally tally;
  tally.errors = 1;
  return tally;
}

// Returns nullopt with `error` filled in on failure. An empty file is no failure: it gives an
// empty string, which then runs as a scenario without commands and adds nothing to the tally.
std::optional<std::string> read_file(const std::filesystem::path& file, std::string& error) {
  // Binary mode leaves any '\r' before a line end in the text; command_text later trims it as a
  // blank.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read the file: " + std::string(std::strerror(errno));
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    error = "cannot read the file";
    return std::nullopt;
  }
  return std::move(text).str();
}

// The scenario files an argument stands for: the file itself, or a directory's *.scn files
// sorted by name. A directory without any is an error: a run over it would prove nothing.
std::vector<std::filesystem::path> scenario_files(const std::filesystem::path& argument, std::string& error) {
  std::error_code code;
  // A path that does not exist also lands here, since is_directory is false for it. It is passed
  // on as if it were a file, and read_file then reports why it cannot be opened.
  if (!std::filesystem::is_directory(argument, code)) return {argument};
  std::vector<std::filesystem::path> files;
  // A failed open or increment sets `code`, which ends the loop just as reaching the end does. The
  // check below tells the two apart, so a half-read directory is never run as if it were complete.
  for (std::filesystem::directory_iterator it(argument, code), end; !code && it != end; it.increment(code)) {
    // The extension is compared exactly, so "a.SCN" is passed over, and so is a subdirectory named
    // "old.scn".
    if (it->path().extension() == ".scn" && !it->is_directory()) files.push_back(it->path());
  }
  if (code) {
    error = "cannot list the directory: " + code.message();
    return {};
  }
  if (files.empty()) error = "no scenario files (*.scn) in this directory";
  // Directory iteration has no defined order, and sorting makes runs repeatable. Names compare as
  // text, not as numbers: "10.scn" comes before "2.scn".
  std::sort(files.begin(), files.end(),
            [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });
  return files;
}

// Runs one line; returns false when a script error ended the file.
bool run_line(Session& session, std::string_view line, const RunOptions& options) {
  const std::string_view command = command_text(line);
  // Blank and comment-only lines succeed without an echo; the caller has already counted them, so
  // later line numbers stay right.
  if (command.empty()) return true;
  if (options.verbose) session.out << session.file.string() << ':' << session.line << ": " << command << '\n';
  session.command = command;
  try {
    // Splitting happens inside the try, so a malformed quote is reported with file and line like
    // an error from the command itself.
    run_command(session, split_words(command));
    return true;
  } catch (const std::exception& e) {  // ScriptError, host::HostError, host::PanelConfigError, ...
    print_error(session.out, session.file, session.line, e.what());
  } catch (...) {
    print_error(session.out, session.file, session.line, "unexpected failure in the host");
  }
  ++session.tally.errors;
  return false;
}

// panelsim render: every open window of the file's host, as it stands after the file's last
// line, into the --out folder. Returns false when a picture could not be made.
bool render_windows(Session& session, const RunOptions& options) {
  const std::string stem = session.file.stem().string();
  try {
    if (!session.host.started()) session.host.start();
    for (const host::WindowState& window : session.host.windows()) {
      if (!window.open) continue;
      const std::filesystem::path path = options.out / (stem + "_" + host::window_name(window.ident) + ".png");
      write_snapshot(session.renderer_for_host().draw_window(window.ident), path);
      session.out << "wrote " << path.string() << '\n';
    }
    return true;
  } catch (const std::exception& e) {
    print_error(session.out, session.file, whole_file, e.what());
  }
  ++session.tally.errors;
  return false;
}

}  // namespace

uint64_t state_digest(const host::Host& host) {
  uint64_t h = 0xcbf29ce484222325ull;
  auto add = [&](const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
  };
  auto add_number = [&](double v) {
    if (v == 0.0) v = 0.0;  // -0 and +0 alike
    add(&v, sizeof v);
  };
  for (const host::Field& f : host.fields()) {
    add(f.owner.data(), f.owner.size() + 1);
    add(f.name.data(), f.name.size() + 1);
    add_number(f.read());
  }
  for (const auto& [id, value] : host.tokens().values()) {
    add(&id, sizeof id);
    add_number(value);
  }
  return h;
}

Tally& Tally::operator+=(const Tally& other) {
  passed += other.passed;
  failed += other.failed;
  errors += other.errors;
  // Once set, this stays set through later additions; run_scenarios relies on it to stop early.
  module_failed = module_failed || other.module_failed;
  return *this;
}

int exit_status(const Tally& tally) {
  // Errors outrank failed checks: 3 failed and 1 error gives 2, not 1.
  if (tally.errors > 0 || tally.module_failed) return 2;
  return tally.failed > 0 ? 1 : 0;
}

Tally run_scenario(std::string_view text, const std::filesystem::path& file, const RunOptions& options,
                   std::ostream& out) {
  std::unique_ptr<host::Host> host;
  try {
    host = std::make_unique<host::Host>(options.module);
  } catch (const std::exception& e) {
    print_error(out, file, whole_file, std::string("cannot load the module: ") + e.what());
    Tally tally = error_tally();
    tally.module_failed = true;
    return tally;
  }

  if (options.recorder != nullptr) host->record_into(*options.recorder);  // its frames follow the previous file's
  // The flight recorder lets the host go however the file ends, before the host is destroyed.
  struct Recording {
    FlightRecorder* recorder;
    ~Recording() {
      if (recorder != nullptr) recorder->detach();
    }
  } recording{options.flight_recorder};
  if (options.flight_recorder != nullptr) options.flight_recorder->attach(*host, file);

  Tally tally;
  Session session{*host, file, out, tally, 0, {}, options.out};
  session.flight_recorder = options.flight_recorder;
  while (!text.empty()) {
    const size_t end = std::min(text.find('\n'), text.size());
    ++session.line;
    if (!run_line(session, text.substr(0, end), options)) break;
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  if (options.digest) {
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(state_digest(*host)));
    out << file.string() << ": digest " << hex << '\n';
  }
  // A file that a script error ended is drawn too: as it stood when it stopped.
  if (options.render) render_windows(session, options);
  return tally;
}

Tally run_scenario_file(const std::filesystem::path& file, const RunOptions& options, std::ostream& out) {
  std::string error;
  const std::optional<std::string> text = read_file(file, error);
  if (!text) {
    print_error(out, file, whole_file, error);
    return error_tally();
  }
  return run_scenario(*text, file, options, out);
}

int run_scenarios(const std::vector<std::filesystem::path>& files_or_dirs, const RunOptions& options,
                  std::ostream& out) {
  Tally total;
  RunOptions run_options = options;
  std::unique_ptr<FlightRecorder> flight_recorder;
  if (!options.record.empty()) {
    // The names are checked on a host of their own before anything runs (or any file is made):
    // a run that cannot record what was asked is not worth flying.
    std::string error;
    try {
      const host::Host checker(options.module);
      flight_recorder =
          std::make_unique<FlightRecorder>(options.record, options.record_values, options.record_every, checker);
    } catch (const host::HostError& e) {
      error = std::string("cannot load the module: ") + e.what();
    } catch (const std::exception& e) {
      error = e.what();
    }
    if (!error.empty()) {
      print_error(out, options.record, whole_file, error);
      out << "0 passed, 0 failed\n";
      return exit_status(error_tally());
    }
    run_options.flight_recorder = flight_recorder.get();
  }
  std::unique_ptr<host::WavRecorder> recorder;
  if (!options.wav.empty()) {
    try {
      recorder = std::make_unique<host::WavRecorder>(options.wav);
    } catch (const std::exception& e) {
      print_error(out, options.wav, whole_file, e.what());
      out << "0 passed, 0 failed\n";
      return exit_status(error_tally());
    }
    run_options.recorder = recorder.get();
  }
  std::set<std::string> rendered;  // the file names whose pictures have been written
  for (const std::filesystem::path& argument : files_or_dirs) {
    std::string error;
    const std::vector<std::filesystem::path> files = scenario_files(argument, error);
    if (!error.empty()) {
      print_error(out, argument, whole_file, error);
      ++total.errors;
    }
    for (const std::filesystem::path& file : files) {
      if (options.render && !rendered.insert(file.stem().string()).second) {
        print_error(out, file, whole_file,
                    "another file of the same name has drawn its windows into " + options.out.string() +
                        " already: rename one of them");
        ++total.errors;
        continue;
      }
      total += run_scenario_file(file, run_options, out);
      if (total.module_failed) break;  // every further file would fail the same way
    }
    if (total.module_failed) break;
  }
  if (flight_recorder != nullptr) {
    try {
      flight_recorder->finish();
    } catch (const std::exception& e) {
      print_error(out, options.record, whole_file, e.what());
      ++total.errors;
    }
  }
  if (recorder != nullptr) {
    try {
      recorder->finish();
    } catch (const std::exception& e) {
      print_error(out, options.wav, whole_file, e.what());
      ++total.errors;
    }
  }
  out << total.passed << " passed, " << total.failed << " failed\n";
  return exit_status(total);
}

}  // namespace panelsim
