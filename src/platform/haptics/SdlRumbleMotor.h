// SdlRumbleMotor: the rumble of the first game controller (or haptic device)
// that SDL finds. With none it does nothing, quietly; a controller plugged in
// later is taken up when the window's event pump passes its events on.
#pragma once

#include <cstdint>

#include "platform/haptics/RumbleHaptics.h"

class Log;
// SDL stays in the .cpp: its users see only these declarations.
union SDL_Event;
struct SdlLibrary;
struct _SDL_GameController;
struct _SDL_Haptic;

class SdlRumbleMotor : public RumbleMotor {
public:
    /// Starts SDL's controller and haptic support and looks for a device.
    explicit SdlRumbleMotor(Log* log = nullptr);
    ~SdlRumbleMotor() override;
    SdlRumbleMotor(const SdlRumbleMotor&) = delete;
    SdlRumbleMotor& operator=(const SdlRumbleMotor&) = delete;

    bool HasDevice() const { return m_controller || m_haptic; }
    bool Rumble(float low, float high, float seconds) override;
    /// Controllers coming and going.
    void HandleEvent(const SDL_Event& event);

private:
    void Find();
    void Close();

    Log* m_log;
    const SdlLibrary* m_sdl = nullptr;  // null when SDL could not be loaded
    bool m_initialised = false;
    _SDL_GameController* m_controller = nullptr;
    _SDL_Haptic* m_haptic = nullptr;
    std::int32_t m_joystick = -1;  // the controller's instance id (SDL_JoystickID)
};
