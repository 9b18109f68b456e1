#include "sdl/Surface.h"

#include <SDL.h>

namespace sdl {

SDL_Surface* Surface::fromBGRA(void* pixels, rt::Int width, rt::Int height) {
    return SDL_CreateRGBSurfaceFrom(pixels, width, height, 32, width * 4, 0x00FF0000, 0x0000FF00, 0x000000FF,
                                    0xFF000000);
}

void Surface::free(SDL_Surface* surface) { SDL_FreeSurface(surface); }

}  // namespace sdl
