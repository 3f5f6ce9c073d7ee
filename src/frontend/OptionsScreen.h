// The Options screen: music and effects volume, full screen and window size, the key of every
// action a player uses, and the pad's controls. Changes are heard and seen at once; when the
// screen closes they are kept in the player's own settings files, only where they differ from
// the shipped values.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include "core/GamepadKeyboard.h"
#include "core/Input.h"
#include "render/RenderScale.h"

class FrontEndHost;
class Renderer;
class SoundSystem;

// The actions a player may rebind: everything but the debug actions.
constexpr int kBindableActions = ActionPause + 1;

class OptionsScreen {
public:
    enum LineKind { MusicVolume, EffectsVolume, FullScreen, WindowSize, RenderScaleLine, ReduceFlashing, LanguageChoice, ActionKey, Defaults, PadControl, Back };
    struct Line {
        LineKind kind;
        int action = -1;  // ActionKey: the action; PadControl: which of the pad's lines
    };
    struct Size {
        int width = 0, height = 0;
    };

    OptionsScreen();

    // Takes the values in force now. With saving off (a replay playing back) changes act on
    // the game as recorded but touch neither the settings files, the window nor the pictures.
    void Open(SoundSystem& sound, FrontEndHost& host, const Input& input, bool saving, Renderer& renderer);
    // One frame of keys; true once the screen is left (its changes are saved by then).
    bool Update(const Input& input, SoundSystem& sound, FrontEndHost& host);
    void Draw(Renderer& renderer, float alpha) const;

    // The label and the value shown on a line.
    std::string Label(const Line& line) const;
    std::string Value(const Line& line) const;
    bool Selectable(const Line& line) const { return line.kind != PadControl; }
    int IndexOf(LineKind kind, int action = -1) const;

    // Gives the action the key; an action that had the key takes the action's old one.
    void Rebind(int action, int scanCode);
    // Writes the changed sections; false with error set when one could not be written.
    bool Save(std::string& error) const;

    std::vector<Line> lines;
    int selected = 0;
    bool waitingForKey = false;
    int musicVolume = 10, effectsVolume = 10;
    bool fullScreen = false;
    bool reduceFlashing = false;
    int width = 1024, height = 768;
    // Window sizes that fit the desktop, smallest first, with the current one among them.
    std::vector<Size> sizes;
    uint8_t keys[ActionCount] = {};
    GamepadBindings pad;
    bool saving = true;
    bool soundChanged = false, screenChanged = false, keysChanged = false, flashingChanged = false, languageChanged = false;
    RenderScaleSetting renderScale;
    bool renderScaleChanged = false;
    // What went wrong last (a refused screen change, a file that could not be written).
    std::string message;

private:
    void ChangeValue(const Line& line, int direction, SoundSystem& sound, FrontEndHost& host);
    void Activate(const Line& line, SoundSystem& sound, FrontEndHost& host);
    void ApplyScreen(FrontEndHost& host, bool wasFullScreen, int oldWidth, int oldHeight);
    void Move(int direction);
    void ListSizes(int desktopWidth, int desktopHeight);
    // The render scale line: Auto first, then the fixed choices from the largest.
    std::string RenderScaleValue() const;
    void ChangeRenderScale(int direction);
    std::optional<std::string> RenderScaleToKeep() const;

    Renderer* renderer = nullptr;
};
