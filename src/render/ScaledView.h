// The frame's 3-D view drawn at a fraction of the window's pixels: an off-screen target of
// that size that the view's draws go into, laid over the whole window afterwards, scaled up
// with linear filtering, before the 2-D layers are drawn sharp on top. At 100 % there is no
// target and everything is drawn straight into the window, as ever.
#pragma once
#include "platform/GraphicsDevice.h"

class ScaledView {
public:
    explicit ScaledView(GraphicsDevice& device) : device(device) {}

    // Draws from now on into a target of `percent` of width x height, made or remade as
    // needed: cleared to the backdrop colour when one is given (the view then covers the
    // whole window), else transparent, to lay over what the window holds. False, drawing
    // into the window, at 100 % or when the device cannot make a target (said once in the
    // log; then the window is used from then on).
    bool Begin(int percent, int width, int height, const uint32_t* backdrop);
    // Turns a rectangle of the window (from its top-left) into the same one on the target
    // while the view is drawn there; unchanged otherwise.
    void Map(int& x, int& y, int& width, int& height) const;
    // Lays what was drawn over the window and draws into the window again.
    void Show();
    bool Drawing() const { return drawing; }
    bool Available() const { return !refused; }
    // The scale of the last view begun, 100 when it went straight to the window.
    int Percent() const { return shownPercent; }
    // Gives the target back (on losing the device, at exit).
    void Release();

private:
    GraphicsDevice& device;
    TargetId target = 0;
    int targetWidth = 0, targetHeight = 0;
    int windowWidth = 0, windowHeight = 0;
    bool drawing = false;
    bool opaque = false;
    bool refused = false;
    int shownPercent = 100;
};
