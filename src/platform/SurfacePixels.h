// Surfaces from SDL2_image and SDL2_ttf into the plain pixels the rest of the game takes,
// through each surface's own format: palettes, 24-bit files and glyphs all come out as RGBA.
#pragma once
#include <SDL2/SDL.h>
#include "platform/ImageFile.h"

// Copies the rows firstRow .. firstRow + rows - 1 of the surface (all of them by default).
void CopySurface(SDL_Surface* surface, ImageData& image, int firstRow = 0, int rows = -1);
