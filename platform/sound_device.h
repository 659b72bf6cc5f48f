// The sound device the module plays its cockpit sounds through. The sound bank keeps one
// buffer per recording; the device itself is the platform's.
#pragma once

extern "C" {

// A static secondary sound buffer of the device. Opaque to the module.
struct SOUND_BUFFER;

}  // extern "C"
