// The host side of the platform's sound system: the stand-in for the DirectSound device that the
// module plays its cockpit sounds through (platform/sound_device.h), its software mixer and the
// WAV recorder.
//
// The C functions of platform/sound_device.h and these classes live together in the platform
// library (libtarnopel_platform.so), which both the module and the host link: the module creates
// devices and buffers and plays them, the host owns the SoundSystem that keeps them, drives its
// clock and reads its state.
//
// Several systems per process. Every Host owns a SoundSystem and makes it current (a
// SoundSystem::Scope, per thread) around every call into its module. A device created while a
// system is current belongs to that system, and so do the device's buffers. Every operation on
// a device or a buffer looks the pointer up among the objects of the current system, by address
// only: a null pointer, a released one, one of another system or no system current at all is
// an invalid call (SOUND_ERROR_INVALID_CALL), never a crash. Released objects are kept (without
// their samples) until the system is destroyed, so their addresses are never reused by a later
// buffer and a stale handle cannot reach the wrong sound.
//
// What a frame does to the sound. The host calls advance_frame() once per frame, after the draw
// pass; a frame is 1/18 s of sound, 2450 sample frames at 44100 Hz. Sounds that the module
// started before (in a mouse function, or in this frame's gauge callbacks) are mixed from their
// current positions: each playing buffer, in creation order, is converted to 44100 Hz stereo
// (8-bit unsigned and 16-bit signed samples, mono copied to both sides, 11025 to 44100 Hz
// resampled by linear interpolation), scaled by its gain 10^(volume/2000) and summed; the sum
// is rounded and clipped to 16 bits. The positions advance by the same 1/18 s: a once-played
// buffer that reaches its end stops there and, as DirectSound does, rewinds to the start, so its
// next Play plays it again; a looping buffer wraps and goes on.
//
// Why the host clock and not a real-time audio thread: scenarios and tests are deterministic.
// The same commands give the same positions, the same "playing" answers and the same WAV file
// bytes on every machine and at any speed, and a check such as `expect sound CLICK stopped`
// after two frames means the same thing in a debugger as in CI. Sound time is the host's time:
// nothing plays between frames.
//
// Recording. The mix of every frame can be recorded to a WAV file (44100 Hz, stereo, 16-bit
// PCM). A frame may not allocate or do I/O, so the recorder preallocates a block of
// WavRecorder::block_frames frames (about 14 s) when recording starts; a frame only copies its
// mix into the block. The host writes the block out between frames when it is full
// (Host::run_frames checks before each frame) and when the recording ends (finish, or the
// destruction of the system or of the recorder), which also writes the final sizes into the
// header. A frame that finds the block full (a caller that never flushes) is dropped and
// counted, not grown into. One recorder can take the frames of several systems one after the
// other (panelsim --wav: every scenario file's host in turn), never of two at once.
//
// Everything runs on the host's one thread; nothing here takes a lock.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/sound_device.h"

namespace host {

// The cockpit's sixteen sounds by resource name, in the order the module loads them. The
// module keeps each buffer handle in the shared state variable `sound_` + the lower-case name
// (sound_click, ...).
inline constexpr std::array<std::string_view, 16> cockpit_sound_names = {
    "CLICK",      "HI",         "LO",     "GONGMONO", "KLAXONCONT", "SONNERIE", "BRAKESSND",  "CRECELLE",
    "KLAXONGEAR", "CACHEMETAL", "V80KTS", "V1KTS",    "VRKTS",      "AIRCOND",  "AIRCONDENT", "AIRCONDSORT"};

class SoundError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What a sound system knows of one buffer pointer.
struct SoundBufferInfo {
  bool known = false;            // a buffer that this system created (live or released)
  bool released = false;         // released by its owner or with its device
  bool playing = false;          // plays, once or looping
  bool looping = false;          // the flag of the last Play (meaningful while playing)
  uint32_t position = 0;         // play position in bytes from the start, on a sample-frame boundary
  double position_frames = 0.0;  // the exact play position in sample frames (resampling moves by fractions)
  uint32_t size = 0;             // bytes
  uint32_t length_frames = 0;    // whole sample frames in the buffer
  int32_t volume = 0;            // the volume last applied, hundredths of a decibel, after clamping (0 at creation)
  uint32_t plays = 0;            // Play calls accepted since the last clear_plays()
  uint32_t sample_rate = 0;
  uint16_t channels = 0;
  uint16_t bits_per_sample = 0;
};

class SoundSystem;

// A WAV file that the mix is recorded into: 44100 Hz, 2 channels, 16-bit PCM.
class WavRecorder {
 public:
  static constexpr uint32_t sample_rate = 44100;
  static constexpr uint16_t channels = 2;
  static constexpr size_t block_frames = 256;  // host frames the block holds: 14.2 s, 2.5 MB

  // Creates (or truncates) the file and writes a provisional header. Throws SoundError.
  explicit WavRecorder(const std::filesystem::path& path);
  // Finishes the file if finish() has not; an error is then lost (call finish() to see it).
  ~WavRecorder();
  WavRecorder(const WavRecorder&) = delete;
  WavRecorder& operator=(const WavRecorder&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Copies interleaved stereo samples into the block: no allocation, no I/O. Returns false (and
  // keeps nothing) when they do not fit in what is left of the block, or after finish().
  bool append(std::span<const int16_t> samples);
  size_t block_room() const;  // samples the block can still take

  // Writes the block to the file and empties it. I/O: call it between frames. The first error is
  // kept; writing stops there.
  void flush();
  // Flushes, writes the final sizes into the header and closes the file. Throws SoundError with
  // the first error met since the file was created. Later calls do nothing.
  void finish();
  bool finished() const { return fd_ < 0; }

  uint64_t sample_frames() const { return total_samples_ / channels; }  // written or waiting in the block
  const std::string& error() const { return error_; }

 private:
  friend class SoundSystem;

  void fail(const std::string& message);

  std::filesystem::path path_;
  int fd_ = -1;
  std::unique_ptr<int16_t[]> block_;
  size_t block_used_ = 0;       // samples
  uint64_t total_samples_ = 0;  // samples accepted since creation
  uint64_t written_bytes_ = 0;  // sample bytes in the file
  bool limit_reached_ = false;  // the format's 4 GiB are full: later frames are dropped
  std::string error_;
  SoundSystem* attached_ = nullptr;  // the system recording into it
};

class SoundSystem {
 public:
  static constexpr uint32_t output_rate = 44100;
  static constexpr uint32_t frames_per_second = 18;
  static constexpr uint32_t samples_per_frame = output_rate / frames_per_second;  // 2450 per channel
  static_assert(samples_per_frame * frames_per_second == output_rate);

  SoundSystem();
  // Releases every device and buffer; ends a recording (an owned file is finished).
  ~SoundSystem();
  SoundSystem(const SoundSystem&) = delete;
  SoundSystem& operator=(const SoundSystem&) = delete;

  // --- Current system --------------------------------------------------------------------------
  // The system that the C functions of platform/sound_device.h act on, for this thread.
  static SoundSystem* current();
  // Makes `system` current (nullptr: none) until the scope ends, then restores the previous one.
  class Scope {
   public:
    explicit Scope(SoundSystem* system);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    SoundSystem* previous_;
  };

  // The token that SoundActiveWindow returns while this system is current: its host's window.
  void* window_token() { return &window_token_; }

  // --- The clock -------------------------------------------------------------------------------
  // One host frame: mixes 1/18 s of every playing buffer and advances their positions (see the
  // top of this file). Allocates nothing and does no I/O.
  void advance_frame();
  uint64_t frames() const { return frames_; }
  // The mix of the last frame: samples_per_frame interleaved stereo pairs (silence before the
  // first frame).
  std::span<const int16_t> last_mix() const;

  // --- Inspection ------------------------------------------------------------------------------
  SoundBufferInfo buffer(const SOUND_BUFFER* buffer) const;
  size_t live_buffers() const;
  size_t live_devices() const;
  size_t playing_buffers() const;
  // Forgets the play counts (the host's `clear`).
  void clear_plays();

  // --- Recording -------------------------------------------------------------------------------
  // Records every following frame into `recorder`, which must outlive the recording; nullptr
  // stops recording. Throws SoundError when another system records into it.
  void record_into(WavRecorder* recorder);
  // Records into a file of its own. Throws SoundError when the file cannot be created.
  void record_to_file(const std::filesystem::path& path);
  bool recording() const { return recorder_ != nullptr; }
  // The block cannot take another frame: flush before the next one.
  bool recording_block_full() const;
  // Writes the recorded frames out (I/O: between frames only).
  void flush_recording();
  // Ends the recording: an owned file is finished (throws SoundError on a write error), a
  // shared recorder is flushed and left for its owner to finish.
  void finish_recording();
  uint64_t dropped_frames() const { return dropped_frames_; }

 private:
  friend struct SoundApi;  // the C functions of platform/sound_device.h
  struct State;

  std::unique_ptr<State> state_;
  char window_token_ = 0;
  uint64_t frames_ = 0;
  uint64_t dropped_frames_ = 0;
  WavRecorder* recorder_ = nullptr;
  std::unique_ptr<WavRecorder> owned_recorder_;
};

}  // namespace host
