// The flight recorder of `panelsim run --record FILE.csv --value NAME ...`: chosen state
// variables and host tokens, sampled at the end of every frame (or every Nth) of a run, every
// scenario file in turn, into a CSV file.
//
//   frame,time_s,0x4a,0x3d,cabin_altitude_ft
//   # file 1: examples/takeoff.scn
//   1,0.0556,820,0,0
//   2,0.1111,820,0,0
//   ...
//
// The header names the run's frame (counted from 1 over every file, so it goes on from one file
// to the next), its time in seconds (frame / 18) and then each value as it was named. A comment
// line `# file N: PATH` comes before the rows of each scenario file. Values are written as the
// shortest text that reads back as the same double; a value that is not a number reads "nan",
// an infinite one "inf" or "-inf".
//
// A frame may not allocate or do I/O, so the recorder sets aside a block of block_rows rows when
// it is made; at the end of a frame it only copies the values into the block. Whoever runs the
// frames makes room for them first, between calls of Host::run_frames: make_room() writes the
// block out when the frames would not fit and says how many fit (panelsim's `frames` runs its
// frames in as many turns), reserve() grows the block, in whole blocks, for a command whose
// frames cannot be split (`hold`). The block is also written out when a file's host is let go
// and when the recording ends. A frame that finds the block full is not recorded but counted,
// and finish() reports it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host/host.h"

namespace panelsim {

class RecordError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class FlightRecorder final : public host::FrameObserver {
 public:
  static constexpr size_t block_rows = 1024;  // 57 s of frames

  // Checks every name on `host`: a state variable of the module as the scenario language names
  // it (bare, or GAUGE.NAME), or a token the host publishes, by its id (0x3d). Then creates the
  // file and writes its header. Throws RecordError naming the first value that is neither, or
  // when there is no value or the file cannot be made; every <= 0 is an error too.
  FlightRecorder(const std::filesystem::path& path, std::vector<std::string> names, int every, const host::Host& host);
  ~FlightRecorder();
  FlightRecorder(const FlightRecorder&) = delete;
  FlightRecorder& operator=(const FlightRecorder&) = delete;

  // Records the frames of `host` from now on, after the line `# file N: SCENARIO`. The host
  // must be let go (detach) before it is destroyed.
  void attach(host::Host& host, const std::filesystem::path& scenario);
  // Writes out what the block holds and lets the host go.
  void detach();
  // Detaches, writes the rest and closes the file. Throws RecordError with the first error met
  // since the file was made. Later calls do nothing.
  void finish();

  // Between frames: how many of the next `frames` frames the block can take (1 at least), after
  // writing it out if it could not take them all.
  int make_room(int frames);
  // Between frames: writes the block out and makes it large enough for the next `frames` frames.
  void reserve(int frames);

  const std::filesystem::path& path() const { return path_; }
  uint64_t rows() const { return rows_; }  // written or waiting in the block

  // host::FrameObserver
  void frame_done(const host::Host& host) noexcept override;

 private:
  // Where a value is read from in one host.
  struct Source {
    const host::Field* field = nullptr;  // a state variable, or
    uint32_t token = 0;                  // a token, when field is nullptr
  };
  static Source resolve(const host::Host& host, std::string_view name);

  void flush();
  void write(std::string_view text);
  // The rows the next `frames` frames make.
  uint64_t rows_in(uint64_t frames) const { return (run_frame_ + frames) / every_ - run_frame_ / every_; }
  size_t capacity() const { return frames_.size(); }

  std::filesystem::path path_;
  std::vector<std::string> names_;
  uint64_t every_;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_{nullptr, std::fclose};
  std::string error_;  // the first write error; writing stops there

  host::Host* host_ = nullptr;
  std::vector<Source> sources_;  // of host_, one per name
  int files_ = 0;                // scenario files attached so far

  uint64_t run_frame_ = 0;        // frames seen over the whole run
  uint64_t rows_ = 0;             // rows taken over the whole run
  std::vector<uint64_t> frames_;  // the block: each row's frame ...
  std::vector<double> values_;    // ... and its values, names_.size() a row
  size_t used_ = 0;               // rows in the block
  uint64_t dropped_ = 0;          // rows a full block could not take (nobody flushed)
};

}  // namespace panelsim
