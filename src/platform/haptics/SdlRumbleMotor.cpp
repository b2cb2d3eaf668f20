// SdlRumbleMotor: game controller rumble, or an SDL haptic device's.
#include "platform/haptics/SdlRumbleMotor.h"

#include "platform/sdl/SdlLibrary.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

// Holds at most one open device, a controller or else a haptic device, and sends each rumble to
// it. The constructor starts SDL's subsystems and Find picks the device; HandleEvent picks again
// as controllers come and go. Close must run before the subsystems shut down, as the destructor
// does.
static_assert(std::is_same_v<SDL_JoystickID, std::int32_t>, "the header keeps the controller's id as a 32-bit integer");

#include "platform/core/Log.h"

SdlRumbleMotor::SdlRumbleMotor(Log* log) : m_log(log) {
    std::string error;  // without SDL there is no controller to find: nothing rumbles
    m_sdl = LoadSdl(error);
    m_initialised = m_sdl && m_sdl->SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC) == 0;
    if (m_initialised) Find();
}

SdlRumbleMotor::~SdlRumbleMotor() {
    Close();
    if (m_initialised) m_sdl->SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC);
}

// Expects both handles to be null, since the haptic loop runs only when no controller that rumbles
// was found.
void SdlRumbleMotor::Find() {
    for (int i = 0; i < m_sdl->SDL_NumJoysticks() && !m_controller; ++i) {
        if (!m_sdl->SDL_IsGameController(i)) continue;
        SDL_GameController* c = m_sdl->SDL_GameControllerOpen(i);
        if (c && m_sdl->SDL_GameControllerHasRumble(c)) {
            m_controller = c;
            // Removal events carry this instance id, not the device index i, so HandleEvent needs
            // it to recognise its own controller.
            m_joystick = m_sdl->SDL_JoystickInstanceID(m_sdl->SDL_GameControllerGetJoystick(c));
        } else if (c) {
            m_sdl->SDL_GameControllerClose(c);
        }
    }
    for (int i = 0; i < m_sdl->SDL_NumHaptics() && !m_controller && !m_haptic; ++i) {
        SDL_Haptic* h = m_sdl->SDL_HapticOpen(i);
        if (h && m_sdl->SDL_HapticRumbleSupported(h) == SDL_TRUE && m_sdl->SDL_HapticRumbleInit(h) == 0)
            m_haptic = h;
        else if (h)
            m_sdl->SDL_HapticClose(h);
    }
    if (m_log && m_controller)
        m_log->Info(std::string("haptics: rumbling on \"") + m_sdl->SDL_GameControllerName(m_controller) + "\"");
    else if (m_log && m_haptic)
        m_log->Info("haptics: rumbling on the haptic device");
}

void SdlRumbleMotor::Close() {
    if (m_controller) m_sdl->SDL_GameControllerClose(m_controller);
    if (m_haptic) m_sdl->SDL_HapticClose(m_haptic);
    m_controller = nullptr;
    m_haptic = nullptr;
    m_joystick = -1;
}

bool SdlRumbleMotor::Rumble(float low, float high, float seconds) {
    auto strength = [](float v) {
        // Clamped first so the cast cannot wrap: 0.5 gives 32767.5, rounded to 32768, and 2.0
        // gives 65535.
        return static_cast<Uint16>(std::lround(std::clamp(v, 0.0f, 1.0f) * 0xffff));
    };
    const Uint32 ms = static_cast<Uint32>(std::max(0.0f, seconds) * 1000.0f);
    if (m_controller) return m_sdl->SDL_GameControllerRumble(m_controller, strength(low), strength(high), ms) == 0;
    // This call takes one strength, so the stronger motor wins: low 0.2 and high 0.7 play at 0.7.
    if (m_haptic) return m_sdl->SDL_HapticRumblePlay(m_haptic, std::clamp(std::max(low, high), 0.0f, 1.0f), ms) == 0;
    return false;
}

void SdlRumbleMotor::HandleEvent(const SDL_Event& event) {
    if (!m_initialised) return;
    if (event.type == SDL_CONTROLLERDEVICEADDED && !m_controller) {
        // If the new controller cannot rumble, Find opens a haptic device again.
        if (m_haptic) Close();  // a controller is the better motor
        Find();
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED && m_controller &&
               event.cdevice.which == m_joystick) {
        Close();
        // Another controller still plugged in, or a haptic device, takes over.
        Find();
    }
}
