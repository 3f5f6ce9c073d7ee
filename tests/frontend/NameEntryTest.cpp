// Typing a high-score name: case with Shift, the main row's digits and symbols, the length
// limit, the repeating Backspace and the trimming on confirm.
#include <gtest/gtest.h>
#include "core/Input.h"
#include "core/KeyCodes.h"
#include "core/Utf8.h"
#include "frontend/HighScores.h"
#include "frontend/NameEntry.h"
#include "platform/HeadlessPlatform.h"

namespace {
struct Typist {
    ScriptedKeyboard keyboard;
    Input input;
    NameTyping typing;
    std::string name;

    Typist() { input.Initialise(&keyboard); }
    void Frame() {
        input.Poll();
        TypeName(name, typing, input);
    }
    void Tap(int scanCode, bool shift = false) {
        if (shift) keyboard.Press(Key::LeftShift);
        keyboard.Press(scanCode);
        Frame();
        keyboard.Release(scanCode);
        keyboard.Release(Key::LeftShift);
        Frame();
    }
};
constexpr int kA = 30, kB = 48, kV = 47, k1 = 2, k5 = 6, k8 = 9, k0 = 11;
}  // namespace

TEST(NameEntry, KeysAppendTheirCharacters) {
    Typist t;
    t.Tap(kA, true);
    t.Tap(kB);
    t.Tap(Key::Space);
    t.Tap(k1);
    t.Tap(k0);
    t.Tap(k1, true);
    t.Tap(k8, true);
    t.Tap(k5, true);  // nothing on Shift+5
    t.Tap(kV, true);
    EXPECT_EQ(t.name, "Ab 10!*V");
}

TEST(NameEntry, AHeldKeyTypesOnceAndTheNameStopsAtItsLimit) {
    Typist t;
    t.keyboard.Press(kA);
    for (int i = 0; i < 5; ++i) t.Frame();
    t.keyboard.Release(kA);
    t.Frame();
    EXPECT_EQ(t.name, "a");
    for (size_t i = 0; i < kMaxNameLength + 5; ++i) t.Tap(kB);
    EXPECT_EQ(t.name.size(), kMaxNameLength);
}

TEST(NameEntry, BackspaceRepeatsEveryThirdFrameAfterTenHeld) {
    Typist t;
    t.name = std::string(20, 'x');
    t.keyboard.Press(Key::Backspace);
    // Frame 1 removes one; frames 12, 15, 18 and 21 of the hold remove one each.
    for (int frame = 1; frame <= 21; ++frame) t.Frame();
    EXPECT_EQ(t.name.size(), 15u);
    t.keyboard.Release(Key::Backspace);
    t.Frame();
    t.Tap(Key::Backspace);
    EXPECT_EQ(t.name.size(), 14u);
    t.name.clear();
    t.Tap(Key::Backspace);  // nothing to remove is no fault
    EXPECT_EQ(t.name, "");
}

TEST(NameEntry, ConfirmTrimsAndReplacesABlankName) {
    EXPECT_EQ(ConfirmedName("  Ann Lee  "), "Ann Lee");
    const std::string blank = ConfirmedName("     ");
    bool isFiller = false;
    for (int i = 0; i < 25; ++i) isFiller = isFiller || blank == FillerName(i);
    EXPECT_TRUE(isFiller) << blank;
}

// From a keyboard that delivers text, the name is what the layout and input method wrote:
// the key places are not read (on a French layout "a" sits where US has "q"), control
// characters an input method sends along are dropped, the limit counts characters, and
// Backspace takes a whole character.
TEST(NameEntry, TypedTextIsTakenAsWrittenUpToTheLimitInCharacters) {
    Typist t;
    t.keyboard.typesText = true;
    t.keyboard.text = "\xC3\xA9lo\tdie";
    t.Tap(16);  // the key that typed the "a" of an AZERTY keyboard, at the US "q"
    EXPECT_EQ(t.name, "\xC3\xA9lodie");
    t.Tap(Key::Backspace);
    t.keyboard.text = "\xD0\x96";
    t.Frame();
    EXPECT_EQ(t.name, "\xC3\xA9lodi\xD0\x96");
    for (size_t i = 0; i < kMaxNameLength; ++i) {
        t.keyboard.text = "\xE2\x82\xAC";
        t.Frame();
    }
    EXPECT_EQ(CountCharacters(t.name), kMaxNameLength);
    EXPECT_EQ(t.name.substr(t.name.size() - 3), "\xE2\x82\xAC") << "never cut inside a character";
    for (int i = 0; i < 20; ++i) t.Tap(Key::Backspace);
    EXPECT_EQ(t.name, "\xC3\xA9lod");
}
