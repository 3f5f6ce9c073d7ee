// The Options screen's render scale line: Auto (showing the scale it has chosen), then the
// fixed percentages from the largest. A change is seen at once and kept in GFXConfig.
#include <algorithm>
#include "core/SettingsOverrides.h"
#include "core/Translation.h"
#include "frontend/OptionsScreen.h"
#include "render/Renderer.h"

namespace {
// The line's place of a setting: 0 for Auto, then one for each fixed choice.
int PlaceOf(const RenderScaleSetting& setting) {
    if (setting.automatic) return 0;
    int place = 1;
    for (size_t i = 0; i < kRenderScaleChoices.size(); ++i)
        if (kRenderScaleChoices[i] >= setting.percent) place = static_cast<int>(i) + 1;
    return place;
}
}  // namespace

std::string OptionsScreen::RenderScaleValue() const {
    if (!renderScale.automatic) return std::to_string(renderScale.percent) + " %";
    const int now = renderer ? renderer->ShownRenderScale() : 100;
    return TrFormat("Auto (%s)", {std::to_string(now) + " %"});
}

void OptionsScreen::ChangeRenderScale(int direction) {
    const int place = std::clamp(PlaceOf(renderScale) + direction, 0, static_cast<int>(kRenderScaleChoices.size()));
    renderScale.automatic = place == 0;
    if (place > 0) renderScale.percent = kRenderScaleChoices[place - 1];
    renderScaleChanged = true;
    // A replay playing back shows the recorded choice being made, not the watcher's pictures.
    if (saving && renderer) renderer->SetRenderScale(renderScale);
}

std::optional<std::string> OptionsScreen::RenderScaleToKeep() const {
    const RenderScaleSetting shipped = ReadRenderScaleSetting(ShippedSectionFile("GFXConfig"));
    if (RenderScaleText(renderScale) == RenderScaleText(shipped)) return std::nullopt;
    return RenderScaleText(renderScale);
}
