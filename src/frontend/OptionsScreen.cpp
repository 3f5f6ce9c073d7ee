// The Options screen's lines, the keys that move through and change them, the swap that
// keeps a key on one action only, and the saving of what differs from the shipped settings.
#include "frontend/OptionsScreen.h"
#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include "audio/SoundSystem.h"
#include "core/ConfigFile.h"
#include "core/KeyCodes.h"
#include "core/KeyNames.h"
#include "core/Log.h"
#include "core/SettingsOverrides.h"
#include "core/Translation.h"
#include "frontend/FrontEnd.h"
#include "render/Renderer.h"

namespace {
// Indexed by action number, so the order must follow the action enum. The texts are only marked
// here; Label translates them on each call, which lets a language change show at once.
constexpr const char* kActionLabels[kBindableActions] = {
    N_("Pause menu"), N_("Move left"), N_("Move right"), N_("Move forward"), N_("Move back"), N_("Attack"),
    N_("Grab"), N_("Grab (second key)"), N_("Camera left"), N_("Camera right"), N_("Camera up"),
    N_("Camera down"), N_("Freeze (held)"),
};

// The pad's controls as shown; they are set in INPConfig, not here.
enum PadLine { PadAttack, PadGrab1, PadGrab2, PadStart, PadBack, PadMove, PadCamera, PadDpad, PadLines };

// Common window sizes, smallest first.
constexpr OptionsScreen::Size kCommonSizes[] = {
    {800, 600},   {1024, 768},  {1280, 720},  {1280, 800},  {1280, 1024}, {1366, 768},
    {1440, 900},  {1600, 900},  {1680, 1050}, {1920, 1080}, {1920, 1200}, {2560, 1440},
    {3840, 2160},
};

std::string Axes(int x, int y) { return TrFormat("%s and %s", {PadAxisName(x), PadAxisName(y)}); }

// The arrow keys count beside the bound movement keys, so the menu can still be worked whatever
// the player has bound to movement.
bool UpPressed(const Input& input) { return input.KeyPressed(Key::Up) || input.ActionPressed(ActionMoveUp); }
bool DownPressed(const Input& input) { return input.KeyPressed(Key::Down) || input.ActionPressed(ActionMoveDown); }
bool LeftPressed(const Input& input) { return input.KeyPressed(Key::Left) || input.ActionPressed(ActionMoveLeft); }
bool RightPressed(const Input& input) { return input.KeyPressed(Key::Right) || input.ActionPressed(ActionMoveRight); }

// A volume absent from the shipped file counts as the loudest. One that is present is clamped to
// the range ChangeValue keeps, so that Save compares like with like.
int ShippedVolume(const ConfigFile& shipped, const char* key) {
    if (shipped.GetString(key).empty()) return SoundSystem::kLoudest;
    return std::clamp(shipped.GetInt(key), 0, SoundSystem::kLoudest);
}

// No value means "same as shipped", which is how Save marks a setting that needs no entry of its
// own.
std::optional<std::string> Differing(int value, int shippedValue) {
    if (value == shippedValue) return std::nullopt;
    return std::to_string(value);
}
}  // namespace

// Builds the fixed list of lines once; only their values change later. The pad lines stand between
// Defaults and Back and are for reading only, so Move steps over them.
OptionsScreen::OptionsScreen() {
    lines = {{MusicVolume}, {EffectsVolume}, {FullScreen}, {WindowSize}, {RenderScaleLine}, {ReduceFlashing}, {LanguageChoice}};
    for (int action = 0; action < kBindableActions; ++action) lines.push_back({ActionKey, action});
    lines.push_back({Defaults});
    for (int pad = 0; pad < PadLines; ++pad) lines.push_back({PadControl, pad});
    lines.push_back({Back});
    const ConfigFile graphics("GFXConfig");
    // Both sides must be set: with only one of them above zero, the default 1024 x 768 stays whole
    // instead of being mixed with it.
    if (graphics.GetInt("ScreenWidth") > 0 && graphics.GetInt("ScreenHeight") > 0) {
        width = graphics.GetInt("ScreenWidth");
        height = graphics.GetInt("ScreenHeight");
    }
    reduceFlashing = graphics.GetInt("ReduceFlashing") != 0;
}

// Copies the live settings into the screen's own fields and clears the changed flags, so that Save
// later writes only the sections touched during this visit. Call it before Update or Draw, as it
// also sets the renderer the screen works with.
void OptionsScreen::Open(SoundSystem& sound, FrontEndHost& host, const Input& input, bool keepChanges,
                         Renderer& shownBy) {
    saving = keepChanges;
    renderer = &shownBy;
    renderScale = shownBy.RenderScale();
    renderScaleChanged = false;
    selected = 0;
    waitingForKey = false;
    soundChanged = screenChanged = keysChanged = flashingChanged = languageChanged = false;
    message.clear();
    musicVolume = sound.musicVolume;
    effectsVolume = sound.effectsVolume;
    fullScreen = host.IsFullScreen();
    // Copies the whole table, including the actions that have no line here, because BindKeys is
    // later handed the full array.
    std::memcpy(keys, input.actionKeys, sizeof keys);
    pad = LoadGamepadBindings(ConfigFile("INPConfig"));
    int desktopWidth = 0, desktopHeight = 0;
    host.DesktopSize(desktopWidth, desktopHeight);
    ListSizes(desktopWidth, desktopHeight);
}

// Rebuilds the choices for the window size line. A desktop width of zero or less counts as unknown
// and lets every common size through. A 1366 x 768 desktop keeps 800 x 600, 1024 x 768, 1280 x 720
// and 1366 x 768, while 1280 x 800 drops out for its height.
void OptionsScreen::ListSizes(int desktopWidth, int desktopHeight) {
    sizes.clear();
    for (const Size& size : kCommonSizes) {
        const bool fits = desktopWidth <= 0 || (size.width <= desktopWidth && size.height <= desktopHeight);
        if (fits) sizes.push_back(size);
    }
    const bool listed = std::any_of(sizes.begin(), sizes.end(),
                                    [&](const Size& s) { return s.width == width && s.height == height; });
    // The current size may be an uncommon one or larger than the desktop. It is added all the
    // same, because ChangeValue steps from its place in the list.
    if (!listed) {
        sizes.push_back({width, height});
        std::sort(sizes.begin(), sizes.end(), [](const Size& a, const Size& b) {
            return a.width != b.width ? a.width < b.width : a.height < b.height;
        });
    }
}

// A negative action matches any line of that kind, so the first one is returned; -1 means there is
// none.
int OptionsScreen::IndexOf(LineKind kind, int action) const {
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].kind == kind && (action < 0 || lines[i].action == action)) return static_cast<int>(i);
    return -1;
}

std::string OptionsScreen::Label(const Line& line) const {
    static const char* const kPadLabels[PadLines] = {
        N_("Pad: attack"), N_("Pad: grab"), N_("Pad: grab (second button)"), N_("Pad: pause menu"),
        N_("Pad: quit from pause"), N_("Pad: move"), N_("Pad: camera"), N_("Pad: d-pad"),
    };
    switch (line.kind) {
    case MusicVolume: return Tr("Music volume");
    case EffectsVolume: return Tr("Effects volume");
    case FullScreen: return Tr("Full screen");
    case WindowSize: return Tr("Window size");
    case RenderScaleLine: return Tr("Render scale");
    case ReduceFlashing: return Tr("Reduce flashing");
    case LanguageChoice: return Tr("Language");
    case ActionKey: return Tr(kActionLabels[line.action]);
    case Defaults: return Tr("Default keys");
    case PadControl: return Tr(kPadLabels[line.action]);
    case Back: return Tr("Back");
    }
    return {};
}

std::string OptionsScreen::Value(const Line& line) const {
    switch (line.kind) {
    case MusicVolume: return musicVolume == 0 ? Tr("off") : std::to_string(musicVolume);
    case EffectsVolume: return effectsVolume == 0 ? Tr("off") : std::to_string(effectsVolume);
    case FullScreen: return fullScreen ? Tr("on") : Tr("off");
    case ReduceFlashing: return reduceFlashing ? Tr("on") : Tr("off");
    case WindowSize: return std::to_string(width) + " x " + std::to_string(height);
    case RenderScaleLine: return RenderScaleValue();
    case LanguageChoice:
        // Languages are listed under their own names. When the chosen code matches none on offer,
        // the line reads "System".
        for (const Language& language : OfferedLanguages())
            if (language.code == ChosenLanguage()) return language.ownName;
        return Tr("System");
    case ActionKey: return KeyLabel(keys[line.action]);
    case PadControl:
        switch (line.action) {
        // As a pad with a known layout reads them; the d-pad always moves.
        case PadAttack: return PadButtonName(pad.controller.attack);
        case PadGrab1: return PadButtonName(pad.controller.grab1);
        case PadGrab2: return PadButtonName(pad.controller.grab2);
        case PadStart: return PadButtonName(pad.controller.start);
        case PadBack: return PadButtonName(pad.controller.back);
        case PadMove: return Axes(pad.controller.moveX, pad.controller.moveY);
        case PadCamera: return Axes(pad.controller.cameraX, pad.controller.cameraY);
        case PadDpad: return Tr("moves");
        }
        return {};
    case Defaults:
    case Back: return {};
    }
    return {};
}

void OptionsScreen::Move(int direction) {
    const int count = static_cast<int>(lines.size());
    do selected = (selected + direction + count) % count;
    while (!Selectable(lines[selected]));
}

// While a key is awaited, the first block takes all input and the menu keys below are dead.
// Otherwise one thing is handled per frame, in the order leave, move, change, confirm. Nothing is
// written to the settings files here; Save does that.
bool OptionsScreen::Update(const Input& input, SoundSystem& sound, FrontEndHost& host) {
    if (waitingForKey) {
        // Tested before the scan below, so Escape cancels the wait and can never be bound from
        // this screen.
        if (input.KeyPressed(Key::Escape)) {
            waitingForKey = false;
            return false;
        }
        for (int code = 1; code < 256; ++code) {
            if (!input.KeyPressed(code)) continue;
            // Save stores keys by name, so a key without one could not be kept. The scan goes on
            // after refusing it, and another key pressed in the same frame can still be taken.
            if (KeyNameOf(code).empty()) {
                message = TrFormat("%s cannot be bound; choose another key", {KeyLabel(code)});
                continue;
            }
            Rebind(lines[selected].action, code);
            // The whole table is handed over, since Rebind may have changed two actions.
            host.BindKeys(keys);
            waitingForKey = false;
            message.clear();
            sound.PlayEffect(SoundEffect::MenuSwish);
            break;
        }
        // Leaves even when a key was just bound, so that the same press does not also move the
        // selection or confirm a line.
        return false;
    }
    if (input.KeyPressed(Key::Escape) || input.ActionPressed(ActionExit)) return true;
    const Line& line = lines[selected];
    if (UpPressed(input) || DownPressed(input)) {
        Move(UpPressed(input) ? -1 : 1);
        sound.PlayEffect(SoundEffect::MenuSwish);
    } else if (LeftPressed(input) || RightPressed(input)) {
        ChangeValue(line, RightPressed(input) ? 1 : -1, sound, host);
    } else if (ConfirmPressed(input)) {
        if (line.kind == Back) return true;
        Activate(line, sound, host);
    }
    return false;
}

// Applies one step to the line's value and puts it into effect at once. Volumes, sizes and
// languages stop at their ends, while the two switches flip whichever direction is given. A flag
// may be set although a clamped value stayed the same; that does no harm, as Save compares with
// the shipped values.
void OptionsScreen::ChangeValue(const Line& line, int direction, SoundSystem& sound, FrontEndHost& host) {
    switch (line.kind) {
    case MusicVolume:
        musicVolume = std::clamp(musicVolume + direction, 0, SoundSystem::kLoudest);
        sound.SetMusicVolume(musicVolume);
        soundChanged = true;
        break;
    case EffectsVolume:
        effectsVolume = std::clamp(effectsVolume + direction, 0, SoundSystem::kLoudest);
        sound.SetEffectsVolume(effectsVolume);
        // Heard at the new level straight away.
        sound.PlayEffect(SoundEffect::MenuSwish);
        soundChanged = true;
        break;
    case FullScreen: {
        const bool was = fullScreen;
        fullScreen = !fullScreen;
        ApplyScreen(host, was, width, height);
        break;
    }
    case ReduceFlashing:
        reduceFlashing = !reduceFlashing;
        host.SetReduceFlashing(reduceFlashing);
        flashingChanged = true;
        break;
    case WindowSize: {
        const int oldWidth = width, oldHeight = height;
        int at = 0;
        for (size_t i = 0; i < sizes.size(); ++i)
            if (sizes[i].width == width && sizes[i].height == height) at = static_cast<int>(i);
        at = std::clamp(at + direction, 0, static_cast<int>(sizes.size()) - 1);
        width = sizes[at].width;
        height = sizes[at].height;
        // At either end of the list the size stays as it was, and the display is not asked to set
        // the same mode again.
        if (width != oldWidth || height != oldHeight) ApplyScreen(host, fullScreen, oldWidth, oldHeight);
        break;
    }
    case RenderScaleLine:
        ChangeRenderScale(direction);
        break;
    case LanguageChoice: {
        // The environment's language first, then each one on offer.
        std::vector<std::string> codes{""};
        for (const Language& language : OfferedLanguages()) codes.push_back(language.code);
        const auto at = std::find(codes.begin(), codes.end(), ChosenLanguage()) - codes.begin();
        const auto last = static_cast<std::ptrdiff_t>(codes.size()) - 1;
        // The index is signed, so a step back from the first entry gives -1 and is clamped to 0
        // instead of wrapping to a huge number.
        ChooseLanguage(codes[static_cast<size_t>(std::clamp<std::ptrdiff_t>(at + direction, 0, last))]);
        languageChanged = true;
        sound.PlayEffect(SoundEffect::MenuSwish);
        break;
    }
    default:
        break;
    }
}

// Expects fullScreen, width and height to hold the new values already; the old ones are passed in
// so that a refused mode can be undone and the lines show what is really in force.
void OptionsScreen::ApplyScreen(FrontEndHost& host, bool wasFullScreen, int oldWidth, int oldHeight) {
    screenChanged = true;
    message.clear();
    // While a replay plays back, the screen stays as the player has it.
    if (!saving || host.SetScreen(fullScreen, width, height)) return;
    message = Tr("The display refused that screen mode");
    fullScreen = wasFullScreen;
    width = oldWidth;
    height = oldHeight;
}

// Handles Confirm. On an action line it only starts the wait, and the key itself is read by a
// later Update, so the confirming press is not taken as the new key. Lines not handled here ignore
// Confirm.
void OptionsScreen::Activate(const Line& line, SoundSystem& sound, FrontEndHost& host) {
    switch (line.kind) {
    case ActionKey:
        waitingForKey = true;
        message.clear();
        break;
    case Defaults:
        // Reads the shipped section, so the player's own bindings are dropped; the other settings
        // on the screen stay as they are.
        BindActionKeys(ShippedSectionFile("INPConfig"), keys);
        host.BindKeys(keys);
        keysChanged = true;
        sound.PlayEffect(SoundEffect::MenuSwish);
        break;
    case FullScreen:
    case ReduceFlashing:
        ChangeValue(line, 1, sound, host);
        break;
    default:
        break;
    }
}

// Swaps keys rather than leaving an action without one. With attack on 30 and grab on 31, giving
// attack 31 moves grab to 30. Only the bindable actions are searched, and the scan code must fit
// in a byte.
void OptionsScreen::Rebind(int action, int scanCode) {
    const uint8_t old = keys[action];
    for (int other = 0; other < kBindableActions; ++other)
        if (other != action && keys[other] == scanCode) keys[other] = old;
    keys[action] = static_cast<uint8_t>(scanCode);
    keysChanged = true;
}

// Each changed section is written on its own, so one failure does not stop the rest; error then
// holds the last reason. The changed flags stay set until the next Open.
bool OptionsScreen::Save(std::string& error) const {
    if (!saving) return true;
    bool saved = true;
    auto write = [&](const std::string& section, const std::map<std::string, std::optional<std::string>>& values) {
        std::string why;
        if (SaveSettingsOverrides(section, values, why)) return;
        saved = false;
        error = why;
        WriteLog("Options not kept: " + why);
    };
    if (soundChanged) {
        const ConfigFile shipped = ShippedSectionFile("SNDConfig");
        write("SNDConfig", {{"MusicVolume", Differing(musicVolume, ShippedVolume(shipped, "MusicVolume"))},
                            {"EffectsVolume", Differing(effectsVolume, ShippedVolume(shipped, "EffectsVolume"))}});
    }
    if (screenChanged) {
        const ConfigFile shipped = ShippedSectionFile("GFXConfig");
        // Both sides are brought to 0 or 1 first, so a shipped value such as 2 counts as on and
        // causes no needless difference.
        write("GFXConfig", {{"FullScreen", Differing(fullScreen ? 1 : 0, shipped.GetInt("FullScreen") != 0 ? 1 : 0)},
                            {"ScreenWidth", Differing(width, shipped.GetInt("ScreenWidth"))},
                            {"ScreenHeight", Differing(height, shipped.GetInt("ScreenHeight"))}});
    }
    // Screen mode, render scale and flashing share this section but are written by separate calls,
    // each naming only its own keys, so a write must leave the section's other keys alone.
    if (renderScaleChanged) write("GFXConfig", {{"RenderScale", RenderScaleToKeep()}});
    if (flashingChanged) {
        const ConfigFile shipped = ShippedSectionFile("GFXConfig");
        write("GFXConfig", {{"ReduceFlashing", Differing(reduceFlashing ? 1 : 0, shipped.GetInt("ReduceFlashing") != 0 ? 1 : 0)}});
    }
    if (languageChanged)
        write("UIConfig", {{"Language", ChosenLanguage().empty() ? std::nullopt : std::optional<std::string>(ChosenLanguage())}});
    // Keys are compared by scan code but stored by name. After a swap both actions differ and both
    // are written; swapping them back gives both no value again.
    if (keysChanged) {
        uint8_t shippedKeys[ActionCount];
        BindActionKeys(ShippedSectionFile("INPConfig"), shippedKeys);
        std::map<std::string, std::optional<std::string>> values;
        for (int action = 0; action < kBindableActions; ++action)
            values[ActionName(action)] =
                keys[action] == shippedKeys[action] ? std::nullopt : std::optional<std::string>(KeyNameOf(keys[action]));
        write("INPConfig", values);
    }
    return saved;
}
