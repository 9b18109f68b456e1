#pragma once
// A native image over caller memory, for building native cursors. The caller keeps the pixels
// alive while the surface lives and frees the surface itself.
#include "rt/Types.h"

struct SDL_Surface;

namespace sdl {

class Surface {
public:
    // A 32-bit surface over `pixels` stored B, G, R, A in memory order; no copy is made.
    static SDL_Surface* fromBGRA(void* pixels, rt::Int width, rt::Int height);
    static void free(SDL_Surface* surface);
};

}  // namespace sdl
