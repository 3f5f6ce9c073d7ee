// Prompts name the key an action is bound to now: with Attack on F, the first stage's intro
// and the play hint both say F, and the hint is done by F, not by Space.
#include "frontend/MenuGame.h"
#include "render/Hud.h"

namespace {
constexpr int kKeyF = 33;

std::string Shown(const HintLine& line) { return HintText(line.current, line.words); }
}  // namespace

TEST_F(MenuGame, WithAttackOnFTheIntroAndTheHintSayFAndFCompletesIt) {
    Start();
    game().input.actionKeys[ActionAttack] = kKeyF;
    ReachTitleMenu();
    PlayFromTitle();
    const std::vector<std::string> intro = IntroLines(1, ControlWordsFor(game().input));
    EXPECT_EQ(intro[IntroReferenceLine(1)], "Press F to Attack");
    for (const std::string& line : intro) EXPECT_EQ(line.find("Space"), std::string::npos) << line;

    ASSERT_TRUE(RunUntil([&] { return front().playHint.current == 0; }, 600));
    EXPECT_EQ(Shown(front().playHint).rfind("Use the Arrow Keys to walk", 0), 0u);
    devices.keyboard.Press(Key::Up);
    for (int i = 0; i < 9; ++i) Frame();  // a hand holds a key about 0.3 s
    devices.keyboard.Release(Key::Up);
    ASSERT_TRUE(RunUntil([&] { return front().playHint.current == 1; }, 100));
    EXPECT_EQ(Shown(front().playHint).rfind("Press F to Attack", 0), 0u);

    for (int i = 0; i < 5; ++i) Tap(Key::Space);
    EXPECT_FALSE(game().run.hintDone[1]) << "Space no longer attacks";
    Tap(kKeyF);
    EXPECT_TRUE(game().run.hintDone[1]);
}
