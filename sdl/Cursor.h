#pragma once
// Native mouse cursors: the system cursor's visibility, colour cursors made from surfaces, and
// the cursor in force. Cursors are SDL handles owned by their caller.
#include "rt/Types.h"

struct SDL_Cursor;
struct SDL_Surface;

namespace sdl {

class Cursor {
public:
    static void show(bool visible);
    // A colour cursor with its hot spot; null when SDL refuses (no cursor support, hot spot
    // outside the surface).
    static SDL_Cursor* fromSurface(SDL_Surface* surface, rt::Int hotX, rt::Int hotY);
    // The platform's own cursor shapes are not offered: always null.
    static SDL_Cursor* fromSystem(rt::Int kind);
    static void set(SDL_Cursor* cursor);
};

}  // namespace sdl
