#include "sdl/Cursor.h"

#include <SDL.h>

namespace sdl {

void Cursor::show(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

SDL_Cursor* Cursor::fromSurface(SDL_Surface* surface, rt::Int hotX, rt::Int hotY) {
    return SDL_CreateColorCursor(surface, hotX, hotY);
}

SDL_Cursor* Cursor::fromSystem(rt::Int kind) { return nullptr; }

void Cursor::set(SDL_Cursor* cursor) { SDL_SetCursor(cursor); }

}  // namespace sdl
