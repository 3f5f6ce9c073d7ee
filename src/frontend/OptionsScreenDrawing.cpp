// The Options screen on the display: a dark panel over the world, the title, a scrolling
// column of labels and values with the chosen line highlighted, and the keys to use along
// the bottom, in the 1024 x 768 2-D space with y up.
#include <algorithm>
#include "core/Translation.h"
#include "frontend/OptionsScreen.h"
#include "render/Renderer.h"

namespace {
constexpr float kWidth = 1024.0f, kHeight = 768.0f;
constexpr float kLineScale = 0.42f, kLineGap = 31.0f, kFirstLineY = 640.0f;
constexpr int kVisibleLines = 17;
// The title stands high enough that the mark of lines scrolled away above fits under it.
constexpr float kTitleBaseline = kHeight - 70.0f;
constexpr float kLabelX = 190.0f, kValueX = 600.0f;

float TextWidth(const Renderer& renderer, const std::string& text, float scale) {
    float width = 0.0f, height = 0.0f;
    renderer.MeasureText(0, text, scale, width, height);
    return width;
}

// The width is measured at the scale ScaleToFit gave back, not at the wanted one, so a text made
// smaller to fit is still centred.
void Centred(Renderer& renderer, const std::string& text, float wanted, float y, int alpha, int r, int g, int b) {
    const float scale = renderer.fonts.ScaleToFit(0, text, wanted, kWidth - 40.0f);
    renderer.DrawText(0, text, scale, (kWidth - TextWidth(renderer, text, scale)) * 0.5f, y, alpha, r, g, b);
}
}  // namespace

void OptionsScreen::Draw(Renderer& renderer, float alpha) const {
    // Clamped before the cast, so an alpha outside 0..1 cannot spill into the other colour bytes
    // when it is shifted below.
    const int shown = static_cast<int>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f);
    renderer.ResetMaterial();
    // Four fifths of the fade goes into the top byte: 255 gives 204, so the world stays faintly
    // visible behind the full panel.
    renderer.DrawRect2D(0.0f, 0.0f, kWidth, kHeight, static_cast<uint32_t>(shown * 4 / 5) << 24, 0.5f);
    if (shown <= 0) return;
    Centred(renderer, Tr("Options"), 0.9f, kTitleBaseline, shown, 255, 255, 255);

    const int count = static_cast<int>(lines.size());
    const int first = std::clamp(selected - kVisibleLines / 2, 0, std::max(0, count - kVisibleLines));
    for (int i = first; i < std::min(count, first + kVisibleLines); ++i) {
        const Line& line = lines[i];
        const float y = kFirstLineY - kLineGap * static_cast<float>(i - first);
        const bool chosen = i == selected;
        if (chosen) {
            renderer.ResetMaterial();
            // The bar is exactly one line gap tall, so it covers its own row and only touches the
            // next ones.
            renderer.DrawRect2D(kLabelX - 20.0f, y - 6.0f, kWidth - kLabelX + 20.0f, y + kLineGap - 6.0f,
                                static_cast<uint32_t>(shown / 3) << 24 | 0x3050A0u, 0.5f);
        }
        // Pad lines are for reading only; they are greyed.
        const int grey = Selectable(line) ? 255 : 150;
        const std::string label = Label(line);
        renderer.DrawText(0, label, renderer.fonts.ScaleToFit(0, label, kLineScale, kValueX - kLabelX - 20.0f), kLabelX, y,
                          shown, grey, grey, grey);
        std::string value = Value(line);
        // Set before the empty test, so a line that has no value yet still shows the prompt.
        if (chosen && waitingForKey) value = Tr("press a key");
        if (value.empty()) continue;
        const bool adjustable = line.kind == MusicVolume || line.kind == EffectsVolume || line.kind == WindowSize ||
                                line.kind == FullScreen || line.kind == ReduceFlashing || line.kind == RenderScaleLine;
        if (chosen && adjustable) value = "<  " + value + "  >";
        // While a key is awaited, green and blue drop to 210 and 90, which turns a white value
        // amber.
        const int g = chosen && waitingForKey ? 210 : grey;
        renderer.DrawText(0, value, kLineScale, kValueX, y, shown, grey, g, chosen && waitingForKey ? 90 : grey);
    }
    if (first > 0) Centred(renderer, "...", kLineScale, kFirstLineY + kLineGap - 4.0f, shown, 150, 150, 150);
    if (first + kVisibleLines < count)
        Centred(renderer, "...", kLineScale, kFirstLineY - kLineGap * kVisibleLines + 8.0f, shown, 150, 150, 150);

    std::string help;
    // The help names lines[selected] directly, so selected must be the index of a line while
    // waitingForKey is set.
    if (waitingForKey)
        help = TrFormat("Press the new key for %s     Escape: keep the old one", {Label(lines[selected])});
    else
        help = Tr("Up, Down: choose     Left, Right: change     Enter: select     Escape: back");
    Centred(renderer, help, 0.32f, 40.0f, shown, 150, 150, 150);
    if (!message.empty()) Centred(renderer, message, 0.36f, 75.0f, shown, 255, 90, 90);
}
