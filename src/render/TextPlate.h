// Text that reads on any background: a dark see-through plate behind it and a dark outline
// all round each letter, under the text's own colour.
#pragma once
#include <string>
#include "render/ScreenSpot.h"

class Renderer;

struct TextColour {
    int red = 255, green = 255, blue = 255;
};

// The plate's rectangle for text at (x, baseline) in the 2-D space.
HudBox TextPlateBox(const Renderer& renderer, const std::string& text, float scale, float x, float baseline);
void DrawPlatedText(Renderer& renderer, const std::string& text, float scale, float x, float baseline, int alpha,
                    TextColour colour);
