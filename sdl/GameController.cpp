#include "sdl/GameController.h"

#include <SDL.h>

namespace sdl {

GameController::GameController(rt::Int deviceIndex) { ptr = open(deviceIndex); }

void GameController::close() {
    if (haptic) {
        hapticClose(haptic);
        haptic = nullptr;
    }
    if (ptr) {
        close(ptr);
        ptr = nullptr;
    }
}

bool GameController::rumble(rt::Float strength, rt::Int length) {
    if (!haptic) {
        if (rumbleInitialized || !ptr) return false;
        rumbleInitialized = true;
        haptic = hapticOpen(ptr);
        if (!haptic) return false;
        if (rumbleInit(haptic) != 0) {
            hapticClose(haptic);
            haptic = nullptr;
            return false;
        }
    }
    return rumblePlay(haptic, strength, length) == 0;
}

rt::Int GameController::getCount() { return SDL_NumJoysticks(); }

SDL_GameController* GameController::open(rt::Int index) {
    if (!SDL_IsGameController(index)) return nullptr;
    return SDL_GameControllerOpen(index);
}

void GameController::close(SDL_GameController* handle) { SDL_GameControllerClose(handle); }

rt::Int GameController::getAxis(SDL_GameController* handle, rt::Int axis) {
    return SDL_GameControllerGetAxis(handle, static_cast<SDL_GameControllerAxis>(axis));
}

bool GameController::getButton(SDL_GameController* handle, rt::Int button) {
    return SDL_GameControllerGetButton(handle, static_cast<SDL_GameControllerButton>(button)) == 1;
}

rt::Int GameController::getId(SDL_GameController* handle) {
    return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(handle));
}

rt::Int GameController::getDeviceId(rt::Int index) { return SDL_JoystickGetDeviceInstanceID(index); }

const char* GameController::getName(SDL_GameController* handle) { return SDL_GameControllerName(handle); }

SDL_Haptic* GameController::hapticOpen(SDL_GameController* handle) {
    return SDL_HapticOpenFromJoystick(SDL_GameControllerGetJoystick(handle));
}

void GameController::hapticClose(SDL_Haptic* haptic) { SDL_HapticClose(haptic); }

rt::Int GameController::rumbleInit(SDL_Haptic* haptic) { return SDL_HapticRumbleInit(haptic); }

rt::Int GameController::rumblePlay(SDL_Haptic* haptic, rt::Float strength, rt::Int length) {
    return SDL_HapticRumblePlay(haptic, static_cast<float>(strength), static_cast<Uint32>(length));
}

}  // namespace sdl
