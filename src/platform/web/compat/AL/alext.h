// <AL/alext.h> for the browser build: the compiler's OpenAL (on Web Audio)
// ships only al.h and alc.h. These are the few OpenAL Soft extension names
// the engine asks about; the browser's OpenAL reports none of the
// extensions, so they are only ever compiled, never called.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdint>

#ifndef ALC_APIENTRY
#define ALC_APIENTRY
#endif

// ALC_SOFT_device_clock
typedef int64_t ALCint64SOFT;
#define ALC_DEVICE_LATENCY_SOFT 0x1601
typedef void(ALC_APIENTRY* LPALCGETINTEGER64VSOFT)(ALCdevice* device, ALCenum pname, ALsizei size,
                                                  ALCint64SOFT* values);
