// What each front-end screen puts on the display, in the 1024 x 768 2-D space with y up:
// the logos, the title's band and menu carousel, the pause and interstitial panels, the
// credits roll, the high-score table and the quitting fade.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include "core/Log.h"
#include "core/Problems.h"
#include "core/Translation.h"
#include "core/Utf8.h"
#include "frontend/FrontEnd.h"
#include "platform/ImageFile.h"
#include "render/Renderer.h"

namespace {
constexpr float kWidth = 1024.0f;
constexpr float kHeight = 768.0f;

// The prompts of the screens that wait for a key, on the black of the band at the bottom:
// big enough to read in a small window and light enough to stand out.
constexpr const char* kContinuePrompt = N_("Press Spacebar");
constexpr const char* kExitPrompt = N_("Press Spacebar to Exit");
constexpr float kPromptScale = 0.45f, kPromptBaseline = 12.0f;
constexpr int kPromptGrey = 200;
// The smallest scale at which a menu entry stands 12 pixels tall in a 640 x 480 window.
constexpr float kReadableSideScale = 0.44f;
// The solid black band along the bottom of the credits and the high-score table that their
// prompts stand on, and its height while a name is typed (both lines of the name entry).
constexpr float kFooterTop = 44.0f, kNameEntryFooterTop = 98.0f;
// The name entry's request, a blue light enough to read on the band.
constexpr int kNameEntryRgb[3] = {110, 150, 255};

int Alpha255(float alpha) { return static_cast<int>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f); }

uint32_t Black(float alpha) { return static_cast<uint32_t>(Alpha255(alpha)) << 24; }

void Rect(Renderer& renderer, float x0, float y0, float x1, float y1, uint32_t argb) {
    renderer.ResetMaterial();
    renderer.DrawRect2D(x0, y0, x1, y1, argb, 0.5f);
}

// The menus' 3-D view ends in a straight line above the black band (a third of the way up
// at full blend); boxes falling through it dissolve into the black instead of being cut flat.
void FadeViewBottom(Renderer& renderer, float blend) {
    constexpr int kSteps = 32;
    constexpr float kDepth = 56.0f;
    const float bottom = kHeight / 3.0f * blend;
    // A view drawn scaled can reach a pixel row past its line; that row goes black too.
    Rect(renderer, 0.0f, bottom - 2.0f, kWidth, bottom, Black(blend));
    for (int i = 0; i < kSteps; ++i) {
        const float y0 = bottom + kDepth * static_cast<float>(i) / kSteps;
        const float shade = 1.0f - static_cast<float>(i) / kSteps;  // wholly black at the line
        Rect(renderer, 0.0f, y0, kWidth, y0 + kDepth / kSteps, Black(blend * shade * shade));
    }
}

float TextWidth(const Renderer& renderer, const std::string& text, float scale) {
    float width = 0.0f, height = 0.0f;
    renderer.MeasureText(0, text, scale, width, height);
    return width;
}

void Centred(Renderer& renderer, const std::string& text, float scale, float x, float y, int alpha, int r = 255,
             int g = 255, int b = 255) {
    if (alpha <= 0) return;
    renderer.DrawText(0, text, scale, x - TextWidth(renderer, text, scale) * 0.5f, y, alpha, r, g, b);
}

// White text over a black shadow a few units down and right, no wider than the screen.
void Shadowed(Renderer& renderer, const std::string& text, float wanted, float y, int alpha) {
    const float scale = renderer.fonts.ScaleToFit(0, text, wanted, kWidth - 40.0f);
    Centred(renderer, text, scale, kWidth * 0.5f + 3.0f, y - 3.0f, alpha, 0, 0, 0);
    Centred(renderer, text, scale, kWidth * 0.5f, y, alpha);
}
}  // namespace

void FrontEnd::SyncLogo(Renderer& renderer) {
    if (loadedLogo == logoPath) return;
    renderer.ReleaseTexture(logoTexture);
    loadedLogo = logoPath;
    if (logoPath.empty()) return;
    ImageData image;
    std::string problem;
    const bool loaded = LoadImageFile(logoPath, image, &problem);
    if (!loaded) ReportProblem(problem + ": the logo screen stays black");
    renderer.LoadTexture(logoTexture, loaded ? &image : nullptr);
}

void FrontEnd::ReloadLogo(Renderer& renderer) {
    renderer.ReleaseTexture(logoTexture);
    loadedLogo.clear();
    SyncLogo(renderer);
}

void FrontEnd::Draw(Renderer& renderer, int drawLayer) {
    layer = drawLayer;
    SyncLogo(renderer);
    const bool menuView = state == MainMenu || state == PauseMenu || state == Interstitial || state == Options ||
                          state == Replays;
    if (layer == 1 && menuView) FadeViewBottom(renderer, ViewportBlend());
    switch (state) {
    case Logo1:
    case Logo2:
        if (layer == 1 && logoTexture.width > 0) {
            const float x = (kWidth - static_cast<float>(logoTexture.imageWidth)) * 0.5f;
            const float y = (kHeight - static_cast<float>(logoTexture.imageHeight)) * 0.5f;
            renderer.DrawSprite(logoTexture, x, y, 1.0f, Black(textAlpha) | 0xFFFFFFu);
        }
        break;
    case MainMenu:
        DrawTitle(renderer);
        if (layer == 1) quitQuestion.Draw(renderer, menuHint.words, Alpha255(textAlpha));
        break;
    case PauseMenu:
    case Interstitial: DrawPanel(renderer); break;
    case Credits: DrawCredits(renderer); break;
    case HighScores: DrawHighScores(renderer); break;
    case Quitting: DrawQuitting(renderer); break;
    case Options:
        if (layer == 1) options.Draw(renderer, 1.0f);
        break;
    case Replays:
        if (layer == 1) replays.Draw(renderer);
        break;
    case InGame: break;
    }
}

void FrontEnd::DrawTitle(Renderer& renderer) {
    menuHint.Draw(renderer);
    const float band = barHeight * barProgress * (step == 6 ? fadeA : 1.0f);
    if (layer == 0) {
        Rect(renderer, 0.0f, 0.0f, kWidth, band, Black(1.0f));
        return;
    }
    if (textAlpha <= 0.0f) return;
    const int alpha = Alpha255(textAlpha * (step == 6 ? fadeA : 1.0f));
    Shadowed(renderer, upperText, upperTextSize, band - 95.0f, alpha);
    const float y = band - barHeight + textOffset;
    const std::vector<CarouselPlace> from = CarouselLayout(renderer, selected);
    const int count = static_cast<int>(items.size());
    if (!moving || count < 2) {
        for (int i = 0; i < count; ++i)
            Centred(renderer, Tr(items[i]), from[i].scale, from[i].x, y, alpha * from[i].alpha / 255);
        return;
    }
    // A move slides every entry from its place around the old selection to its place
    // around the new one; the entry that changes sides fades out and back in on the way.
    const std::vector<CarouselPlace> to = CarouselLayout(renderer, (selected + (moveDown ? 1 : count - 1)) % count);
    const float p = moveProgress;
    for (int i = 0; i < count; ++i) {
        const float x = from[i].x + (to[i].x - from[i].x) * p;
        const float scale = from[i].scale + (to[i].scale - from[i].scale) * p;
        float shown = static_cast<float>(from[i].alpha) + static_cast<float>(to[i].alpha - from[i].alpha) * p;
        if ((from[i].x - kWidth * 0.5f) * (to[i].x - kWidth * 0.5f) < 0.0f)
            shown *= std::fabs(1.0f - 2.0f * p);
        Centred(renderer, Tr(items[i]), scale, x, y, alpha * static_cast<int>(shown) / 255);
    }
}

std::vector<FrontEnd::CarouselPlace> FrontEnd::CarouselLayout(const Renderer& renderer, int centre) const {
    // The centred entry large; the others small, each once, half of them to its right and
    // the rest to its left (the odd one out of an even count goes right), in menu order
    // outward. They keep a gap between them, closed up and shrunk as far as it takes for
    // the outermost to stay clear of the screen's edge; the side with less to show spreads
    // out to reach as far as the other, so the row stands balanced under the title.
    const int count = static_cast<int>(items.size());
    std::vector<CarouselPlace> places(static_cast<size_t>(count));
    if (count == 0) return places;
    // The side entries stay readable in a small window unless the menu is too long to fit.
    const float small = std::max(0.45f * lowerTextSize, kReadableSideScale), margin = 40.0f;
    const int rightCount = count / 2, leftCount = count - 1 - rightCount;
    auto entry = [&](int step) { return ((centre + step) % count + count) % count; };
    float scale = small, gap = 70.0f;
    const float room = kWidth * 0.5f - TextWidth(renderer, Tr(items[entry(0)]), lowerTextSize) * 0.5f - margin;
    for (int side : {1, -1}) {
        const int n = side > 0 ? rightCount : leftCount;
        float widths = 0.0f;
        for (int k = 1; k <= n; ++k) widths += TextWidth(renderer, Tr(items[entry(side * k)]), small);
        if (n == 0 || widths <= 0.0f) continue;
        gap = std::min(gap, std::max(12.0f, (room - widths) / static_cast<float>(n)));
        scale = std::min(scale, small * (room - gap * static_cast<float>(n)) / widths);
    }
    places[entry(0)] = CarouselPlace{kWidth * 0.5f, lowerTextSize, 255};
    float reach[2] = {0.0f, 0.0f};  // right, left: how far each side's entries run
    for (int side : {1, -1}) {
        const int n = side > 0 ? rightCount : leftCount;
        for (int k = 1; k <= n; ++k) reach[side > 0 ? 0 : 1] += gap + TextWidth(renderer, Tr(items[entry(side * k)]), scale);
    }
    for (int side : {1, -1}) {
        const int n = side > 0 ? rightCount : leftCount;
        if (n == 0) continue;
        const float spread = gap + (std::max(reach[0], reach[1]) - reach[side > 0 ? 0 : 1]) / static_cast<float>(n);
        float edge = kWidth * 0.5f + static_cast<float>(side) * TextWidth(renderer, Tr(items[entry(0)]), lowerTextSize) * 0.5f;
        for (int k = 1; k <= n; ++k) {
            const float w = TextWidth(renderer, Tr(items[entry(side * k)]), scale);
            edge += static_cast<float>(side) * spread;
            places[entry(side * k)] = CarouselPlace{edge + static_cast<float>(side) * w * 0.5f, scale, 102};
            edge += static_cast<float>(side) * w;
        }
    }
    return places;
}

void FrontEnd::DrawPanel(Renderer& renderer) {
    const float band = barHeight * barProgress * fadeA;
    if (layer == 0) {
        Rect(renderer, 0.0f, 0.0f, kWidth, band, Black(1.0f));
        return;
    }
    const int alpha = Alpha255(textAlpha);
    const float upperY = band - 110.0f;
    Shadowed(renderer, upperText, upperTextSize, upperY, alpha);
    Shadowed(renderer, lowerText, lowerTextSize, upperY - statOffset - 25.0f, alpha);
    // Between stages the screen waits for a key: it says so.
    if (state == Interstitial && step == 2)
        Centred(renderer, Tr(kContinuePrompt), kPromptScale, kWidth * 0.5f, kPromptBaseline, alpha, kPromptGrey, kPromptGrey,
                kPromptGrey);
    if (step == 0) Rect(renderer, 0.0f, 0.0f, kWidth, kHeight, Black(fadeB));
}

void FrontEnd::DrawOverlayPanel(Renderer& renderer) const {
    if (overlayAlpha <= 0.0f) return;
    renderer.Begin2D();
    Rect(renderer, 0.0f, 0.0f, kWidth, kHeight, Black(overlayAlpha));
    renderer.Begin3D();
}

void FrontEnd::DrawCredits(Renderer& renderer) {
    if (layer == 0) return;
    // Black comes down over the title, lifts to a dim view of the dancer while the roll
    // runs, and comes down again as it ends.
    float dark = fadeA;
    if (step == 2) dark = 0.55f;
    if (step == 4) dark = 0.55f + 0.45f * fadeB;
    Rect(renderer, 0.0f, 0.0f, kWidth, kHeight, Black(dark));
    if (step == 5) Shadowed(renderer, upperText, upperTextSize, barHeight - 95.0f, Alpha255(textAlpha));
    if (step != 2 && step != 4) return;
    const int fade = step == 4 ? static_cast<int>(255.0f * fadeB) : 0;
    const float top = kHeight - 25.0f;
    // The lines fade out before they reach the band, their hanging letters included.
    const float bottom = kFooterTop + 10.0f;
    for (size_t i = 0; i < creditLines.size(); ++i) {
        const float y = 1.75f * static_cast<float>(creditScroll) - 40.0f * static_cast<float>(i);
        float alpha = 255.0f;
        if (y > top - 75.0f)
            alpha = (top - y) / 75.0f * 255.0f;
        else if (y < bottom + 75.0f)
            alpha = (y - bottom) / 75.0f * 255.0f;
        const int shown = static_cast<int>(alpha) - fade;
        if (shown > 0) renderer.DrawText(0, creditLines[i], 0.6f, 0.0f, y, shown, 255, 255, 255);
    }
    Rect(renderer, 0.0f, 0.0f, kWidth, kFooterTop, Black(1.0f - static_cast<float>(fade) / 255.0f));
    renderer.DrawText(0, Tr(kExitPrompt), kPromptScale, kWidth - 10.0f - TextWidth(renderer, Tr(kExitPrompt), kPromptScale),
                      kPromptBaseline, 255 - fade, kPromptGrey, kPromptGrey, kPromptGrey);
}

void FrontEnd::DrawSaveFailure(Renderer& renderer, int alpha) {
    // Where the prompt was, in the name entry's red, shrunk to fit however long the reason is.
    const float fit = (kWidth - 40.0f) / std::max(1.0f, TextWidth(renderer, saveFailure, 1.0f));
    Centred(renderer, saveFailure, std::min(kPromptScale, fit), kWidth * 0.5f, kPromptBaseline, alpha, 255, 90, 90);
}

void FrontEnd::DrawHighScores(Renderer& renderer) {
    if (layer == 0) return;
    const float dark = step == 1 ? fadeB : fadeB * (1.0f - 0.45f * fadeA);
    Rect(renderer, 0.0f, 0.0f, kWidth, kHeight, Black(dark));
    const float shown = step == 1 ? 0.0f : fadeA;
    const int alpha = Alpha255(shown);
    if (alpha <= 0) return;
    Shadowed(renderer, Tr("High Scores"), 1.0f, kHeight - 60.0f, alpha);
    Rect(renderer, 0.0f, 0.0f, kWidth, nameEntry ? kNameEntryFooterTop : kFooterTop, Black(shown));
    if (nameEntry) {
        const float pulse = 0.75f + 0.25f * std::sin(blinkCounter * 6.2831853f);
        Centred(renderer, Tr("New High Score"), 0.5f, kWidth * 0.5f, 70.0f, Alpha255(shown * pulse), 255, 50, 50);
        Centred(renderer, Tr("Enter your name"), 0.5f, kWidth * 0.5f, 40.0f, alpha, kNameEntryRgb[0], kNameEntryRgb[1],
                kNameEntryRgb[2]);
    } else if (!saveFailure.empty()) {
        DrawSaveFailure(renderer, alpha);
    } else {
        Centred(renderer, Tr(kExitPrompt), kPromptScale, kWidth * 0.5f, kPromptBaseline, alpha, kPromptGrey, kPromptGrey,
                kPromptGrey);
    }
    const bool blinkOn = blinkCounter - std::floor(blinkCounter) < 0.5f;
    for (int i = 0; i < kHighScoreEntries; ++i) {
        const HighScoreEntry& entry = highScores.entries[i];
        const float y = kHeight - 120.0f - 60.0f * static_cast<float>(i);
        const bool editing = nameEntry && i == editTarget;
        const int r = editing ? 220 : 255, g = editing ? 90 : 255, b = editing ? 90 : 255;
        std::string name = entry.name;
        if (editing && blinkOn && CountCharacters(name) < kMaxNameLength) name += "_";
        renderer.DrawText(0, name, 0.5f, 150.0f, y, alpha, r, g, b);
        char score[16];
        std::snprintf(score, sizeof score, "%d", entry.score);
        renderer.DrawText(0, score, 0.5f, kWidth - 150.0f - TextWidth(renderer, score, 0.5f), y, alpha, r, g, b);
        // A run whose replay is kept (to watch from the Replays list) is marked beside its score.
        if (entry.playerEntry && replayScores.count(entry.score))
            renderer.DrawText(0, Tr("replay"), 0.28f, kWidth - 140.0f, y + 4.0f, alpha, 110, 170, 255);
    }
}

void FrontEnd::DrawQuitting(Renderer& renderer) {
    if (layer == 0) return;
    const float left = 1.0f - fadeA;
    Shadowed(renderer, upperText, upperTextSize * (0.4f + 0.8f * left), barHeight - 95.0f,
             Alpha255(step == 5 ? textAlpha : left));
    Rect(renderer, 0.0f, 0.0f, kWidth, kHeight, Black(fadeA));
}
