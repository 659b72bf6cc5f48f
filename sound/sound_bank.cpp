// The cockpit's sound bank: one static buffer of the platform's sound device per recording.
//
// The recordings are the module's resources by name; a name the module does not carry is
// read from a file of that name (relative to the host's working directory), so a sound can be
// replaced without rebuilding the module. A recording that cannot be found, read or played
// leaves its handle none, and every gauge that plays it then plays nothing: the cockpit works
// on without that sound, silently.
//
// Everything here runs when toggle_pan_start is installed or killed, and in the play calls of
// the gauges; only the latter are on the frame path, and they are one device call each.

#include "sound/sound_bank.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <limits>
#include <optional>

#include "platform/resources.h"
#include "platform/sound_device.h"
#include "sound/riff.h"

namespace tarnopel::sound {

namespace {

struct Sound {
  const char* name;
  SoundHandle AircraftState::*handle;
  int16_t AircraftState::*volume;
};

// Load order; release runs backwards.
constexpr Sound sounds[] = {
    {"CLICK", &AircraftState::sound_click, &AircraftState::volume_click},
    {"HI", &AircraftState::sound_hi, &AircraftState::volume_hi},
    {"LO", &AircraftState::sound_lo, &AircraftState::volume_lo},
    {"GONGMONO", &AircraftState::sound_gongmono, &AircraftState::volume_gongmono},
    {"KLAXONCONT", &AircraftState::sound_klaxoncont, &AircraftState::volume_klaxoncont},
    {"SONNERIE", &AircraftState::sound_sonnerie, &AircraftState::volume_sonnerie},
    {"BRAKESSND", &AircraftState::sound_brakessnd, &AircraftState::volume_brakessnd},
    {"CRECELLE", &AircraftState::sound_crecelle, &AircraftState::volume_crecelle},
    {"KLAXONGEAR", &AircraftState::sound_klaxongear, &AircraftState::volume_klaxongear},
    {"CACHEMETAL", &AircraftState::sound_cachemetal, &AircraftState::volume_cachemetal},
    {"V80KTS", &AircraftState::sound_v80kts, &AircraftState::volume_v80kts},
    {"V1KTS", &AircraftState::sound_v1kts, &AircraftState::volume_v1kts},
    {"VRKTS", &AircraftState::sound_vrkts, &AircraftState::volume_vrkts},
    {"AIRCOND", &AircraftState::sound_aircond, &AircraftState::volume_aircond},
    {"AIRCONDENT", &AircraftState::sound_aircondent, &AircraftState::volume_aircondent},
    {"AIRCONDSORT", &AircraftState::sound_aircondsort, &AircraftState::volume_aircondsort},
};
static_assert(std::size(sounds) == 16);

// Static buffer; frequency, pan and volume control; current-position mode 2.
constexpr uint32_t buffer_flags = SOUND_BUFFER_GET_CURRENT_POSITION2 | SOUND_BUFFER_CTRL_VOLUME |
                                  SOUND_BUFFER_CTRL_PAN | SOUND_BUFFER_CTRL_FREQUENCY | SOUND_BUFFER_STATIC;
static_assert(buffer_flags == 0x000100E2);

constinit SOUND_DEVICE* device = nullptr;
constinit void* instance = nullptr;

// A buffer holding the samples, or none. A buffer that was created but could not be filled is
// released: half a sound is no sound.
SoundHandle create_filled(const Wave& wave) {
  SOUND_BUFFER_DESC desc{};
  desc.size = SOUND_BUFFER_DESC_SIZE;
  desc.flags = buffer_flags;
  desc.buffer_bytes = wave.data_size;
  desc.format = &wave.format;
  SOUND_BUFFER* buffer = nullptr;
  if (SoundCreateBuffer(device, &desc, &buffer) != SOUND_OK || buffer == nullptr) return nullptr;

  void* region1 = nullptr;
  void* region2 = nullptr;
  uint32_t bytes1 = 0;
  uint32_t bytes2 = 0;
  if (SoundLockBuffer(buffer, 0, wave.data_size, &region1, &bytes1, &region2, &bytes2) != SOUND_OK) {
    SoundReleaseBuffer(buffer);
    return nullptr;
  }
  // The regions together cover the locked length; never copy more than the samples hold.
  const uint32_t copy1 = region1 != nullptr ? std::min(bytes1, wave.data_size) : 0;
  const uint32_t copy2 = region2 != nullptr ? std::min(bytes2, wave.data_size - copy1) : 0;
  if (copy1 > 0) std::memcpy(region1, wave.data, copy1);
  if (copy2 > 0) std::memcpy(region2, wave.data + copy1, copy2);
  if (SoundUnlockBuffer(buffer, region1, copy1, region2, copy2) != SOUND_OK) {
    SoundReleaseBuffer(buffer);
    return nullptr;
  }
  return buffer;
}

SoundHandle load_image(const void* image, size_t length) {
  const std::optional<Wave> wave = parse_wave(image, length);
  return wave ? create_filled(*wave) : nullptr;
}

// The recording from a file of that name, mapped read-only for as long as it is copied.
SoundHandle load_file(const char* path) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) {
    ::close(fd);
    return nullptr;
  }
  const size_t length = static_cast<size_t>(st.st_size);
  void* view = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE, fd, 0);
  ::close(fd);  // the mapping keeps the file
  if (view == MAP_FAILED) return nullptr;
  const SoundHandle sound = load_image(view, length);
  ::munmap(view, length);
  return sound;
}

SoundHandle load(const char* name) {
  uint32_t size = 0;
  if (const void* resource = ResourceFindData(instance, name, &size)) return load_image(resource, size);
  return load_file(name);
}

void release(SoundHandle& sound) {
  if (sound == nullptr) return;
  SoundReleaseBuffer(sound);
  sound = nullptr;
}

}  // namespace

void install(void* module_instance) {
  // Installed again (a second toggle_pan_start, or the same one re-created): give back the
  // previous buffers and device before loading into the same handles, so nothing leaks.
  kill();

  instance = module_instance;
  if (SoundCreateDevice(&device) != SOUND_OK || device == nullptr) {
    device = nullptr;
    return;  // no device: every sound stays none
  }
  SoundSetCooperativeLevel(device, SoundActiveWindow(), SOUND_COOPERATIVE_NORMAL);

  for (const Sound& s : sounds) aircraft_state.*s.handle = load(s.name);
  apply_volumes();
}

void kill() {
  for (auto s = std::rbegin(sounds); s != std::rend(sounds); ++s) release(aircraft_state.*s->handle);
  if (device != nullptr) {
    SoundReleaseDevice(device);
    device = nullptr;
  }
  instance = nullptr;
}

void play(SoundHandle sound) {
  if (sound != nullptr) SoundPlayBuffer(sound, 0);
}

void play_looping(SoundHandle sound) {
  if (sound != nullptr) SoundPlayBuffer(sound, SOUND_PLAY_LOOPING);
}

void stop(SoundHandle sound) {
  if (sound != nullptr) SoundStopBuffer(sound);
}

void set_volume(SoundHandle sound, int32_t hundredths_db) {
  if (sound != nullptr) SoundSetBufferVolume(sound, std::clamp(hundredths_db, SOUND_VOLUME_MIN, SOUND_VOLUME_MAX));
}

void apply_volumes() {
  for (const Sound& s : sounds) set_volume(aircraft_state.*s.handle, aircraft_state.*s.volume);
}

void change_volumes(int32_t step) {
  constexpr int32_t lowest = std::numeric_limits<int16_t>::min(), highest = std::numeric_limits<int16_t>::max();
  for (const Sound& s : sounds) {
    int16_t& volume = aircraft_state.*s.volume;
    volume = static_cast<int16_t>(std::clamp(volume + step, lowest, highest));  // a field never wraps round
  }
  apply_volumes();
}

}  // namespace tarnopel::sound
