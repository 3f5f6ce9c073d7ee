// The title's question before the game ends: choosing Quit asks it, a confirm key answers
// yes and Escape (the pad's Start) answers no, so no single slip from Play ends the game.
#pragma once
#include <string>

class Input;
class Renderer;
struct ControlWords;

class QuitQuestion {
public:
    enum Answer { Waiting, Yes, No };
    void Ask() { asked = true; }
    // One frame of keys while asked; the question goes once answered.
    Answer Update(const Input& input);
    void Draw(Renderer& renderer, const ControlWords& words, int alpha) const;

    bool asked = false;
};
