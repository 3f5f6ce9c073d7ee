// The Replays list on the display: a dark panel, the title, one line per replay in columns
// (when, which, where it started, how long, the score) around the selected one, and the keys
// along the bottom, in the 1024 x 768 2-D space with y up.
#include <algorithm>
#include "frontend/ReplaysScreen.h"
#include "core/Translation.h"
#include "render/Renderer.h"

namespace {
constexpr float kWidth = 1024.0f, kHeight = 768.0f;
constexpr float kScale = 0.36f, kGap = 34.0f, kFirstY = 600.0f;
constexpr int kVisible = 14;

float TextWidth(const Renderer& renderer, const std::string& text, float scale) {
    float width = 0.0f, height = 0.0f;
    renderer.MeasureText(0, text, scale, width, height);
    return width;
}

void Centred(Renderer& renderer, const std::string& text, float wanted, float y, int r, int g, int b) {
    const float scale = renderer.fonts.ScaleToFit(0, text, wanted, kWidth - 40.0f);
    renderer.DrawText(0, text, scale, (kWidth - TextWidth(renderer, text, scale)) * 0.5f, y, 255, r, g, b);
}

void Columns(Renderer& renderer, const std::string (&cells)[5], float y, int r, int g, int b) {
    // The date needs less than its column had; the kind of replay takes the room, as it runs
    // longer in other languages ("Последняя игра").
    static const float kLeft[4] = {60.0f, 300.0f, 520.0f, 700.0f};
    for (int i = 0; i < 4; ++i) renderer.DrawText(0, cells[i], kScale, kLeft[i], y, 255, r, g, b);
    renderer.DrawText(0, cells[4], kScale, kWidth - 60.0f - TextWidth(renderer, cells[4], kScale), y, 255, r, g, b);
}
}  // namespace

void ReplaysScreen::Draw(Renderer& renderer) const {
    renderer.ResetMaterial();
    renderer.DrawRect2D(0.0f, 0.0f, kWidth, kHeight, 0xCC000000u, 0.5f);
    Centred(renderer, Tr("Replays"), 0.9f, kHeight - 95.0f, 255, 255, 255);
    if (listings.empty()) {
        Centred(renderer, Tr("No replays yet: every run you play is kept here."), 0.4f, 420.0f, 200, 200, 200);
    } else {
        // TRANSLATORS: the Replays list's column headings: when it was kept, which run, where it starts.
        const std::string header[5] = {Tr("Kept"), Tr("Replay"), Tr("Starts"), Tr("Length"), Tr("Score")};
        Columns(renderer, header, kFirstY + kGap + 6.0f, 150, 150, 150);
    }
    const int count = static_cast<int>(listings.size());
    const int first = std::clamp(selected - kVisible / 2, 0, std::max(0, count - kVisible));
    for (int i = first; i < std::min(count, first + kVisible); ++i) {
        const ReplayListing& listing = listings[i];
        const float y = kFirstY - kGap * static_cast<float>(i - first);
        if (i == selected) {
            renderer.ResetMaterial();
            renderer.DrawRect2D(40.0f, y - 8.0f, kWidth - 40.0f, y + kGap - 8.0f, 0x553050A0u, 0.5f);
        }
        std::string cells[5] = {listing.date, Tr(listing.kind), "", "", ""};
        if (listing.playable) {
            cells[2] = listing.startStage == 0 ? Tr("title") : TrFormat("stage %s", {std::to_string(listing.startStage)});
            cells[3] = MinutesSeconds(listing.frames);
            cells[4] = std::to_string(listing.score);
            Columns(renderer, cells, y, 255, 255, 255);
        } else {
            cells[2] = Tr("cannot be played");
            Columns(renderer, cells, y, 150, 150, 150);
        }
    }
    if (!message.empty()) Centred(renderer, message, 0.32f, 80.0f, 255, 90, 90);
    DrawVideoSaving(renderer);
    Centred(renderer,
            video.running ? Tr("Up, Down: choose     Enter: watch     V: stop the video     Escape: back")
                          : Tr("Up, Down: choose     Enter: watch     V: save as video     Escape: back"),
            0.32f, 40.0f, 150, 150, 150);
}

// Under the list: the bar and where the video goes while it is written, what came of it after.
void ReplaysScreen::DrawVideoSaving(Renderer& renderer) const {
    constexpr float kLeft = 212.0f, kRight = kWidth - 212.0f, kBarY = 112.0f, kBarHeight = 14.0f;
    if (!video.running) {
        if (!video.outcome.empty()) Centred(renderer, video.outcome, 0.32f, 110.0f, 200, 200, 200);
        return;
    }
    Centred(renderer, TrFormat("Saving as video: %s", {video.file}), 0.3f, kBarY + 22.0f, 220, 220, 220);
    renderer.ResetMaterial();
    renderer.DrawRect2D(kLeft, kBarY, kRight, kBarY + kBarHeight, 0xFF303848u, 0.5f);
    const float filled = kLeft + (kRight - kLeft) * static_cast<float>(std::clamp(video.percent, 0, 100)) / 100.0f;
    renderer.DrawRect2D(kLeft, kBarY, filled, kBarY + kBarHeight, 0xFF4C8CE0u, 0.5f);
    const std::string figure = std::to_string(video.percent) + " %";
    renderer.DrawText(0, figure, 0.3f, kRight + 12.0f, kBarY - 3.0f, 255, 220, 220, 220);
}
