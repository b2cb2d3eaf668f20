// SdlRumbleMotor: game controller rumble, or an SDL haptic device's.
#include "platform/haptics/SdlRumbleMotor.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <type_traits>

static_assert(std::is_same_v<SDL_JoystickID, std::int32_t>, "the header keeps the controller's id as a 32-bit integer");

#include "platform/core/Log.h"

SdlRumbleMotor::SdlRumbleMotor(Log* log) : m_log(log) {
    m_initialised = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC) == 0;
    if (m_initialised) Find();
}

SdlRumbleMotor::~SdlRumbleMotor() {
    Close();
    if (m_initialised) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC);
}

void SdlRumbleMotor::Find() {
    for (int i = 0; i < SDL_NumJoysticks() && !m_controller; ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* c = SDL_GameControllerOpen(i);
        if (c && SDL_GameControllerHasRumble(c)) {
            m_controller = c;
            m_joystick = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
        } else if (c) {
            SDL_GameControllerClose(c);
        }
    }
    for (int i = 0; i < SDL_NumHaptics() && !m_controller && !m_haptic; ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (h && SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0)
            m_haptic = h;
        else if (h)
            SDL_HapticClose(h);
    }
    if (m_log && m_controller)
        m_log->Info(std::string("haptics: rumbling on \"") + SDL_GameControllerName(m_controller) + "\"");
    else if (m_log && m_haptic)
        m_log->Info("haptics: rumbling on the haptic device");
}

void SdlRumbleMotor::Close() {
    if (m_controller) SDL_GameControllerClose(m_controller);
    if (m_haptic) SDL_HapticClose(m_haptic);
    m_controller = nullptr;
    m_haptic = nullptr;
    m_joystick = -1;
}

bool SdlRumbleMotor::Rumble(float low, float high, float seconds) {
    auto strength = [](float v) {
        return static_cast<Uint16>(std::lround(std::clamp(v, 0.0f, 1.0f) * 0xffff));
    };
    const Uint32 ms = static_cast<Uint32>(std::max(0.0f, seconds) * 1000.0f);
    if (m_controller) return SDL_GameControllerRumble(m_controller, strength(low), strength(high), ms) == 0;
    if (m_haptic) return SDL_HapticRumblePlay(m_haptic, std::clamp(std::max(low, high), 0.0f, 1.0f), ms) == 0;
    return false;
}

void SdlRumbleMotor::HandleEvent(const SDL_Event& event) {
    if (!m_initialised) return;
    if (event.type == SDL_CONTROLLERDEVICEADDED && !m_controller) {
        if (m_haptic) Close();  // a controller is the better motor
        Find();
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED && m_controller &&
               event.cdevice.which == m_joystick) {
        Close();
        Find();
    }
}
