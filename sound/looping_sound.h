// A sound that a gauge keeps looping while a condition holds: the brake squeal, the gear horn.
//
// The sound bank plays and stops whatever it is asked to, and the device takes every Play as a
// call of its own: a buffer that already loops is neither restarted nor doubled, but a gauge
// that asked every frame would still make one Play call a frame, and one Stop a frame on a
// silent buffer. A gauge asks every frame, so the loop remembers the buffer it started: it
// starts the loop only when it does not run and stops it only while it runs.
//
// The loop runs only on the handle the sound bank holds now. When the bank has been loaded
// again (toggle_pan_start installed anew) the buffer once started is gone with the old bank; it
// is forgotten, never stopped, and the new buffer is started if the sound is still wanted.
#pragma once

#include "module/aircraft_state.h"
#include "sound/sound_bank.h"

namespace tarnopel::sound {

class Loop {
 public:
  // Keeps `sound` looping while `wanted`, silent otherwise. A sound that failed to load (none)
  // is never started.
  void keep(SoundHandle sound, bool wanted) {
    if (looping_ != sound) looping_ = nullptr;
    if (wanted && looping_ == nullptr && sound != nullptr) {
      play_looping(sound);
      looping_ = sound;
    } else if (!wanted && looping_ != nullptr) {
      stop(looping_);
      looping_ = nullptr;
    }
  }

  bool looping() const { return looping_ != nullptr; }

 private:
  SoundHandle looping_ = nullptr;
};

}  // namespace tarnopel::sound
