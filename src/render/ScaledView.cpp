// Making, drawing into and showing the 3-D view's off-screen target.
#include "render/ScaledView.h"
#include <algorithm>
#include <cmath>
#include "core/Log.h"

namespace {
// Where a window pixel edge lands on a target scaled by `scale`.
int Scaled(int at, double scale) { return static_cast<int>(std::lround(static_cast<double>(at) * scale)); }
}  // namespace

bool ScaledView::Begin(int percent, int width, int height, const uint32_t* backdrop) {
    drawing = false;
    shownPercent = 100;
    if (percent >= 100 || refused || width <= 0 || height <= 0) return false;
    // Rounding could give 0 for a small window, as 1 % of 40 is 0.4, so each side is held to at
    // least one pixel.
    const int w = std::max(1, Scaled(width, percent / 100.0)), h = std::max(1, Scaled(height, percent / 100.0));
    // The target is kept from frame to frame and remade only when its pixel size changes. Release
    // sets it to 0 first, so a failed creation leaves no stale handle behind.
    if (target == 0 || w != targetWidth || h != targetHeight) {
        Release();
        target = device.CreateTarget(w, h);
        if (target == 0) {
            refused = true;
            WriteLog("The graphics device cannot draw off screen: the 3-D view is drawn at full resolution");
            return false;
        }
        targetWidth = w;
        targetHeight = h;
    }
    windowWidth = width;
    windowHeight = height;
    device.SetTarget(target);
    opaque = backdrop != nullptr;
    if (opaque)
        device.Clear(*backdrop);
    else
        device.ClearTransparent();
    drawing = true;
    shownPercent = percent;
    return true;
}

void ScaledView::Map(int& x, int& y, int& width, int& height) const {
    if (!drawing) return;
    // The ratio comes from the target's rounded size, not the percentage, so the whole window maps
    // onto exactly the whole target. Begin turns away empty windows, so neither divisor is 0 while
    // drawing.
    const double sx = static_cast<double>(targetWidth) / windowWidth, sy = static_cast<double>(targetHeight) / windowHeight;
    // Both edges are scaled, rather than the width, so neighbours still meet: at 0.5, x 3 and
    // width 3 give edges 2 and 3, and a rectangle starting at 6 also starts at 3. This must
    // precede the overwriting of x and y.
    const int x1 = Scaled(x + width, sx), y1 = Scaled(y + height, sy);
    x = Scaled(x, sx);
    y = Scaled(y, sy);
    width = x1 - x;
    height = y1 - y;
}

void ScaledView::Show() {
    if (!drawing) return;
    drawing = false;
    device.SetTarget(0);
    device.DrawTarget(target, 0, 0, windowWidth, windowHeight, !opaque);
}

void ScaledView::Release() {
    drawing = false;
    if (target) device.ReleaseTarget(target);
    target = 0;
    targetWidth = targetHeight = 0;
}
