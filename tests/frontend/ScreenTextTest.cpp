// Every screen a player reads, walked through by keys in every shipped language and the
// pseudo-language (each text marked, 40 % longer, accented capitals) at 640x480 and
// 1024x768: each text stays inside its box and clear of every other text, and under the
// pseudo-language no text is drawn that did not go through the catalogue.
#include <algorithm>
#include <regex>
#include <set>
#include "MenuGame.h"
#include "core/GamepadKeyboard.h"
#include "core/KeyNames.h"
#include "core/Translation.h"
#include "core/UserPaths.h"
#include "frontend/CreditsFile.h"
#include "core/Utf8.h"
#include "render/Renderer.h"
#include "rules/Stages.h"

namespace {
constexpr float kWidth = 1024.0f, kHeight = 768.0f;
// Ink may stray this far (in the 1024 x 768 space) before it counts as out or overlapping:
// less than a pixel at either window size.
constexpr float kSlack = 1.0f;
// A text fading in or out is not yet where it stays; a panel this faint does not read as one.
constexpr int kSolidText = 128, kSolidPanel = 64;
const char* const kOpenMark = "\u27E6";
const char* const kCloseMark = "\u27E7";

struct DrawnText {
    std::string text;
    Box2D ink;
    int alpha;
    // The panel it stands on, drawn before it; the whole screen when none holds it.
    Box2D box;
};

struct Screen {
    std::string name;
    std::vector<DrawnText> texts;
    // The hint strips' texts, which scroll through their band: only their height counts.
    std::set<std::string> scrolling;
};

// Keeps each text with the smallest panel drawn before it that holds where it starts or its
// middle and is tall enough to be made for it.
class ScreenRecorder : public DrawingWitness {
public:
    std::vector<DrawnText> texts;
    std::vector<Box2D> panels;

    void Text(const std::string& text, const Box2D& ink, int alpha) override {
        Box2D box{0.0f, 0.0f, kWidth, kHeight};
        const float middleY = (ink.bottom + ink.top) * 0.5f, tall = (ink.top - ink.bottom) * 0.7f;
        for (const Box2D& panel : panels) {
            auto holds = [&](float x) { return x >= panel.left && x <= panel.right && middleY >= panel.bottom && middleY <= panel.top; };
            const bool smaller = (panel.right - panel.left) * (panel.top - panel.bottom) < (box.right - box.left) * (box.top - box.bottom);
            if ((holds(ink.left + 1.0f) || holds((ink.left + ink.right) * 0.5f)) && panel.top - panel.bottom >= tall && smaller)
                box = panel;
        }
        texts.push_back({text, ink, alpha, box});
    }
    void Rect(const Box2D& area, int alpha) override {
        if (alpha >= kSolidPanel) panels.push_back(area);
    }
};

std::string Place(const Box2D& b) {
    char text[96];
    std::snprintf(text, sizeof text, "[%.0f..%.0f x %.0f..%.0f]", b.left, b.right, b.bottom, b.top);
    return text;
}

bool HasInk(const DrawnText& t) { return t.alpha >= kSolidText && t.ink.right > t.ink.left && t.ink.top > t.ink.bottom; }



// Each text that leaves its box, and each pair of different texts whose ink overlaps.
std::vector<std::string> FitFaults(const Screen& screen) {
    std::vector<std::string> faults;
    for (size_t i = 0; i < screen.texts.size(); ++i) {
        const DrawnText& t = screen.texts[i];
        if (!HasInk(t)) continue;
        const bool across = screen.scrolling.count(t.text) || (t.ink.left >= t.box.left - kSlack && t.ink.right <= t.box.right + kSlack);
        if (!across || t.ink.bottom < t.box.bottom - kSlack || t.ink.top > t.box.top + kSlack)
            faults.push_back(screen.name + ": \"" + t.text + "\" " + Place(t.ink) + " leaves its box " + Place(t.box));
        for (size_t j = i + 1; j < screen.texts.size(); ++j) {
            const DrawnText& u = screen.texts[j];
            // A text drawn twice (a shadow under it) is one text.
            if (!HasInk(u) || u.text == t.text) continue;
            const float wide = std::min(t.ink.right, u.ink.right) - std::max(t.ink.left, u.ink.left);
            const float high = std::min(t.ink.top, u.ink.top) - std::max(t.ink.bottom, u.ink.bottom);
            if (wide > kSlack && high > kSlack)
                faults.push_back(screen.name + ": \"" + t.text + "\" " + Place(t.ink) + " overlaps \"" + u.text + "\" " +
                                 Place(u.ink));
        }
    }
    return faults;
}

// What is left of a text once its marked pieces, its numbers and the names it may hold (keys,
// pad controls, players, the people in the credits) are taken out: letters there were drawn
// without going through the catalogue.
std::string Unmarked(std::string text, const std::vector<std::string>& names) {
    // Innermost first: a translated text may hold another (a key's words in a prompt).
    for (size_t close; (close = text.find(kCloseMark)) != std::string::npos;) {
        const size_t open = text.rfind(kOpenMark, close);
        if (open == std::string::npos) break;
        text.erase(open, close + std::string(kCloseMark).size() - open);
    }
    // Sizes and speeds: "1024 x 768", "x0.25".
    text = std::regex_replace(text, std::regex("[0-9]+ x [0-9]+|x[0-9.,]+"), " ");
    for (const std::string& name : names)
        for (size_t at; !name.empty() && (at = text.find(name)) != std::string::npos;) text.replace(at, name.size(), " ");
    std::string letters;
    for (size_t at = 0; at < text.size();) {
        const size_t start = at;
        const char32_t code = NextCharacter(text, at);
        if ((code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z') || code >= 0xC0) letters += text.substr(start, at - start);
    }
    return letters;
}

class ScreenTexts : public MenuGame, public ::testing::WithParamInterface<std::tuple<std::string, int>> {
protected:
    ScreenRecorder recorder;
    std::vector<Screen> screens;

    ScreenTexts() {
        SetUserDataFolder(folder.path);
        SetUserConfigFolder(folder.path + "/settings");
        StartTranslation((std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "locale").string());
    }
    ~ScreenTexts() override {
        ChooseLanguage("");
        StartTranslation("");
        SetUserConfigFolder("");
        SetUserDataFolder("");
    }

    // The picture as it stands, without moving the game on; the hint strip's slide in is
    // drawn to its end first.
    void Capture(const std::string& name) {
        for (int i = 0; i < 12; ++i) game().Render();
        recorder.texts.clear();
        recorder.panels.clear();
        game().renderer.witness = &recorder;
        game().Render();
        game().renderer.witness = nullptr;
        screens.push_back({name, recorder.texts, {}});
        for (const HintLine* hint : {&front().menuHint, &front().playHint})
            screens.back().scrolling.insert(HintText(hint->current, hint->words));
    }
    // Long enough for any screen to fade fully in.
    void Settle() { RunUntil([] { return false; }, 60); }
    void BackToTitle(const char* from) {
        ASSERT_TRUE(RunUntil([&] { return front().state == MainMenu && front().step == 2 && !front().moving; }))
            << "back from " << from << ": state " << front().state << ", step " << front().step;
    }
    // The entry chosen on the title, by the keys.
    void Choose(const char* entry) {
        const int target = front().IndexOf(entry);
        ASSERT_GE(target, 0) << entry;
        for (int i = 0; i < 20 && front().selected != target; ++i) {
            Tap(Key::Down);
            ASSERT_TRUE(RunUntil([&] { return !front().moving; }));
        }
        ASSERT_EQ(front().selected, target) << entry;
        Tap(Key::Enter);
    }

    // Every screen, in the order a player meets them.
    void WalkEveryScreen() {
        ASSERT_NO_FATAL_FAILURE(ReachTitleMenu());
        Capture("title");

        Tap(Key::Escape);  // to Quit
        ASSERT_TRUE(RunUntil([&] { return !front().moving; }));
        Tap(Key::Escape);
        ASSERT_TRUE(front().quitQuestion.asked);
        Capture("quit question");
        Tap(Key::Escape);

        ASSERT_NO_FATAL_FAILURE(Choose(kMenuOptions));
        ASSERT_EQ(front().state, Options);
        Settle();
        Capture("Options");
        Tap(Key::Up);  // round to the last line: the lines scrolled away below
        Capture("Options, last lines");
        Tap(Key::Escape);
        ASSERT_NO_FATAL_FAILURE(BackToTitle("Options"));

        ASSERT_NO_FATAL_FAILURE(Choose(kMenuCredits));
        ASSERT_TRUE(RunUntil([&] { return front().state == Credits && front().step == 2; }));
        for (int frame = 0; front().step == 2 && frame < 5000; ++frame) {
            if (frame % 25 == 0) Capture("credits");
            Frame();
        }
        ASSERT_NO_FATAL_FAILURE(BackToTitle("the credits"));

        ASSERT_NO_FATAL_FAILURE(Choose(kMenuPlay));
        ASSERT_TRUE(RunUntil([&] {
            return game().run.mode == StageRun::StageIntro && game().intro.waiting && game().intro.counter == 15;
        }));
        Capture("stage intro");
        Tap(Key::Enter);
        ASSERT_TRUE(RunUntil([&] { return game().run.mode == StageRun::Playing; }));
        Settle();
        Capture("hint strip");

        Tap(Key::Escape);
        ASSERT_TRUE(RunUntil([&] { return front().state == PauseMenu && front().step == 2; }, 200));
        Capture("pause");
        Tap(Key::Escape);
        ASSERT_TRUE(RunUntil([&] { return front().state == InGame; }, 200));

        // The tally as it waits, every figure counted in.
        game().run.mode = StageRun::StageTally;
        game().run.resultLevel = 1;
        game().tally.phase = 1;
        game().tally.step = 5;
        game().tally.counter = 70;
        Capture("tally");
        game().run.mode = StageRun::Playing;

        game().run.stats.score = 50000000;
        DefeatPlayer(game().run, *game().stageWorld);
        ASSERT_TRUE(RunUntil([&] { return front().state == Interstitial && front().step == 2; }, 500));
        Capture("interstitial");
        Tap(Key::Space);
        ASSERT_TRUE(RunUntil([&] { return front().state == HighScores && front().step == 2; }, 300));
        ASSERT_TRUE(front().nameEntry);
        Capture("high-score entry");
        Tap(Key::Enter);
        ASSERT_NO_FATAL_FAILURE(BackToTitle("the name entry"));

        ASSERT_NO_FATAL_FAILURE(Choose(kMenuHighScores));
        ASSERT_TRUE(RunUntil([&] { return front().state == HighScores && front().step == 2; }, 300));
        Settle();
        Capture("high-score table");
        Tap(Key::Space);
        ASSERT_NO_FATAL_FAILURE(BackToTitle("the high scores"));

        // Now with this run's replays on the list.
        ASSERT_NO_FATAL_FAILURE(Choose(kMenuReplays));
        ASSERT_EQ(front().state, Replays);
        Settle();
        Capture("Replays");
    }

    // The language asked for, or a skip when this machine's fonts cannot draw it.
    bool Speak(const std::string& code) {
        Start();
        devices.graphics.backBufferWidth = std::get<1>(GetParam()) == 640 ? 640 : 1024;
        devices.graphics.backBufferHeight = std::get<1>(GetParam()) == 640 ? 480 : 768;
        ChooseLanguage(code);
        return LanguageInForce() == code;
    }
};

TEST_P(ScreenTexts, EveryTextFitsItsBoxAndClearsTheOthers) {
    const std::string code = std::get<0>(GetParam());
    if (!Speak(code)) GTEST_SKIP() << "no font on this machine draws " << code;
    ASSERT_NO_FATAL_FAILURE(WalkEveryScreen());
    std::set<std::string> reported;
    for (const Screen& screen : screens)
        for (const std::string& fault : FitFaults(screen))
            if (reported.insert(fault).second) ADD_FAILURE() << fault;
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreenTexts,
                         ::testing::Combine(::testing::Values("de", "fr", "es", "it", "pt_BR", "pl", "ru", "uk", "x_pseudo"),
                                            ::testing::Values(640, 1024)),
                         [](const auto& info) { return std::get<0>(info.param) + "_" + std::to_string(std::get<1>(info.param)); });

class UnmarkedTexts : public ScreenTexts {};

TEST_P(UnmarkedTexts, EveryTextDrawnGoesThroughTheCatalogue) {
    ASSERT_TRUE(Speak("x_pseudo")) << "the build makes the pseudo-language's catalogue";
    ASSERT_NO_FATAL_FAILURE(WalkEveryScreen());
    std::vector<std::string> names;
    for (int code = 1; code < 256; ++code) names.push_back(KeyLabel(code));
    for (int i = 0; i < 32; ++i) names.push_back(PadButtonName(i)), names.push_back(PadAxisName(i));
    for (const HighScoreEntry& entry : front().highScores.entries) names.push_back(entry.name);
    for (const std::string& line : LoadCredits())
        if (line.find(kOpenMark) == std::string::npos) names.push_back(line);
    // The longest first, so that "Left Ctrl" goes before "Left".
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    std::set<std::string> reported;
    for (const Screen& screen : screens)
        for (const DrawnText& text : screen.texts)
            if (text.alpha > 0 && !Unmarked(text.text, names).empty() && reported.insert(text.text).second)
                ADD_FAILURE() << screen.name << ": \"" << text.text << "\" did not go through the catalogue";
}

INSTANTIATE_TEST_SUITE_P(Pseudo, UnmarkedTexts, ::testing::Combine(::testing::Values("x_pseudo"), ::testing::Values(1024)),
                         [](const auto&) { return std::string("x_pseudo"); });
}  // namespace
