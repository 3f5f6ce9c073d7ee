// How much of the window's resolution the 3-D view is drawn at: a percentage the player
// fixed, or the automatic choice that follows how long pictures take to draw. Drawing at
// a lower scale only changes pictures, never the game.
#pragma once
#include <string>
#include <vector>

class ConfigFile;

// The choices the Options screen offers, largest first.
extern const std::vector<int> kRenderScaleChoices;
constexpr int kSmallestRenderScale = 25;

struct RenderScaleSetting {
    bool automatic = true;
    int percent = 100;  // the fixed choice, when not automatic
    int floor = 50;     // the automatic choice never goes below it
};

// GFXConfig's RenderScale ("auto", or a whole percentage from 25 to 100) and RenderScaleMin.
// Anything else is noted in the log and the shipped meaning, automatic down to 50, stands.
RenderScaleSetting ReadRenderScaleSetting(const ConfigFile& graphics);
// The setting as GFXConfig writes it: "auto" or the percentage.
std::string RenderScaleText(const RenderScaleSetting& setting);

// The automatic choice. Pictures are judged a handful at a time by their median drawing
// time against a budget of the picture interval less room for the game's own frames. Too
// slow: the scale drops, far enough that the estimate fits. Room to spare: it rises one
// step, but only when the step's estimate (the cost growing with the pixels, which
// overstates it) still leaves a margin, so one rise cannot be undone by the next handful.
// A rise that had to be taken back waits twice as long before it is tried again.
class AutoRenderScale {
public:
    // The pictures a second to hold; 0 keeps the usual 60.
    void SetPicturesPerSecond(int perSecond);
    void SetFloor(int floor);
    // One picture was drawn at the current percentage in `milliseconds`.
    void PictureDrawn(double milliseconds);
    int Percent() const { return percent; }
    double BudgetMilliseconds() const { return budget; }

private:
    void Change(int next);

    int percent = 100;
    int floor = 50;
    double budget = 0.0;
    std::vector<double> recent;
    int picturesSinceChange = 0;
    int waitBeforeRise = 0;
    int lastRiseTo = 0, picturesSinceRise = 0;
};
