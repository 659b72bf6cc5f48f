// The cockpit's sixteen sounds: loaded when toggle_pan_start is installed, released when it is
// killed, and played by any gauge through its handle in the shared aircraft state
// (aircraft_state.sound_click, ...). A sound that failed to load has the handle none and every
// call on it does nothing.
#pragma once

#include <cstdint>

#include "module/aircraft_state.h"

namespace tarnopel::sound {

// Creates the sound device and loads the sixteen sounds from the module's resources (or files
// of the same names), then applies their volumes, in table order.
void install(void* module_instance);

// Releases the sixteen sounds in reverse table order, then the device.
void kill();

// Plays a sound once from its current position (a sound that already plays goes on).
void play(SoundHandle sound);
// Plays a sound until it is stopped.
void play_looping(SoundHandle sound);
void stop(SoundHandle sound);
// Hundredths of a decibel; above 0 counts as 0, below -10000 as -10000.
void set_volume(SoundHandle sound, int32_t hundredths_db);
// Applies every sound's shared volume field to its buffer, in table order.
void apply_volumes();
// The master volume: moves every sound's shared volume by the same step (hundredths of a
// decibel), then applies them all. The fields keep what the steps make of them; only what the
// buffers are given is limited.
void change_volumes(int32_t step);

}  // namespace tarnopel::sound
