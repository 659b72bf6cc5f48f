// The platform's sound device (platform/sound_device.h) and the host's sound system behind it
// (host/sound_system.h): devices and static buffers kept per system, the software mixer that the
// host clock drives, and inspection.
//
// The checks follow DirectSound where the module could get a call wrong: a buffer description
// of the wrong size, a format that is not consistent PCM the mixer can play, a lock that does
// not fit the buffer or an unlock that does not match its lock, a play before the cooperative
// level was set, a volume on a buffer created without volume control. Each such call fails
// with an error code and changes nothing.

#include "platform/sound_device.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "host/sound_system.h"

namespace {

constexpr uint32_t max_buffer_bytes = 0x0FFFFFFF;  // as DirectSound's DSBSIZE_MAX
constexpr uint32_t min_rate = 11025;
constexpr uint32_t max_rate = 44100;

// Play positions are kept in 1/44100 of a sample frame: each output sample adds the buffer's
// sample rate, so every rate from 11025 to 44100 Hz advances exactly, without drift.
constexpr uint64_t phase_unit = host::SoundSystem::output_rate;

thread_local host::SoundSystem* current_system = nullptr;

double gain_of(int32_t volume) { return std::pow(10.0, static_cast<double>(volume) / 2000.0); }

}  // namespace

struct SOUND_DEVICE {
  host::SoundSystem* system = nullptr;
  bool released = false;
  bool cooperative = false;  // SoundSetCooperativeLevel succeeded
};

struct SOUND_BUFFER {
  SOUND_DEVICE* device = nullptr;
  bool released = false;
  uint32_t flags = 0;
  WAVE_FORMAT format{};  // the first 16 bytes of the caller's format; extra_size is 0 for PCM
  uint32_t size = 0;     // bytes
  uint32_t frames = 0;   // whole sample frames
  std::vector<uint8_t> data;

  bool playing = false;
  bool looping = false;
  uint64_t phase = 0;  // play position in units of 1/phase_unit sample frame
  int32_t volume = 0;
  double gain = 1.0;
  uint32_t plays = 0;

  bool locked = false;
  void* lock1 = nullptr;
  uint32_t lock_bytes1 = 0;
  void* lock2 = nullptr;
  uint32_t lock_bytes2 = 0;

  uint64_t end_phase() const { return static_cast<uint64_t>(frames) * phase_unit; }

  // One sample of channel `channel` (0 for mono) of sample frame `frame`, on the 16-bit scale.
  double sample(uint32_t frame, uint32_t channel) const {
    const uint8_t* p = data.data() + static_cast<size_t>(frame) * format.block_align;
    if (format.bits_per_sample == 8) return (static_cast<int>(p[channel]) - 128) * 256.0;
    const uint8_t* q = p + 2 * channel;
    return static_cast<int16_t>(static_cast<uint16_t>(q[0] | (q[1] << 8)));
  }
};

namespace host {

struct SoundSystem::State {
  std::vector<std::unique_ptr<SOUND_DEVICE>> devices;
  std::vector<std::unique_ptr<SOUND_BUFFER>> buffers;  // in creation order: the mixing order
  std::array<double, 2 * samples_per_frame> sum{};
  std::array<int16_t, 2 * samples_per_frame> mix{};
  bool mix_silent = true;  // the last mix is all zeros: a silent frame need not clear it again

  // Lookups by address only: the pointer may be anything.
  SOUND_DEVICE* find_device(const SOUND_DEVICE* device) const {
    for (const auto& d : devices) {
      if (d.get() == device) return d.get();
    }
    return nullptr;
  }
  SOUND_BUFFER* find_buffer(const SOUND_BUFFER* buffer) const {
    for (const auto& b : buffers) {
      if (b.get() == buffer) return b.get();
    }
    return nullptr;
  }

  static void release(SOUND_BUFFER& b) {
    b.released = true;
    b.playing = false;
    b.locked = false;
    std::vector<uint8_t>().swap(b.data);  // the samples go; the record stays as a tombstone
  }
};

// The C functions' access to the current system.
struct SoundApi {
  static SoundSystem::State* state() { return current_system != nullptr ? current_system->state_.get() : nullptr; }

  static SOUND_DEVICE* live_device(SOUND_DEVICE* device) {
    SoundSystem::State* s = state();
    if (s == nullptr || device == nullptr) return nullptr;
    SOUND_DEVICE* d = s->find_device(device);
    return d != nullptr && !d->released ? d : nullptr;
  }
  static SOUND_BUFFER* live_buffer(SOUND_BUFFER* buffer) {
    SoundSystem::State* s = state();
    if (s == nullptr || buffer == nullptr) return nullptr;
    SOUND_BUFFER* b = s->find_buffer(buffer);
    return b != nullptr && !b->released ? b : nullptr;
  }

  static int32_t create_device(SOUND_DEVICE** out) {
    if (out == nullptr) return SOUND_ERROR_INVALID_CALL;
    *out = nullptr;
    SoundSystem::State* s = state();
    if (s == nullptr) return SOUND_ERROR_NO_DEVICE;  // no host is running a module
    try {
      auto device = std::make_unique<SOUND_DEVICE>();
      device->system = current_system;
      s->devices.push_back(std::move(device));
    } catch (const std::bad_alloc&) {
      return SOUND_ERROR_OUT_OF_MEMORY;
    }
    *out = s->devices.back().get();
    return SOUND_OK;
  }

  static int32_t set_cooperative_level(SOUND_DEVICE* device, void* window, uint32_t level) {
    SOUND_DEVICE* d = live_device(device);
    if (d == nullptr || window == nullptr || window != current_system->window_token()) {
      return SOUND_ERROR_INVALID_CALL;
    }
    if (level != SOUND_COOPERATIVE_NORMAL) return SOUND_ERROR_INVALID_CALL;
    d->cooperative = true;
    return SOUND_OK;
  }

  // Consistent PCM that the mixer plays: 8-bit unsigned or 16-bit signed, mono or stereo,
  // 11025 to 44100 Hz.
  static bool playable(const WAVE_FORMAT& f) {
    if (f.format_tag != WAVE_FORMAT_PCM) return false;
    if (f.channels != 1 && f.channels != 2) return false;
    if (f.bits_per_sample != 8 && f.bits_per_sample != 16) return false;
    if (f.samples_per_sec < min_rate || f.samples_per_sec > max_rate) return false;
    const uint32_t block = f.channels * f.bits_per_sample / 8u;
    return f.block_align == block && f.avg_bytes_per_sec == f.samples_per_sec * block;
  }

  static int32_t create_buffer(SOUND_DEVICE* device, const SOUND_BUFFER_DESC* desc, SOUND_BUFFER** out) {
    if (out == nullptr) return SOUND_ERROR_INVALID_CALL;
    *out = nullptr;
    SOUND_DEVICE* d = live_device(device);
    if (d == nullptr || desc == nullptr || desc->format == nullptr) return SOUND_ERROR_INVALID_CALL;
    if (desc->size != SOUND_BUFFER_DESC_SIZE && desc->size != sizeof(SOUND_BUFFER_DESC)) {
      return SOUND_ERROR_INVALID_CALL;
    }
    // Only the 16 bytes of a PCM format are read: a format taken from a 16-byte "fmt " chunk
    // has no extra_size behind it.
    WAVE_FORMAT format{};
    std::memcpy(&format, desc->format, offsetof(WAVE_FORMAT, extra_size));
    if (!playable(format)) return SOUND_ERROR_BAD_FORMAT;
    if (desc->buffer_bytes == 0 || desc->buffer_bytes < format.block_align || desc->buffer_bytes > max_buffer_bytes) {
      return SOUND_ERROR_INVALID_CALL;
    }

    SoundSystem::State* s = state();
    try {
      auto b = std::make_unique<SOUND_BUFFER>();
      b->device = d;
      b->flags = desc->flags;
      b->format = format;
      b->size = desc->buffer_bytes;
      b->frames = desc->buffer_bytes / format.block_align;
      // Silence until filled: 0x80 is the zero of 8-bit samples.
      b->data.assign(desc->buffer_bytes, format.bits_per_sample == 8 ? uint8_t{0x80} : uint8_t{0});
      s->buffers.push_back(std::move(b));
    } catch (const std::bad_alloc&) {
      return SOUND_ERROR_OUT_OF_MEMORY;
    }
    *out = s->buffers.back().get();
    return SOUND_OK;
  }

  // As DirectSound: [offset, offset + bytes) of the buffer, in one region, or in two when it
  // runs past the end (the second from the start). One lock at a time.
  static int32_t lock(SOUND_BUFFER* buffer, uint32_t offset, uint32_t bytes, void** region1, uint32_t* bytes1,
                      void** region2, uint32_t* bytes2) {
    SOUND_BUFFER* b = live_buffer(buffer);
    if (b == nullptr || region1 == nullptr || bytes1 == nullptr || b->locked) return SOUND_ERROR_INVALID_CALL;
    if (bytes == 0 || bytes > b->size || offset >= b->size) return SOUND_ERROR_INVALID_CALL;
    const uint32_t first = std::min(bytes, b->size - offset);
    const uint32_t second = bytes - first;
    if (second > 0 && (region2 == nullptr || bytes2 == nullptr)) return SOUND_ERROR_INVALID_CALL;
    b->locked = true;
    b->lock1 = b->data.data() + offset;
    b->lock_bytes1 = first;
    b->lock2 = second > 0 ? b->data.data() : nullptr;
    b->lock_bytes2 = second;
    *region1 = b->lock1;
    *bytes1 = first;
    if (region2 != nullptr) *region2 = b->lock2;
    if (bytes2 != nullptr) *bytes2 = second;
    return SOUND_OK;
  }

  // The regions handed back must be the locked ones; the byte counts say how much was written
  // and may be smaller.
  static int32_t unlock(SOUND_BUFFER* buffer, void* region1, uint32_t bytes1, void* region2, uint32_t bytes2) {
    SOUND_BUFFER* b = live_buffer(buffer);
    if (b == nullptr || !b->locked) return SOUND_ERROR_INVALID_CALL;
    if (region1 != b->lock1 || bytes1 > b->lock_bytes1) return SOUND_ERROR_INVALID_CALL;
    if (region2 != b->lock2 && !(region2 == nullptr && bytes2 == 0)) return SOUND_ERROR_INVALID_CALL;
    if (bytes2 > b->lock_bytes2) return SOUND_ERROR_INVALID_CALL;
    b->locked = false;
    b->lock1 = b->lock2 = nullptr;
    b->lock_bytes1 = b->lock_bytes2 = 0;
    return SOUND_OK;
  }

  // From the current position; a buffer that plays goes on where it is and takes the new flag.
  static int32_t play(SOUND_BUFFER* buffer, uint32_t flags) {
    SOUND_BUFFER* b = live_buffer(buffer);
    if (b == nullptr || !b->device->cooperative) return SOUND_ERROR_INVALID_CALL;
    b->playing = true;
    b->looping = (flags & SOUND_PLAY_LOOPING) != 0;
    ++b->plays;
    return SOUND_OK;
  }

  static int32_t stop(SOUND_BUFFER* buffer) {
    SOUND_BUFFER* b = live_buffer(buffer);
    if (b == nullptr) return SOUND_ERROR_INVALID_CALL;
    b->playing = false;  // the position stays
    return SOUND_OK;
  }

  static int32_t set_volume(SOUND_BUFFER* buffer, int32_t hundredths_db) {
    SOUND_BUFFER* b = live_buffer(buffer);
    if (b == nullptr || (b->flags & SOUND_BUFFER_CTRL_VOLUME) == 0) return SOUND_ERROR_INVALID_CALL;
    b->volume = std::clamp(hundredths_db, SOUND_VOLUME_MIN, SOUND_VOLUME_MAX);
    b->gain = gain_of(b->volume);
    return SOUND_OK;
  }

  static void release_buffer(SOUND_BUFFER* buffer) {
    if (SOUND_BUFFER* b = live_buffer(buffer)) SoundSystem::State::release(*b);
  }

  static void release_device(SOUND_DEVICE* device) {
    SOUND_DEVICE* d = live_device(device);
    if (d == nullptr) return;
    for (const auto& b : state()->buffers) {
      if (b->device == d && !b->released) SoundSystem::State::release(*b);
    }
    d->released = true;
  }
};

// ---------------------------------------------------------------------------------------------
// The system

SoundSystem::SoundSystem() : state_(std::make_unique<State>()) {}

SoundSystem::~SoundSystem() {
  if (current_system == this) current_system = nullptr;
  try {
    finish_recording();
  } catch (...) {
    // A destructor has no one to tell: Host::finish_wav() is the way to see a write error.
  }
}

SoundSystem* SoundSystem::current() { return current_system; }

SoundSystem::Scope::Scope(SoundSystem* system) : previous_(current_system) { current_system = system; }

SoundSystem::Scope::~Scope() { current_system = previous_; }

namespace {

// Adds `count` output samples of a playing buffer to `sum` and advances it.
void mix_buffer(SOUND_BUFFER& b, double* sum, uint32_t count) {
  const uint64_t end = b.end_phase();
  const uint32_t step = b.format.samples_per_sec;
  const bool stereo = b.format.channels == 2;
  for (uint32_t i = 0; i < count; ++i) {
    const auto frame = static_cast<uint32_t>(b.phase / phase_unit);
    const double t = static_cast<double>(b.phase % phase_unit) / static_cast<double>(phase_unit);
    // The sample after the last is the first again for a loop; a once-play holds its last one.
    const uint32_t next = frame + 1 < b.frames ? frame + 1 : (b.looping ? 0 : frame);
    const double l0 = b.sample(frame, 0);
    const double l1 = b.sample(next, 0);
    const double left = l0 + (l1 - l0) * t;
    double right = left;
    if (stereo) {
      const double r0 = b.sample(frame, 1);
      const double r1 = b.sample(next, 1);
      right = r0 + (r1 - r0) * t;
    }
    sum[2 * i] += left * b.gain;
    sum[2 * i + 1] += right * b.gain;

    b.phase += step;
    if (b.phase >= end) {
      if (b.looping) {
        b.phase %= end;
      } else {
        // The end of a once-play: stopped, and rewound as DirectSound does.
        b.playing = false;
        b.phase = 0;
        return;
      }
    }
  }
}

int16_t to_sample(double value) {
  const double rounded = std::nearbyint(value);
  if (rounded >= 32767.0) return 32767;
  if (rounded <= -32768.0) return -32768;
  return static_cast<int16_t>(rounded);
}

}  // namespace

void SoundSystem::advance_frame() {
  ++frames_;
  State& s = *state_;
  bool any = false;
  for (const auto& b : s.buffers) {
    if (!b->playing) continue;
    if (!any) s.sum.fill(0.0);
    any = true;
    mix_buffer(*b, s.sum.data(), samples_per_frame);
  }
  if (any) {
    for (size_t i = 0; i < s.sum.size(); ++i) s.mix[i] = to_sample(s.sum[i]);
    s.mix_silent = false;
  } else if (!s.mix_silent) {
    s.mix.fill(0);
    s.mix_silent = true;
  }
  if (recorder_ != nullptr && !recorder_->append(s.mix)) ++dropped_frames_;
}

std::span<const int16_t> SoundSystem::last_mix() const { return state_->mix; }

SoundBufferInfo SoundSystem::buffer(const SOUND_BUFFER* buffer) const {
  SoundBufferInfo info;
  const SOUND_BUFFER* b = buffer != nullptr ? state_->find_buffer(buffer) : nullptr;
  if (b == nullptr) return info;
  info.known = true;
  info.released = b->released;
  info.playing = b->playing;
  info.looping = b->looping;
  const uint64_t frame = b->phase / phase_unit;
  info.position = static_cast<uint32_t>(frame * b->format.block_align);
  info.position_frames = static_cast<double>(b->phase) / static_cast<double>(phase_unit);
  info.size = b->size;
  info.length_frames = b->frames;
  info.volume = b->volume;
  info.plays = b->plays;
  info.sample_rate = b->format.samples_per_sec;
  info.channels = b->format.channels;
  info.bits_per_sample = b->format.bits_per_sample;
  return info;
}

size_t SoundSystem::live_buffers() const {
  return static_cast<size_t>(
      std::count_if(state_->buffers.begin(), state_->buffers.end(), [](const auto& b) { return !b->released; }));
}

size_t SoundSystem::live_devices() const {
  return static_cast<size_t>(
      std::count_if(state_->devices.begin(), state_->devices.end(), [](const auto& d) { return !d->released; }));
}

size_t SoundSystem::playing_buffers() const {
  return static_cast<size_t>(
      std::count_if(state_->buffers.begin(), state_->buffers.end(), [](const auto& b) { return b->playing; }));
}

void SoundSystem::clear_plays() {
  for (const auto& b : state_->buffers) b->plays = 0;
}

// ---------------------------------------------------------------------------------------------
// Recording (the file itself: sound_wav.cpp)

void SoundSystem::record_into(WavRecorder* recorder) {
  if (recorder == recorder_) return;
  if (recorder != nullptr && recorder->attached_ != nullptr) {
    throw SoundError("another sound system is recording into " + recorder->path().string());
  }
  if (recorder_ != nullptr) finish_recording();
  if (recorder != nullptr) {
    recorder->attached_ = this;
    recorder_ = recorder;
  }
}

void SoundSystem::record_to_file(const std::filesystem::path& path) {
  auto recorder = std::make_unique<WavRecorder>(path);
  finish_recording();
  recorder->attached_ = this;
  recorder_ = recorder.get();
  owned_recorder_ = std::move(recorder);
}

bool SoundSystem::recording_block_full() const {
  return recorder_ != nullptr && recorder_->block_room() < 2 * samples_per_frame;
}

void SoundSystem::flush_recording() {
  if (recorder_ != nullptr) recorder_->flush();
}

void SoundSystem::finish_recording() {
  if (recorder_ == nullptr) return;
  WavRecorder* recorder = recorder_;
  recorder_ = nullptr;
  recorder->attached_ = nullptr;
  if (owned_recorder_ == nullptr) {
    recorder->flush();
    return;
  }
  const std::unique_ptr<WavRecorder> owned = std::move(owned_recorder_);
  owned->finish();  // throws on a write error; the recorder goes either way
}

}  // namespace host

// ---------------------------------------------------------------------------------------------
// The C functions

using host::SoundApi;

int32_t SoundCreateDevice(SOUND_DEVICE** device) { return SoundApi::create_device(device); }

void* SoundActiveWindow() { return current_system != nullptr ? current_system->window_token() : nullptr; }

int32_t SoundSetCooperativeLevel(SOUND_DEVICE* device, void* window, uint32_t level) {
  return SoundApi::set_cooperative_level(device, window, level);
}

int32_t SoundCreateBuffer(SOUND_DEVICE* device, const SOUND_BUFFER_DESC* desc, SOUND_BUFFER** buffer) {
  return SoundApi::create_buffer(device, desc, buffer);
}

int32_t SoundLockBuffer(SOUND_BUFFER* buffer, uint32_t offset, uint32_t bytes, void** region1, uint32_t* bytes1,
                        void** region2, uint32_t* bytes2) {
  return SoundApi::lock(buffer, offset, bytes, region1, bytes1, region2, bytes2);
}

int32_t SoundUnlockBuffer(SOUND_BUFFER* buffer, void* region1, uint32_t bytes1, void* region2, uint32_t bytes2) {
  return SoundApi::unlock(buffer, region1, bytes1, region2, bytes2);
}

int32_t SoundPlayBuffer(SOUND_BUFFER* buffer, uint32_t flags) { return SoundApi::play(buffer, flags); }

int32_t SoundStopBuffer(SOUND_BUFFER* buffer) { return SoundApi::stop(buffer); }

int32_t SoundSetBufferVolume(SOUND_BUFFER* buffer, int32_t hundredths_db) {
  return SoundApi::set_volume(buffer, hundredths_db);
}

void SoundReleaseBuffer(SOUND_BUFFER* buffer) { SoundApi::release_buffer(buffer); }

void SoundReleaseDevice(SOUND_DEVICE* device) { SoundApi::release_device(device); }
