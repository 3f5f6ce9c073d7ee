// OpenGL drawing device. OpenGL never loses its context, but an iconified window is
// reported as a lost device so the game pauses and reloads its resources on return.
#include "platform/GlGraphicsDevice.h"
#include <SDL/SDL.h>
#include <GL/gl.h>

void GlGraphicsDevice::Clear(uint32_t colorXrgb) {
    glClearColor(((colorXrgb >> 16) & 0xff) / 255.0f, ((colorXrgb >> 8) & 0xff) / 255.0f,
                 (colorXrgb & 0xff) / 255.0f, 1.0f);
    glClearDepth(1.0);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlGraphicsDevice::Present() { SDL_GL_SwapBuffers(); }

void GlGraphicsDevice::SetViewport(int x, int y, int width, int height) {
    // OpenGL counts rows from the bottom of the window.
    const SDL_Surface* screen = SDL_GetVideoSurface();
    int windowHeight = screen ? screen->h : height;
    glViewport(x, windowHeight - y - height, width, height);
}

DeviceState GlGraphicsDevice::TestCooperativeLevel() {
    return (SDL_GetAppState() & SDL_APPACTIVE) ? DeviceState::Ready : DeviceState::Lost;
}
