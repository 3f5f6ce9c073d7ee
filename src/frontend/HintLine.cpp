// The hint strip's texts, its fades between texts and its endless scroll.
#include "frontend/HintLine.h"
#include <algorithm>
#include <vector>
#include "core/Translation.h"
#include "render/Hud.h"
#include "render/Renderer.h"

namespace {
// Every sentence is followed by nine blanks (the bonus stages' by eight), which keep the
// repetitions on the strip apart. A "%s" is the control named at that place.
const char* const kGap = "         ";
const std::vector<std::string> kTexts[kHintTexts] = {
    {N_("Use %s to walk")},
    {N_("Press %s to Attack")},
    {N_("Press %s next to an enemy to Grab it, then throw it into the others")},
    {N_("Double-Tap in any direction to Dash")},
    {N_("Press %s while holding an enemy to throw it: whoever it hits is defeated")},
    {N_("Press %s while holding an enemy to spin throw")},
    {N_("You can grab two enemies at once")},
    {N_("Defeat many enemies quickly for a Chain Bonus")},
    {""},
    {N_("Get out of the box!")},
    {N_("Press 1-9 here to enter any of the bonus stages")},
    {N_("Hold %s to freeze the game and tap Space to step it")},
    {N_("Throw enemies against the wall to build the pile faster")},
    {N_("Begin the game at Stage 2")},
    {N_("Begin the game at Stage 3")},
    {N_("Begin the game in Challenge Mode at Stage 1")},
    {N_("Begin the game in Challenge Mode at Stage 2")},
    {N_("Begin the game in Challenge Mode at Stage 3")},
    {N_("Start a new game of Vorpex Box"), N_("Pile up defeated enemies to get out of the box."),
     N_("Get higher scores by chaining enemies!")},
    {N_("Start a new game of Vorpex Box in Challenge Mode"),
     N_("Thugs, ninjas and bombs from the start, in three boxes that come round again with less health each time"),
     N_("Vorpex Box masters only!")},
    {N_("List the top ten highest Vorpex Box scores!")},
    {N_("View the credits"), N_("View the credits"), N_("View the credits"), N_("View the credits"), N_("View the credits"),
     N_("View the credits"), N_("Watch to the end for a secret code!")},
    {N_("You know you want to keep playing!"), N_("Why would you want to quit?"), N_("Vorpex Box is fun!"),
     N_("Why not stay awhile?"), N_("Tell your friends about Vorpex Box!")},
};
constexpr int kCheatHint = 10;

// The control each text names, in the order of its "%s".
std::string Control(int id, const ControlWords& words) {
    switch (id) {
    case 0: return words.move;
    case 1: case 5: return words.attack;
    case 2: case 4: return words.grab;
    case 11: return words.pause;
    default: return {};
    }
}
constexpr float kScreenWidth = 1024.0f;
constexpr float kScreenHeight = 768.0f;
}  // namespace

std::string HintText(int id, const ControlWords& words) {
    if (id < 0 || id >= kHintTexts) return {};
    const std::string gap = id == kCheatHint ? std::string(kGap).substr(1) : kGap;
    std::string text;
    for (const std::string& sentence : kTexts[id]) text += TrFormat(sentence.c_str(), {Control(id, words)}) + gap;
    return text;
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
    const std::string text = HintText(current, words);
    const float y = kScreenHeight - kHintStripHeight * alpha;
    // The band is plain black: whatever glyph page the last text left bound must not shape it.
    renderer.ResetMaterial();
    const int alphaByte = static_cast<int>(255.0f * std::clamp(strength, 0.0f, 1.0f));
    renderer.DrawRect2D(0.0f, y, kScreenWidth, kScreenHeight, static_cast<uint32_t>(alphaByte) << 24, 1.0f);
    // A language with taller letters than the strip has room for is set smaller.
    const float baseline = y + 6.0f;
    const Box2D ink = renderer.fonts.InkBox(0, text, kHintTextScale, 0.0f, baseline);
    const float scale = kHintTextScale * std::min({1.0f, (y + kHintStripHeight - baseline) / std::max(1.0f, ink.top - baseline),
                                                   (baseline - y) / std::max(1.0f, baseline - ink.bottom)});
    float width = 0.0f, height = 0.0f;
    renderer.MeasureText(0, text, scale, width, height);
    const int w = static_cast<int>(width);
    // Without a font there is nothing to scroll.
    if (w <= 0) return;
    scroll = (scroll - 1) % w;
    while (scroll > 0) scroll -= w;
    for (float x = static_cast<float>(scroll); x < kScreenWidth; x += width)
        renderer.DrawText(0, text, scale, x, baseline, alphaByte, 255, 255, 255);
}
