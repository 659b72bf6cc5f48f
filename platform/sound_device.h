// The sound device the module plays its cockpit sounds through: the few operations of the
// platform's sound system that the sound bank uses, with its semantics.
//
// - A device is created on the default output and given the normal cooperative level for the
//   host's active window; its buffers can be played once the level is set.
// - A static buffer is created from a wave format and a size in bytes, then filled by locking
//   it from offset 0 (the lock may hand back one or two regions), copying, and unlocking. The
//   format must be consistent PCM: 8-bit unsigned or 16-bit signed, mono or stereo, 11025 to
//   44100 Hz (else SOUND_ERROR_BAD_FORMAT); a buffer starts silent.
// - Play starts the buffer from its current position, once or looping; playing a buffer that
//   already plays neither restarts nor doubles it, but takes the new looping flag. A
//   once-played buffer stops at its end and, as in DirectSound, its position returns to the
//   start, so the next Play plays it again; a looping one wraps. Stop keeps the position.
// - Volume is in hundredths of a decibel: 0 is full, -10000 silent; values above 0 are taken as
//   0 and below -10000 as -10000. It needs a buffer created with SOUND_BUFFER_CTRL_VOLUME.
// - Buffers and the device are released when no longer needed; releasing the device releases
//   the buffers it still has.
//
// Every operation returns SOUND_OK or an error code; the module checks none but creation. A
// null or released device or buffer is SOUND_ERROR_INVALID_CALL (nothing happens), as is a
// call that the description below does not allow.
//
// The functions live in the platform's sound library (libtarnopel_platform.so), which the
// module links like any system library; the host behind it decides where the sound goes.
#pragma once

#include <cstdint>

extern "C" {

struct SOUND_DEVICE;
struct SOUND_BUFFER;

enum : int32_t {
  SOUND_OK = 0,
  SOUND_ERROR_INVALID_CALL = -1,
  SOUND_ERROR_BAD_FORMAT = -2,
  SOUND_ERROR_OUT_OF_MEMORY = -3,
  SOUND_ERROR_NO_DEVICE = -4,
};

inline constexpr uint16_t WAVE_FORMAT_PCM = 1;

// The wave format of a buffer, laid out as a RIFF "fmt " chunk begins (the first 14 bytes are
// what every PCM file has; bits_per_sample follows for PCM). The device reads the first 16 bytes
// only: extra_size does not exist for PCM, and a format taken from a 16-byte chunk lacks it.
struct WAVE_FORMAT {
  uint16_t format_tag;
  uint16_t channels;
  uint32_t samples_per_sec;
  uint32_t avg_bytes_per_sec;
  uint16_t block_align;
  uint16_t bits_per_sample;
  uint16_t extra_size;
};

// Buffer flags.
inline constexpr uint32_t SOUND_BUFFER_CTRL_FREQUENCY = 0x00000020;
inline constexpr uint32_t SOUND_BUFFER_CTRL_PAN = 0x00000040;
inline constexpr uint32_t SOUND_BUFFER_CTRL_VOLUME = 0x00000080;
inline constexpr uint32_t SOUND_BUFFER_STATIC = 0x00000002;
inline constexpr uint32_t SOUND_BUFFER_GET_CURRENT_POSITION2 = 0x00010000;

// What a buffer is created from: a 36-byte description.
struct SOUND_BUFFER_DESC {
  uint32_t size;  // SOUND_BUFFER_DESC_SIZE (36, the record's size on the original 32-bit platform) or sizeof here
  uint32_t flags;
  uint32_t buffer_bytes;
  uint32_t reserved;
  const WAVE_FORMAT* format;
  uint8_t algorithm_3d[16];  // all zero: no 3D algorithm
};

inline constexpr uint32_t SOUND_BUFFER_DESC_SIZE = 36;

// Cooperative levels.
inline constexpr uint32_t SOUND_COOPERATIVE_NORMAL = 1;

// Play flags.
inline constexpr uint32_t SOUND_PLAY_LOOPING = 0x00000001;

// Volume range.
inline constexpr int32_t SOUND_VOLUME_MAX = 0;
inline constexpr int32_t SOUND_VOLUME_MIN = -10000;

int32_t SoundCreateDevice(SOUND_DEVICE** device);
// The window the host is drawing into; the device plays while it is active.
void* SoundActiveWindow();
int32_t SoundSetCooperativeLevel(SOUND_DEVICE* device, void* window, uint32_t level);
int32_t SoundCreateBuffer(SOUND_DEVICE* device, const SOUND_BUFFER_DESC* desc, SOUND_BUFFER** buffer);
// [offset, offset + bytes) of the buffer: one region, or two when it runs past the end (the
// second from the start; region2/bytes2 may be null when it cannot). One lock at a time; the
// unlock hands back the regions as locked (a region left unwritten may be null with 0 bytes)
// and the bytes written, at most the bytes locked.
int32_t SoundLockBuffer(SOUND_BUFFER* buffer, uint32_t offset, uint32_t bytes, void** region1, uint32_t* bytes1,
                        void** region2, uint32_t* bytes2);
int32_t SoundUnlockBuffer(SOUND_BUFFER* buffer, void* region1, uint32_t bytes1, void* region2, uint32_t bytes2);
int32_t SoundPlayBuffer(SOUND_BUFFER* buffer, uint32_t flags);
int32_t SoundStopBuffer(SOUND_BUFFER* buffer);
int32_t SoundSetBufferVolume(SOUND_BUFFER* buffer, int32_t hundredths_db);
void SoundReleaseBuffer(SOUND_BUFFER* buffer);
void SoundReleaseDevice(SOUND_DEVICE* device);

}  // extern "C"
