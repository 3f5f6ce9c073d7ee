// The words for each action's controls, from the bindings and the pad's last use.
#include "core/ControlWords.h"
#include <initializer_list>
#include <vector>
#include "core/Input.h"
#include "core/KeyCodes.h"
#include "core/KeyNames.h"
#include "core/Translation.h"

namespace {
// "A", "A or B", "A, B or C"; keys bound to nothing are left out.
std::string OneOf(const Input& input, std::initializer_list<int> actions) {
    std::vector<std::string> labels;
    for (int action : actions)
        if (input.actionKeys[action] != 0) labels.push_back(KeyLabel(input.actionKeys[action]));
    if (labels.empty()) return Tr("(no key: see Options)");
    std::string text = labels.front();
    for (size_t i = 1; i + 1 < labels.size(); ++i) text += ", " + labels[i];
    return labels.size() == 1 ? text : TrFormat("%s or %s", {text, labels.back()});
}

// The pad's control for the action when the pad is in hand, else the keys' words.
std::string PadOr(const Input& input, int action, const std::string& keys) {
    const std::string pad = input.PadControlOf(action);
    return pad.empty() ? keys : pad;
}
}  // namespace

ControlWords ControlWordsFor(const Input& input) {
    ControlWords words;
    const uint8_t* keys = input.actionKeys;
    const bool arrows = keys[ActionMoveLeft] == Key::Left && keys[ActionMoveRight] == Key::Right &&
                        keys[ActionMoveUp] == Key::Up && keys[ActionMoveDown] == Key::Down;
    words.move = PadOr(input, ActionMoveLeft,
                       arrows ? Tr(N_("the Arrow Keys"))
                              : OneOf(input, {ActionMoveLeft, ActionMoveRight, ActionMoveUp, ActionMoveDown}));
    words.attack = PadOr(input, ActionAttack, OneOf(input, {ActionAttack}));
    const std::string padGrab1 = input.PadControlOf(ActionGrab1), padGrab2 = input.PadControlOf(ActionGrab2);
    words.grab = padGrab1.empty() || padGrab2.empty() ? PadOr(input, ActionGrab1, OneOf(input, {ActionGrab1, ActionGrab2}))
                                                      : TrFormat("%s or %s", {padGrab1, padGrab2});
    words.camera = PadOr(input, ActionCameraLeft,
                         OneOf(input, {ActionCameraLeft, ActionCameraRight, ActionCameraUp, ActionCameraDown}));
    words.pause = PadOr(input, ActionExit, OneOf(input, {ActionExit}));
    words.confirm = PadOr(input, ActionAttack, words.confirm);
    return words;
}
