/*
 * Samples chosen host values at the end of frames into a preallocated block of rows and turns the
 * block into CSV text between frames. Names are resolved once to check them when the recorder is
 * made, and again at each attach, because a source belongs to one host. The frame callback only
 * fills the block, so make_room() or reserve() has to be called before frames run, or rows are
 * dropped. Write errors are held in error_ until finish() throws them, and the frame count runs on
 * across hosts.
 */
#include "tools/panelsim/recorder.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

#include "host/token_table.h"
#include "tools/panelsim/words.h"

namespace panelsim {

namespace {

constexpr double frames_per_second = 18.0;

// A path as one line of text: a control character in it would break the line.
std::string one_line(const std::string& text) {
  std::string line = text;
  for (char& c : line) {
    // The cast keeps bytes above 0x7F, as in UTF-8 names, from counting as negative and being
    // replaced where char is signed.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  return line;
}

void append_time(std::string& text, uint64_t frame) {
  char buffer[32];
  // Frame 1 gives 1 / 18 = "0.0556". to_chars adds no terminator, so the text ends at result.ptr.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(frame) / frames_per_second,
                                    std::chars_format::fixed, 4);
  text.append(buffer, result.ptr);
}

}  // namespace

FlightRecorder::Source FlightRecorder::resolve(const host::Host& host, std::string_view name) {
  const std::string quoted = "'" + std::string(name) + "'";
  // Has to come before name.front(), which is undefined on an empty view.
  if (name.empty()) throw RecordError("an empty value name");
  // A token is written as the scenario language writes token ids: a number, 0x3d or 61. A field
  // name never starts with a digit.
  if (name.front() >= '0' && name.front() <= '9') {
    // The upper bound makes the casts to uint32_t below lossless.
    const std::optional<int64_t> id = parse_integer(name, 0, UINT32_MAX);
    if (!id) throw RecordError("bad value " + quoted + ": not a state variable, and not a token id");
    if (host::find_token(static_cast<uint32_t>(*id)) == nullptr) {
      throw RecordError("unknown value " + quoted + ": the host publishes no token " +
                        format_hex(static_cast<uint32_t>(*id)));
    }
    return Source{nullptr, static_cast<uint32_t>(*id)};
  }
  std::string error;
  const host::Field* field = host.find_field(name, &error);
  if (field == nullptr) {
    if (error.empty() || error.starts_with("unknown")) {
      throw RecordError("unknown value " + quoted +
                        ": no state variable of that name (panelsim fields lists them; a token is named by its "
                        "id, 0x3d)");
    }
    throw RecordError("unknown value " + quoted + ": " + error);  // a name several gauges carry
  }
  return Source{field, 0};
}

FlightRecorder::FlightRecorder(const std::filesystem::path& path, std::vector<std::string> names, int every,
                               const host::Host& host)
    : path_(path), names_(std::move(names)), every_(every > 0 ? static_cast<uint64_t>(every) : 1) {
  if (names_.empty()) throw RecordError("no value to record");
  if (every <= 0) throw RecordError("a row every " + std::to_string(every) + " frames: 1 or more is needed");
  for (const std::string& name : names_) resolve(host, name);  // every name checked before the file is made

  // "wb" empties an existing file, so a bad name, caught above, leaves an earlier recording
  // intact.
  file_.reset(std::fopen(path_.c_str(), "wb"));
  if (file_ == nullptr) throw RecordError("cannot create " + path_.string() + ": " + std::strerror(errno));
  std::string header = "frame,time_s";
  for (const std::string& name : names_) header += "," + name;
  header += '\n';
  write(header);
  if (!error_.empty()) throw RecordError(error_);

  frames_.resize(block_rows);
  values_.resize(block_rows * names_.size());
}

FlightRecorder::~FlightRecorder() {
  try {
    finish();
  } catch (const std::exception&) {
    // finish() reports the error to a caller who asks; here it can only be lost
  }
}

void FlightRecorder::attach(host::Host& host, const std::filesystem::path& scenario) {
  // Flushes first, so that rows still in the block land above the new "# file" line.
  detach();
  std::vector<Source> sources;
  sources.reserve(names_.size());
  for (const std::string& name : names_) sources.push_back(resolve(host, name));
  // Replaced only once every name has resolved; if one throws, the recorder stays detached.
  sources_ = std::move(sources);
  host_ = &host;
  host.observe_frames(this);
  write("# file " + std::to_string(++files_) + ": " + one_line(scenario.string()) + "\n");
}

void FlightRecorder::detach() {
  flush();
  // Another observer may have been set since attach; it is left in place.
  if (host_ != nullptr && host_->frame_observer() == this) host_->observe_frames(nullptr);
  host_ = nullptr;
  sources_.clear();
}

void FlightRecorder::finish() {
  if (file_ == nullptr) return;
  detach();
  if (dropped_ > 0 && error_.empty()) {
    error_ = std::to_string(dropped_) + " rows were not recorded: frames ran with no room made for them";
  }
  if (std::fflush(file_.get()) != 0 && error_.empty()) {
    error_ = "cannot write " + path_.string() + ": " + std::strerror(errno);
  }
  // release() keeps the unique_ptr from closing the file a second time, and the null it leaves
  // makes later calls return at once.
  if (std::fclose(file_.release()) != 0 && error_.empty()) {
    error_ = "cannot write " + path_.string() + ": " + std::strerror(errno);
  }
  if (!error_.empty()) throw RecordError(error_);
}

int FlightRecorder::make_room(int frames) {
  if (frames <= 0) return 0;
  const auto wanted = static_cast<uint64_t>(frames);
  if (rows_in(wanted) <= capacity() - used_) return frames;
  flush();
  if (rows_in(wanted) <= capacity()) return frames;
  // The frames before the one that would make row capacity() + 1.
  const uint64_t fit = (run_frame_ / every_ + capacity() + 1) * every_ - 1 - run_frame_;
  return static_cast<int>(std::min<uint64_t>(fit, wanted));
}

void FlightRecorder::reserve(int frames) {
  flush();
  const uint64_t rows = rows_in(static_cast<uint64_t>(std::max(frames, 0)));
  if (rows <= capacity()) return;
  // Rounds up: 1500 rows take two blocks, 2048 rows. The flush above left no rows in use, and the
  // block never shrinks.
  const size_t blocks = static_cast<size_t>((rows + block_rows - 1) / block_rows);
  frames_.resize(blocks * block_rows);
  values_.resize(blocks * block_rows * names_.size());
}

void FlightRecorder::frame_done(const host::Host& host) noexcept {
  // Counted even when no row is taken or the block is full, so later rows keep their true frame
  // and time. With every_ 3, rows come at frames 3, 6, 9.
  ++run_frame_;
  if (run_frame_ % every_ != 0) return;
  if (used_ == capacity()) {
    ++dropped_;
    return;
  }
  frames_[used_] = run_frame_;
  double* row = values_.data() + used_ * names_.size();
  for (size_t i = 0; i < sources_.size(); ++i) {
    const Source& source = sources_[i];
    row[i] = source.field != nullptr ? source.field->read() : host.tokens().get(source.token);
  }
  ++used_;
  ++rows_;
}

void FlightRecorder::flush() {
  if (used_ == 0) return;
  std::string text;
  text.reserve(used_ * (16 + 12 * names_.size()));
  for (size_t r = 0; r < used_; ++r) {
    text += std::to_string(frames_[r]);
    text += ',';
    append_time(text, frames_[r]);
    const double* row = values_.data() + r * names_.size();
    for (size_t i = 0; i < names_.size(); ++i) {
      text += ',';
      text += std::isnan(row[i]) ? "nan" : format_number(row[i]);  // whatever its sign bit
    }
    text += '\n';
  }
  // The block is emptied even if the write fails, so sampling goes on and the error surfaces in
  // finish().
  used_ = 0;
  write(text);
}

void FlightRecorder::write(std::string_view text) {
  if (!error_.empty() || file_ == nullptr) return;
  if (std::fwrite(text.data(), 1, text.size(), file_.get()) != text.size()) {
    error_ = "cannot write " + path_.string() + ": " + std::strerror(errno);
  }
}

}  // namespace panelsim
