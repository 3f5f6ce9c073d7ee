// Reading the render scale setting, and the automatic choice's steps and hysteresis.
#include "render/RenderScale.h"
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include "core/ConfigFile.h"
#include "core/Log.h"

const std::vector<int> kRenderScaleChoices = {100, 90, 75, 60, 50, 35, 25};

namespace {
// Pictures judged together, and those left out after a change while the new size settles.
constexpr size_t kJudged = 15;
constexpr int kSettling = 3;
// Room left in each picture interval for the game's own frames (30 a second beside up to
// 60 pictures: half a frame's update per picture).
constexpr double kPictureShare = 0.85;
// A rise is taken when its estimate stays this far under the budget.
constexpr double kRiseMargin = 0.9;
constexpr int kFirstWaitBeforeRise = 60, kLongestWaitBeforeRise = 1800;
// A fall within this many pictures of a rise to the same scale means the rise did not fit.
constexpr int kRiseProving = 240;
constexpr int kUsualPicturesPerSecond = 60;

// A whole number made of digits only, or -1.
int WholeNumber(const std::string& text) {
    if (text.empty() || text.size() > 4 || !std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return -1;
    return std::atoi(text.c_str());
}

double Median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// The estimate of a picture at another scale: as if all of its cost grew with the pixels.
double Estimate(double milliseconds, int from, int to) {
    const double ratio = static_cast<double>(to) / static_cast<double>(from);
    return milliseconds * ratio * ratio;
}
}  // namespace

RenderScaleSetting ReadRenderScaleSetting(const ConfigFile& graphics) {
    RenderScaleSetting setting;
    const std::string scale = graphics.GetString("RenderScale");
    std::string lower = scale;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const int percent = WholeNumber(scale);
    if (percent >= kSmallestRenderScale && percent <= 100) {
        setting.automatic = false;
        setting.percent = percent;
    } else if (!scale.empty() && lower != "auto") {
        WriteLog("GFXConfig: RenderScale = " + scale + " is neither auto nor a percentage from 25 to 100; auto is used");
    }
    const std::string floorText = graphics.GetString("RenderScaleMin");
    const int floor = WholeNumber(floorText);
    if (floor >= kSmallestRenderScale && floor <= 100)
        setting.floor = floor;
    else if (!floorText.empty())
        WriteLog("GFXConfig: RenderScaleMin = " + floorText + " is not a percentage from 25 to 100; 50 is used");
    return setting;
}

std::string RenderScaleText(const RenderScaleSetting& setting) {
    return setting.automatic ? "auto" : std::to_string(setting.percent);
}

void AutoRenderScale::SetPicturesPerSecond(int perSecond) {
    budget = kPictureShare * 1000.0 / static_cast<double>(perSecond > 0 ? perSecond : kUsualPicturesPerSecond);
}

void AutoRenderScale::SetFloor(int newFloor) {
    floor = std::clamp(newFloor, kSmallestRenderScale, 100);
    if (percent < floor) Change(floor);
}

void AutoRenderScale::Change(int next) {
    if (next > percent) {
        lastRiseTo = next;
        picturesSinceRise = 0;
    } else if (percent == lastRiseTo && picturesSinceRise < kRiseProving) {
        waitBeforeRise = std::min(std::max(waitBeforeRise * 2, kFirstWaitBeforeRise), kLongestWaitBeforeRise);
    }
    percent = next;
    recent.clear();
    picturesSinceChange = 0;
}

void AutoRenderScale::PictureDrawn(double milliseconds) {
    if (budget <= 0.0) SetPicturesPerSecond(0);
    ++picturesSinceRise;
    if (++picturesSinceChange <= kSettling) return;
    recent.push_back(milliseconds);
    if (recent.size() < kJudged) return;
    const double typical = Median(recent);
    recent.clear();
    if (typical > budget && percent > floor) {
        // The largest step below that is estimated to fit, or the floor; at least one step.
        int next = floor;
        for (int choice : kRenderScaleChoices)
            if (choice < percent && choice >= floor && Estimate(typical, percent, choice) <= budget) {
                next = choice;
                break;
            }
        Change(next);
        return;
    }
    if (percent >= 100 || picturesSinceChange < waitBeforeRise) return;
    int up = 100;
    for (int choice : kRenderScaleChoices)
        if (choice > percent) up = choice;
    if (Estimate(typical, percent, up) <= kRiseMargin * budget) Change(up);
}
