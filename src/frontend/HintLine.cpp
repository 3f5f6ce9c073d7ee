// The hint strip's texts, its fades between texts and its endless scroll.
#include "frontend/HintLine.h"
#include <algorithm>
#include "render/Hud.h"
#include "render/Renderer.h"

namespace {
const std::string kGap(9, ' ');
const std::string kTexts[kHintTexts] = {
    "Use the Arrow Keys to walk" + kGap,
    "Press SpaceBar to Attack" + kGap,
    "Press Left Control to Grab" + kGap,
    "Double-Tap in any direction to Dash" + kGap,
    "Press Left Control while holding an enemy to throw" + kGap,
    "Press SpaceBar while holding an enemy to spin throw" + kGap,
    "You can grab two enemies at once" + kGap,
    "Defeat many enemies quickly for a Chain Bonus" + kGap,
    kGap,
    "Get out of the box!" + kGap,
    "Press 1-9 here to enter any of the bonus stages" + std::string(8, ' '),
    "Hold P to freeze the game and tap SpaceBar to step it" + kGap,
    "Throw enemies against the wall to build the pile faster" + kGap,
    "Begin the game at Stage 2" + kGap,
    "Begin the game at Stage 3" + kGap,
    "Begin the game in Challenge Mode at Stage 1" + kGap,
    "Begin the game in Challenge Mode at Stage 2" + kGap,
    "Begin the game in Challenge Mode at Stage 3" + kGap,
    "Start a new game of Vorpex Box" + kGap + "Pile up defeated enemies to get out of the box." + kGap +
        "Get higher scores by chaining enemies!" + kGap,
    "Start a new game of Vorpex Box in Challenge Mode" + kGap + "Vorpex Box masters only!" + kGap,
    "List the top ten highest Vorpex Box scores!" + kGap,
    [] {
        std::string text;
        for (int i = 0; i < 6; ++i) text += "View the credits" + kGap;
        return text + "Watch to the end for a secret code!" + kGap;
    }(),
    "You know you want to keep playing!" + kGap + "Why would you want to quit?" + kGap + "Vorpex Box is fun!" +
        kGap + "Why not stay awhile?" + kGap + "Tell your friends about Vorpex Box!" + kGap,
};
constexpr float kScreenWidth = 1024.0f;
constexpr float kScreenHeight = 768.0f;
}  // namespace

const std::string& HintText(int id) {
    static const std::string none;
    return id >= 0 && id < kHintTexts ? kTexts[id] : none;
}

void HintLine::Show(int id) {
    if (id == current || id == next) return;
    if (visible) {
        next = id;
        switching = true;
        visible = false;
    } else {
        current = id;
        visible = true;
    }
}

void HintLine::Hide() { visible = false; }

void HintLine::Reset() {
    visible = false;
    alpha = 0.0f;
    switching = false;
}

bool HintLine::Animate() {
    if (visible && alpha < 1.0f) alpha += 0.1f;
    if (!visible && alpha > 0.0f) alpha -= 0.1f;
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    // Ten steps of 0.1 in float land a hair above zero; that is the strip fully gone.
    if (alpha < 1e-4f) alpha = 0.0f;
    if (!visible && alpha == 0.0f) {
        if (switching) {
            current = next;
            next = -1;
            switching = false;
            visible = true;
        } else {
            current = next = -1;
        }
        return false;
    }
    return current != -1;
}

void HintLine::Draw(Renderer& renderer, float strength) {
    if (!Animate()) return;
    const std::string& text = HintText(current);
    const float y = kScreenHeight - kHintStripHeight * alpha;
    // The band is plain black: whatever glyph page the last text left bound must not shape it.
    renderer.ResetMaterial();
    const int alphaByte = static_cast<int>(255.0f * std::clamp(strength, 0.0f, 1.0f));
    renderer.DrawRect2D(0.0f, y, kScreenWidth, kScreenHeight, static_cast<uint32_t>(alphaByte) << 24, 1.0f);
    float width = 0.0f, height = 0.0f;
    renderer.MeasureText(0, text, kHintTextScale, width, height);
    const int w = static_cast<int>(width);
    // Without a font there is nothing to scroll.
    if (w <= 0) return;
    scroll = (scroll - 1) % w;
    while (scroll > 0) scroll -= w;
    for (float x = static_cast<float>(scroll); x < kScreenWidth; x += width)
        renderer.DrawText(0, text, kHintTextScale, x, y + 8.0f, alphaByte, 255, 255, 255);
}
