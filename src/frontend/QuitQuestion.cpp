// The quit question's keys and its panel over the title.
#include "frontend/QuitQuestion.h"
#include "core/ControlWords.h"
#include "core/Input.h"
#include "core/KeyCodes.h"
#include "core/Translation.h"
#include "frontend/FrontEnd.h"
#include "render/Renderer.h"

namespace {
constexpr float kWidth = 1024.0f, kPanelBottom = 300.0f, kPanelTop = 460.0f;

void CentredText(Renderer& renderer, const std::string& text, float scale, float y, int alpha) {
    float width = 0.0f, height = 0.0f;
    renderer.MeasureText(0, text, scale, width, height);
    renderer.DrawText(0, text, scale, (kWidth - width) * 0.5f, y, alpha, 255, 255, 255);
}
}  // namespace

// Gives Yes or No for one frame only, since answering clears asked. Waiting also means that no
// question is up, so the caller can run this every frame.
QuitQuestion::Answer QuitQuestion::Update(const Input& input) {
    if (!asked) return Waiting;
    Answer answer = Waiting;
    // The exit keys are tested first: if both are pressed in the same frame, the answer is No and
    // the game goes on.
    if (input.ActionPressed(ActionExit) || input.KeyPressed(Key::Escape))
        answer = No;
    else if (ConfirmPressed(input))
        answer = Yes;
    if (answer != Waiting) asked = false;
    return answer;
}

void QuitQuestion::Draw(Renderer& renderer, const ControlWords& words, int alpha) const {
    if (!asked) return;
    renderer.ResetMaterial();
    // Scaled so that a full alpha of 255 gives a panel opacity of 200, and the title shows through
    // a little.
    renderer.DrawRect2D(0.0f, kPanelBottom, kWidth, kPanelTop, static_cast<uint32_t>(alpha * 200 / 255) << 24, 0.5f);
    CentredText(renderer, Tr("Quit Vorpex Box?"), 0.8f, kPanelTop - 70.0f, alpha);
    CentredText(renderer, TrFormat("%s: quit          %s: stay", {words.confirm, words.pause}), 0.45f,
                kPanelBottom + 35.0f, alpha);
}
