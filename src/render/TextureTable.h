// The game's 47 texture slots: which picture file fills each one, which pictures can be
// textures, and the power-of-two size a picture is stored in on the graphics device.
#pragma once

constexpr int kTextureSlotCount = 47;

// Picture file of every slot, in slot (and load) order, relative to the game folder.
extern const char* const kTextureFiles[kTextureSlotCount];

// The largest texture side made: every picture the decoder takes (kLargestImageSide) fits,
// and every OpenGL context the game runs on (OpenGL 2 class hardware and up) allows it.
constexpr int kLargestTextureSide = 4096;

// Side of the square texture that holds a width x height picture: the picture's own side
// when it is a power-of-two square (whatever its size), otherwise the smallest of 2, 4,
// ..., kLargestTextureSide that fits both sides. 0 when the picture is larger than that (or
// empty): such a picture is not loaded.
int TextureSide(int width, int height);
// The texture that holds a picture TextureSide accepts: each side padded on its own to the
// next power of two, so a wide banner is not stored in a square of mostly nothing. False
// for a picture TextureSide refuses.
bool TextureSize(int width, int height, int& textureWidth, int& textureHeight);
