// The WAV recorder of the sound system (host/sound_system.h): the mix of the frames, 44100 Hz
// stereo 16-bit PCM, collected in a block allocated when recording starts and written to the
// file between frames.

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <bit>
#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>

#include "host/sound_system.h"

namespace host {

namespace {

constexpr size_t header_bytes = 44;
constexpr uint16_t bytes_per_sample = 2;
constexpr size_t block_samples = WavRecorder::block_frames * SoundSystem::samples_per_frame * WavRecorder::channels;
// The RIFF sizes are 32-bit: the data may not take the RIFF size past 0xFFFFFFFF.
constexpr uint64_t max_data_bytes = (std::numeric_limits<uint32_t>::max() - (header_bytes - 8)) /
                                    (WavRecorder::channels * bytes_per_sample) *
                                    (WavRecorder::channels * bytes_per_sample);

void put16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

void put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

std::array<uint8_t, header_bytes> wav_header(uint32_t data_bytes) {
  std::array<uint8_t, header_bytes> h{};
  uint8_t* p = h.data();
  std::memcpy(p, "RIFF", 4);
  put32(p + 4, static_cast<uint32_t>(header_bytes - 8 + data_bytes));
  std::memcpy(p + 8, "WAVE", 4);
  std::memcpy(p + 12, "fmt ", 4);
  put32(p + 16, 16);
  put16(p + 20, WAVE_FORMAT_PCM);
  put16(p + 22, WavRecorder::channels);
  put32(p + 24, WavRecorder::sample_rate);
  put32(p + 28, WavRecorder::sample_rate * WavRecorder::channels * bytes_per_sample);
  put16(p + 32, WavRecorder::channels * bytes_per_sample);
  put16(p + 34, 8 * bytes_per_sample);
  std::memcpy(p + 36, "data", 4);
  put32(p + 40, data_bytes);
  return h;
}

// Writes all of it at `offset` (or at the file position when offset < 0); false with errno set.
bool write_all(int fd, const void* data, size_t size, off_t offset = -1) {
  const auto* p = static_cast<const uint8_t*>(data);
  while (size > 0) {
    const ssize_t n = offset < 0 ? ::write(fd, p, size) : ::pwrite(fd, p, size, offset);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      errno = EIO;
      return false;
    }
    p += n;
    size -= static_cast<size_t>(n);
    if (offset >= 0) offset += n;
  }
  return true;
}

}  // namespace

WavRecorder::WavRecorder(const std::filesystem::path& path) : path_(path) {
  block_ = std::make_unique_for_overwrite<int16_t[]>(block_samples);
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd_ < 0) throw SoundError("cannot create the WAV file " + path.string() + ": " + std::strerror(errno));
  const auto header = wav_header(0);
  if (!write_all(fd_, header.data(), header.size())) {
    const int e = errno;
    ::close(fd_);
    fd_ = -1;
    throw SoundError("cannot write the WAV file " + path.string() + ": " + std::strerror(e));
  }
}

WavRecorder::~WavRecorder() {
  if (attached_ != nullptr) attached_->record_into(nullptr);  // the system must not keep a dangling recorder
  try {
    finish();
  } catch (...) {
    // A destructor has no one to tell: finish() is the way to see a write error.
  }
}

size_t WavRecorder::block_room() const { return finished() ? 0 : block_samples - block_used_; }

bool WavRecorder::append(std::span<const int16_t> samples) {
  if (finished() || samples.size() > block_room()) return false;
  if ((total_samples_ + samples.size()) * bytes_per_sample > max_data_bytes) {
    limit_reached_ = true;  // the message is made in finish(): no allocation in a frame
    return false;
  }
  std::memcpy(block_.get() + block_used_, samples.data(), samples.size_bytes());
  block_used_ += samples.size();
  total_samples_ += samples.size();
  return true;
}

void WavRecorder::fail(const std::string& message) {
  if (error_.empty()) error_ = message;
}

void WavRecorder::flush() {
  if (finished() || block_used_ == 0) return;
  if (error_.empty()) {
    if constexpr (std::endian::native == std::endian::big) {
      for (size_t i = 0; i < block_used_; ++i) {
        const auto v = static_cast<uint16_t>(block_[i]);
        block_[i] = static_cast<int16_t>(static_cast<uint16_t>((v >> 8) | (v << 8)));
      }
    }
    if (write_all(fd_, block_.get(), block_used_ * bytes_per_sample)) {
      written_bytes_ += block_used_ * bytes_per_sample;
    } else {
      fail("cannot write the WAV file " + path_.string() + ": " + std::strerror(errno));
    }
  }
  block_used_ = 0;
}

void WavRecorder::finish() {
  if (finished()) return;
  flush();
  if (limit_reached_) {
    fail("the WAV file " + path_.string() + " reached the 4 GiB limit of the format: the rest of the run is not in it");
  }
  const auto header = wav_header(static_cast<uint32_t>(written_bytes_));
  if (!write_all(fd_, header.data(), header.size(), 0)) {
    fail("cannot write the WAV file " + path_.string() + ": " + std::strerror(errno));
  }
  if (::close(fd_) != 0) fail("cannot write the WAV file " + path_.string() + ": " + std::strerror(errno));
  fd_ = -1;
  if (!error_.empty()) throw SoundError(error_);
}

}  // namespace host
