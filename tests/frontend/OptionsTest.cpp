// The Options screen driven with keys through the whole game: volumes reaching the sound
// device, full screen and window size reaching the window, a rebinding that swaps keys, and
// what is kept in the player's settings folder when the screen closes and read back by the
// next game.
#include <filesystem>
#include "MenuGame.h"
#include "core/Translation.h"
#include "core/UserPaths.h"
#include "rules/Stages.h"

namespace {
class OptionsGame : public MenuGame {
protected:
    // The folder comes from the base class, so it exists by now, and no game has been started yet
    // that could read settings from elsewhere.
    OptionsGame() { SetUserConfigFolder(folder.path + "/settings"); }
    // The settings folder is set for the whole process and would otherwise outlive this fixture's
    // directory.
    ~OptionsGame() override { SetUserConfigFolder(""); }

    OptionsScreen& options() { return front().options; }
    // Keeps a game the test has already started, because ReachTitleMenu builds one only when there
    // is none. The screen opens on the music volume, so tests change that line without GoTo.
    void OpenFromTitle() {
        ReachTitleMenu();
        Select(kMenuOptions);
        Tap(Key::Enter);
        ASSERT_EQ(front().state, Options);
    }
    // The action tells the key lines apart; other kinds leave it at -1. The limit of 60 taps turns
    // a line that cannot be reached into a failed check instead of an endless loop.
    void GoTo(OptionsScreen::LineKind kind, int action = -1) {
        const int target = options().IndexOf(kind, action);
        ASSERT_GE(target, 0);
        for (int i = 0; i < 60 && options().selected != target; ++i) Tap(Key::Down);
        ASSERT_EQ(options().selected, target);
    }
    std::string Kept(const std::string& section) { return folder.Read("settings/" + section + ".dat"); }
    bool KeptFile(const std::string& section) { return std::filesystem::exists("settings/" + section + ".dat"); }
};
}  // namespace

TEST_F(OptionsGame, VolumesReachTheDeviceAtOnceAndOnlyTheChangedOneIsKept) {
    OpenFromTitle();
    ASSERT_EQ(options().musicVolume, 10);
    for (int i = 0; i < 4; ++i) Tap(Key::Left);
    EXPECT_EQ(game().sound.musicVolume, 6);
    // The gain is the square of the level's share of ten: level 6 gives 0.6 * 0.6 = 0.36, and
    // level 9 below gives 0.81.
    EXPECT_FLOAT_EQ(devices.sound.streamGain, 0.36f);
    EXPECT_NE(game().sound.stream, nullptr) << "the title song plays on, quieter";

    GoTo(OptionsScreen::EffectsVolume);
    // Emptied so that entries 0 and 1 are the first calls made by the next tap.
    devices.sound.calls.clear();
    Tap(Key::Left);
    EXPECT_FLOAT_EQ(devices.sound.sampleGain, 0.81f);
    // The effect is heard at the level just chosen: the gain comes first, then the sound.
    ASSERT_GE(devices.sound.calls.size(), 2u);
    // rfind with position 0 matches only at the start of the call, which leaves any further digits
    // of the gain open.
    EXPECT_EQ(devices.sound.calls[0].rfind("SetSampleGain 0.81", 0), 0u) << devices.sound.calls[0];
    EXPECT_NE(devices.sound.calls[1].find("menuswish"), std::string::npos) << devices.sound.calls[1];
    Tap(Key::Right);  // back to the shipped level

    Tap(Key::Escape);
    EXPECT_EQ(front().state, MainMenu);
    EXPECT_EQ(front().step, 2);
    // The effects volume went from 10 to 9 and back, so it equals the shipped value and gets no
    // line of its own.
    EXPECT_EQ(Kept("SNDConfig"), "MusicVolume = 6\n");
    EXPECT_FALSE(KeptFile("GFXConfig")) << "nothing on the screen changed";
    EXPECT_FALSE(KeptFile("INPConfig"));
}

TEST_F(OptionsGame, MusicAtZeroIsOffAndTheNextGameStartsWithItOff) {
    OpenFromTitle();
    devices.sound.calls.clear();
    // Ten steps take the level from 10 to 0; the counts below show that only one of them closes
    // the stream and sets a gain of zero.
    for (int i = 0; i < 10; ++i) Tap(Key::Left);
    EXPECT_EQ(game().sound.stream, nullptr) << "the song is closed";
    EXPECT_EQ(devices.sound.Count("CloseStream"), 1);
    EXPECT_EQ(devices.sound.Count("SetStreamGain 0.000000"), 1);
    Tap(Key::Right);
    EXPECT_NE(game().sound.stream, nullptr) << "turned up again, the title song comes back";
    Tap(Key::Left);
    Tap(Key::Escape);
    EXPECT_EQ(Kept("SNDConfig"), "MusicVolume = 0\n");

    // Forgets the first game's calls, so the OpenStream count covers only the second game's way to
    // the title.
    devices.sound.calls.clear();
    Start();
    EXPECT_EQ(game().sound.musicVolume, 0);
    ReachTitleMenu();
    EXPECT_EQ(devices.sound.Count("OpenStream"), 0);
}

TEST_F(OptionsGame, ANewKeyIsSwappedWithTheActionThatHadItAndEscapeCancelsTheWait) {
    OpenFromTitle();
    GoTo(OptionsScreen::ActionKey, ActionAttack);
    Tap(Key::Enter);
    ASSERT_TRUE(options().waitingForKey);
    // The wait for a key takes this Escape, so the binding stays and the screen remains open.
    Tap(Key::Escape);
    EXPECT_FALSE(options().waitingForKey);
    EXPECT_EQ(front().state, Options) << "Escape while waiting only cancels";
    EXPECT_EQ(game().input.actionKeys[ActionAttack], Key::Space);

    Tap(Key::Enter);
    Tap(Key::A);  // the camera's left key
    EXPECT_EQ(game().input.actionKeys[ActionAttack], Key::A);
    // The two actions trade keys, so neither loses its key and no key serves both.
    EXPECT_EQ(game().input.actionKeys[ActionCameraLeft], Key::Space);
    EXPECT_EQ(options().Value({OptionsScreen::ActionKey, ActionCameraLeft}), "Space");

    Tap(Key::Escape);
    ConfigFile kept;
    kept.LoadFile("settings/INPConfig.dat");
    // Comparing the whole map also proves that the actions left alone were not written.
    EXPECT_EQ(kept.Entries(), (std::map<std::string, std::string>{{"attack", "a"}, {"cameraleft", "space"}}));

    // The next game answers to the new keys; "Default keys" puts the shipped ones back.
    Start();
    EXPECT_EQ(game().input.actionKeys[ActionAttack], Key::A);
    OpenFromTitle();
    GoTo(OptionsScreen::Defaults);
    Tap(Key::Enter);
    EXPECT_EQ(game().input.actionKeys[ActionAttack], Key::Space);
    EXPECT_EQ(game().input.actionKeys[ActionCameraLeft], Key::A);
    Tap(Key::Escape);
    // With every key back at its shipped value there is nothing to keep, and the file from the
    // first visit is gone.
    EXPECT_FALSE(KeptFile("INPConfig"));
}

TEST_F(OptionsGame, FullScreenAndWindowSizeReachTheWindowAndARefusalChangesNothing) {
    Start();
    // The desktop's size has to be in place before the screen opens, as the sizes on offer are
    // checked against it.
    devices.window.desktopWidth = 1600;
    devices.window.desktopHeight = 900;
    OpenFromTitle();
    for (const auto& size : options().sizes) {
        EXPECT_LE(size.width, 1600);
        EXPECT_LE(size.height, 900);
    }
    GoTo(OptionsScreen::WindowSize);
    Tap(Key::Right);
    EXPECT_EQ(devices.window.width, 1280);
    EXPECT_EQ(devices.window.height, 720);
    EXPECT_EQ(game().renderer.screenWidth, 1280);

    GoTo(OptionsScreen::FullScreen);
    Tap(Key::Enter);
    EXPECT_TRUE(devices.window.fullScreen);
    EXPECT_EQ(game().renderer.screenWidth, 1600) << "full screen draws at the desktop's size";

    // From here the window turns down mode changes, so the screen has to stay on full screen and
    // say so in its message.
    devices.window.refuseModes = true;
    Tap(Key::Left);
    EXPECT_TRUE(devices.window.fullScreen);
    EXPECT_TRUE(options().fullScreen);
    EXPECT_FALSE(options().message.empty());

    Tap(Key::Escape);
    ConfigFile kept;
    kept.LoadFile("settings/GFXConfig.dat");
    // The size kept is the chosen window's 1280 x 720, not the 1600 x 900 drawn in full screen,
    // and FullScreen is still 1 after the refusal.
    EXPECT_EQ(kept.Entries(), (std::map<std::string, std::string>{
                                  {"FullScreen", "1"}, {"ScreenHeight", "720"}, {"ScreenWidth", "1280"}}));
}

TEST_F(OptionsGame, TheRenderScaleLineShowsAutosFigureReachesTheRendererAndIsKept) {
    OpenFromTitle();
    GoTo(OptionsScreen::RenderScaleLine);
    const OptionsScreen::Line line{OptionsScreen::RenderScaleLine};
    EXPECT_EQ(options().Value(line), "Auto (100 %)");
    // Left on the first choice stays there instead of going round to the last.
    Tap(Key::Left);
    EXPECT_EQ(options().Value(line), "Auto (100 %)") << "Auto is the first choice";
    const std::string shown[] = {"100 %", "90 %", "75 %"};
    for (const std::string& value : shown) {
        Tap(Key::Right);
        EXPECT_EQ(options().Value(line), value);
    }
    EXPECT_FALSE(game().renderer.RenderScale().automatic);
    EXPECT_EQ(game().renderer.ChosenRenderScale(), 75);
    Tap(Key::Escape);
    EXPECT_EQ(Kept("GFXConfig"), "RenderScale = 75\n");

    Start();
    EXPECT_EQ(game().renderer.ChosenRenderScale(), 75) << "the next game draws at the kept scale";
    OpenFromTitle();
    GoTo(OptionsScreen::RenderScaleLine);
    // Three steps back from the kept 75: 90, 100, then Auto.
    for (int i = 0; i < 3; ++i) Tap(Key::Left);
    EXPECT_TRUE(game().renderer.RenderScale().automatic);
    Tap(Key::Escape);
    EXPECT_FALSE(KeptFile("GFXConfig")) << "back to the shipped Auto, nothing is kept";
}

// The Language line offers the system's language and each one with a catalogue, by its own
// name; a choice changes the screen's texts at once and is kept like the other settings.
TEST_F(OptionsGame, ALanguageChosenAppliesAtOnceAndIsKept) {
    setenv("LANG", "C.UTF-8", 1);
    // These variables take precedence over LANG, so a value from the developer's shell would
    // decide the system's language.
    unsetenv("LANGUAGE");
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    // Found from the test program's own path, since the working directory is a temporary one: a
    // program at build/bin/test gives build/locale.
    StartTranslation((std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "locale").string());
    Start();
    ASSERT_FALSE(OfferedLanguages().empty());
    OpenFromTitle();
    GoTo(OptionsScreen::LanguageChoice);
    // A copy of the line, so that its label and value can be asked for again after each change of
    // language.
    const OptionsScreen::Line line = options().lines[options().selected];
    EXPECT_EQ(options().Label(line), "Language");
    EXPECT_EQ(options().Value(line), "System");
    Tap(Key::Right);
    EXPECT_EQ(options().Value(line), "Deutsch");
    EXPECT_EQ(options().Label(line), "Sprache");
    Tap(Key::Right);
    EXPECT_EQ(options().Value(line), "Fran\u00E7ais");
    // Back from French to German, which is why "de" is the language kept.
    Tap(Key::Left);
    Tap(Key::Escape);
    EXPECT_EQ(Kept("UIConfig"), "Language = de\n");

    OpenFromTitle();
    GoTo(OptionsScreen::LanguageChoice);
    Tap(Key::Left);
    EXPECT_EQ(options().Label(line), "Language");
    Tap(Key::Escape);
    EXPECT_FALSE(KeptFile("UIConfig")) << "the system's language is the shipped setting";
    StartTranslation("");
}

TEST_F(OptionsGame, ThePauseMenuOpensOptionsWithOAndGetsThePlayBack) {
    ReachTitleMenu();
    PlayFromTitle();
    Tap(Key::Escape);
    ASSERT_TRUE(RunUntil([&] { return front().state == PauseMenu && front().step == 2; }));
    EXPECT_NE(front().lowerText.find("'O'"), std::string::npos) << front().lowerText;
    // Taken before Options opens, to show that the stage does not advance while the screen is up.
    const int frames = game().run.stageFrames;
    Tap(Key::O);
    ASSERT_EQ(front().state, Options);
    Tap(Key::Down);
    EXPECT_EQ(game().run.mode, StageRun::Paused);
    EXPECT_EQ(game().run.stageFrames, frames);
    Tap(Key::Escape);
    EXPECT_EQ(front().state, PauseMenu);
    // Step 2 means the pause menu takes keys again at once, so the next Escape resumes play.
    EXPECT_EQ(front().step, 2);
    Tap(Key::Escape);
    ASSERT_TRUE(RunUntil([&] { return game().run.mode == StageRun::Playing; }));
}

TEST_F(OptionsGame, WhileARecordedRunPlaysBackTheScreenKeepsNothingAndLeavesTheWindowAlone) {
    Start();
    // Set before the screen opens, so that every change below is made during playback.
    front().watching = true;
    OpenFromTitle();
    Tap(Key::Left);
    GoTo(OptionsScreen::FullScreen);
    Tap(Key::Enter);
    EXPECT_FALSE(devices.window.fullScreen);
    GoTo(OptionsScreen::ActionKey, ActionAttack);
    Tap(Key::Enter);
    Tap(Key::A);
    // The new key still takes effect in the running game; only the window and the settings folder
    // are left untouched.
    EXPECT_EQ(game().input.actionKeys[ActionAttack], Key::A) << "the run goes on as it was recorded";
    Tap(Key::Escape);
    // Looks for the folder itself, so a file of any section would fail the test.
    EXPECT_FALSE(std::filesystem::exists("settings"));
}

TEST_F(OptionsGame, ARunThatEntersTheTableAsksForItsReplayToBeKeptAndIsMarked) {
    ReachTitleMenu();
    PlayFromTitle();
    game().run.stats.score = 40000000;
    DefeatPlayer(game().run, *game().stageWorld);
    ASSERT_TRUE(RunUntil([&] { return front().state == Interstitial && front().step == 2; }, 600));
    Tap(Key::Space);
    ASSERT_TRUE(RunUntil([&] { return front().state == HighScores; }, 200));
    // The replay is asked for by its score, and the table's mark is looked up by the same number.
    EXPECT_EQ(game().keepReplayScore, 40000000);
    EXPECT_EQ(front().replayScores.count(40000000), 1u);
}

// Off as shipped; turned on it reaches the picture at once, is kept, and the next game starts
// with it; turned off again nothing of it is kept.
TEST_F(OptionsGame, ReduceFlashingActsAtOnceAndIsKeptForTheNextGame) {
    OpenFromTitle();
    EXPECT_FALSE(options().reduceFlashing);
    // The screen and the renderer each hold this setting, so both are checked before and the
    // renderer again after each change.
    EXPECT_FALSE(game().renderer.reduceFlashing);
    GoTo(OptionsScreen::ReduceFlashing);
    Tap(Key::Right);
    EXPECT_TRUE(game().renderer.reduceFlashing);
    Tap(Key::Escape);
    EXPECT_EQ(Kept("GFXConfig"), "ReduceFlashing = 1\n");

    Start();
    EXPECT_TRUE(game().renderer.reduceFlashing);
    OpenFromTitle();
    GoTo(OptionsScreen::ReduceFlashing);
    // Enter switches the line as well as Left and Right do; here it turns the kept setting off
    // again.
    Tap(Key::Enter);
    EXPECT_FALSE(game().renderer.reduceFlashing);
    Tap(Key::Escape);
    EXPECT_EQ(Kept("GFXConfig"), "");
}
