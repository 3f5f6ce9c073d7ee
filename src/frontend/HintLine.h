// A thin black strip along the top edge that slides in with one short text repeated across
// the screen and scrolling left. The title menu explains its selected entry with one; play
// uses another for the tutorial steps.
#pragma once
#include <string>
#include "core/ControlWords.h"

class Renderer;

constexpr int kHintTexts = 23;
// Text `id` with the controls named as `words` has them; empty for an id out of range.
std::string HintText(int id, const ControlWords& words);

class HintLine {
public:
    // Asks for text `id`; asking for the text already shown or waiting changes nothing.
    void Show(int id);
    // The strip fades out and then clears itself.
    void Hide();
    void Reset();
    // One step of the slide; false when nothing is to be drawn in this call.
    bool Animate();
    // Animates one step and draws the strip in 2-D mode, at a share of its strength.
    void Draw(Renderer& renderer, float strength = 1.0f);

    int current = -1;
    int next = -1;
    float alpha = 0.0f;
    bool visible = false;
    bool switching = false;
    int scroll = 1024;
    // The controls the texts name, brought up to date by the front end every frame.
    ControlWords words;
};
