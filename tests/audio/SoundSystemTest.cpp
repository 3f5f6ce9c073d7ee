// The sound system against the recording device: which files it loads, which variant an
// effect plays and what that costs the random generator, how songs are selected, and the
// turntable wind-down and wind-up step by step.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "core/Log.h"
#include "audio/SoundSystem.h"
#include "common/Random.h"
#include "platform/HeadlessSoundDevice.h"
#include "support/ScopedWorkingDirectory.h"

namespace {
// Keeps the calls in the order they were made, which the load order check relies on.
std::vector<std::string> CallsStartingWith(const RecordingSoundDevice& device, const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& call : device.calls)
        if (call.compare(0, prefix.size(), prefix) == 0) found.push_back(call);
    return found;
}

// A private game folder with a playlist where two names share a file, one names a file
// that does not exist, and "TitleSong" is missing.
class SongFolder : public ::testing::Test {
protected:
    // Written before the system below is constructed, since construction reads the sections.
    struct Files {
        // The paths for mkdir are relative, so the folder must already be the working directory,
        // which is why it is passed in. The volume is above zero because zero would keep songs
        // from opening.
        explicit Files(const ScopedWorkingDirectory& folder) {
            folder.Write("Data/SNDConfig.dat", "MusicVolume = 1\n");
            folder.Write("Data/MusicPlaylist.dat",
                         "Level1Song = one.ogg\nLevel2Song = two.ogg\nLevel3Song = one.ogg\n"
                         "CreditSong = gone.ogg\n");
            mkdir("Sound", 0755);
            mkdir("Sound/Music", 0755);
            // The contents are plain text, since nothing is decoded with the recording device;
            // what matters is that the file exists.
            folder.Write("Sound/Music/one.ogg", "song");
            folder.Write("Sound/Music/two.ogg", "song");
        }
    };
    // A system with the song started and the device record cleared.
    SoundSystem& Playing() {
        // PlaySong selects and opens the song, and StartSong then sets it playing on a channel.
        // Clearing the record last lets a test compare device.calls with exactly what it caused
        // itself.
        sound.StartSound();
        EXPECT_TRUE(sound.PlaySong("Level1Song"));
        sound.StartSong();
        device.calls.clear();
        return sound;
    }
    // Entry i is the frequency after i + 1 updates, so the starting frequency is not in the list.
    std::vector<int> FrequenciesOver(int updates) {
        std::vector<int> seen;
        for (int i = 0; i < updates; ++i) {
            sound.UpdateMusic();
            seen.push_back(sound.frequency);
        }
        return seen;
    }

    // The order of these members matters: the folder is entered, the files are written into it,
    // and only then is the system built on the device. Destruction runs backwards, so the system
    // goes before the device it points to.
    ScopedWorkingDirectory folder;
    Files files{folder};
    RecordingSoundDevice device;
    SoundSystem sound{&device};
};
}  // namespace

// No private folder is made here, so the system loads from the directory the tests run in, which
// must hold the shipped effects.
TEST(SoundEffects, StartLoadsEveryShippedEffectInTableOrder) {
    RecordingSoundDevice device;
    SoundSystem sound(&device);
    sound.StartSound();
    ASSERT_TRUE(sound.ready);
    EXPECT_EQ(device.calls.front(), "Init 44100 32 0");
    const std::vector<std::string> expected = {
        "AttackHit1.wav", "AttackHit2.wav", "AttackHit3.wav", "PlayerPunchL1.wav", "PlayerPunchR1.wav",
        "PlayerBackhandR1.wav", "PlayerSpinThrow1.wav", "PlayerSpinKick1.wav",
        "PlayerRoundhouseKick1.wav", "PlayerDash.wav", "ThugPunch1.wav", "BoxExplode.wav",
        "Explodey.wav", "Bowling.wav", "mad_bomber.wav", "kungfu.wav", "whirlwind.wav",
        "menuswish.wav", "hallelujah_crowd.wav", "chain_click.wav", "cha_ching.wav", "thunder1.wav",
        "thunder2.wav", "escape_fanfare.wav"};
    std::vector<std::string> loads = CallsStartingWith(device, "LoadSample");
    // Stops the test on a different count, as the loop below indexes both lists with the same i.
    ASSERT_EQ(loads.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(loads[i], "LoadSample -1 Sound/Effects/" + expected[i]);
    // Every shipped file loaded: three hit variants, two thunder claps, one of each other.
    EXPECT_EQ(sound.samples.at(SoundEffect::Hit).size(), 3u);
    EXPECT_EQ(sound.samples.at(SoundEffect::Thunder).size(), 2u);
    // These 19 ids with one file each, the three hits and the two thunder claps add up to the 24
    // files expected above.
    for (int id : {1, 2, 4, 5, 6, 7, 8, 9, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 24})
        EXPECT_EQ(sound.samples.at(id).size(), 1u) << "id " << id;
}

// A cue plays its first variant and leaves the random sequence as it was, so runs recorded
// before the cue was heard replay the same; with no files it is silent.
TEST(SoundEffects, ACuePlaysWithoutDrawing) {
    RecordingSoundDevice device;
    SoundSystem sound(&device);
    sound.StartSound();
    // An empty call stands for an id without files. Hit has three variants, so it shows that a cue
    // takes the first one and does not pick.
    for (const auto& [id, call] : std::vector<std::pair<int, std::string>>{
             {SoundEffect::Escape, "PlaySound Sound/Effects/escape_fanfare.wav"},
             {SoundEffect::Hit, "PlaySound Sound/Effects/AttackHit1.wav"},
             {22, ""}}) {
        SeedRandom(77);
        device.calls.clear();
        sound.PlayCue(id);
        // The state right after seeding equals the seed, so finding 77 again proves that nothing
        // was drawn.
        EXPECT_EQ(RandomState(), 77u) << id;
        if (call.empty())
            EXPECT_TRUE(device.calls.empty()) << id;
        else
            EXPECT_EQ(device.calls, std::vector<std::string>{call}) << id;
    }
}

TEST(SoundEffects, EachPlayDrawsOneRandomNumberThatPicksTheVariant) {
    RecordingSoundDevice device;
    SoundSystem sound(&device);
    sound.StartSound();
    struct Case {
        int id;
        std::vector<std::string> variants;  // empty: the id has no files
    };
    // The last five ids have no entry in the effect table. They must neither play nor draw, unlike
    // an effect in the table whose files are missing, which still draws.
    const Case cases[] = {
        {SoundEffect::Hit, {"AttackHit1.wav", "AttackHit2.wav", "AttackHit3.wav"}},
        {SoundEffect::Thunder, {"thunder1.wav", "thunder2.wav"}},
        {SoundEffect::Dash, {"PlayerDash.wav"}},
        {3, {}}, {10, {}}, {11, {}}, {22, {}}, {99, {}},
    };
    for (const Case& c : cases) {
        for (uint32_t seed : {1u, 7u, 12345u, 99999u}) {
            SeedRandom(seed);
            // A reference draw is made first to learn the number and the state it leaves. Seeding
            // again then lets PlayEffect make the same draw, so its choice can be predicted.
            const int draw = RandomInt();
            const uint32_t afterOneDraw = RandomState();
            SeedRandom(seed);
            device.calls.clear();
            sound.PlayEffect(c.id);
            if (c.variants.empty()) {
                EXPECT_TRUE(device.calls.empty()) << "id " << c.id;
                EXPECT_EQ(RandomState(), seed) << "id " << c.id << " must not draw";
                continue;
            }
            ASSERT_EQ(device.calls.size(), 1u);
            // The variant is the draw modulo the number of variants. A draw of 7 would give 7 % 3
            // = 1, the second hit, or 7 % 2 = 1, the second thunder clap.
            EXPECT_EQ(device.calls[0], "PlaySound Sound/Effects/" + c.variants[draw % c.variants.size()])
                << "id " << c.id << " seed " << seed;
            EXPECT_EQ(RandomState(), afterOneDraw) << "id " << c.id;
        }
    }
}

TEST(SoundEffects, MissingFilesAreSkippedAndLeaveFewerVariants) {
    ScopedWorkingDirectory folder;
    mkdir("Sound", 0755);
    mkdir("Sound/Effects", 0755);
    // With one file left the draw is taken modulo 1, so whatever the number, AttackHit2.wav plays.
    folder.Write("Sound/Effects/AttackHit2.wav", "only this one");
    RecordingSoundDevice device;
    SoundSystem sound(&device);
    sound.StartSound();
    EXPECT_EQ(sound.samples.at(SoundEffect::Hit).size(), 1u);
    // at() throws for an unknown id, so this also shows that the effect keeps an entry, though an
    // empty one. That entry is what makes it draw when it is played.
    EXPECT_TRUE(sound.samples.at(SoundEffect::Thunder).empty());

    device.calls.clear();
    SeedRandom(3);
    sound.PlayEffect(SoundEffect::Hit);
    sound.PlayEffect(SoundEffect::Thunder);
    EXPECT_EQ(device.calls, std::vector<std::string>{"PlaySound Sound/Effects/AttackHit2.wav"});
    // The missing thunder still takes its draw.
    const uint32_t afterPlays = RandomState();
    // Two draws are replayed, one for the hit and one for the silent thunder.
    SeedRandom(3);
    RandomInt();
    RandomInt();
    EXPECT_EQ(afterPlays, RandomState());
}

TEST(SoundEffects, WithoutAStartedLibraryTheGameIsSilentAndSaysSoOnce) {
    RecordingSoundDevice failing;
    failing.startSucceeds = false;
    // Two ways to have no sound: a device whose start fails, and no device at all. The casts give
    // both list entries the same type.
    for (SoundDevice* device : {static_cast<SoundDevice*>(&failing), static_cast<SoundDevice*>(nullptr)}) {
        // A new folder for each round gives each its own log.txt, so the single line is counted
        // per system.
        ScopedWorkingDirectory folder;
        // Music is switched on here, so the silence below comes from the missing device and not
        // from the volume.
        folder.Write("Data/SNDConfig.dat", "MusicVolume = 1\n");
        folder.Write("Data/MusicPlaylist.dat", "Level1Song = one.ogg\n");
        OpenLog();
        SoundSystem sound(device);
        sound.StartSound();
        EXPECT_FALSE(sound.ready);
        SeedRandom(5);
        sound.PlayEffect(SoundEffect::Hit);
        sound.PlayEffect(SoundEffect::Dash);
        sound.PlayEffect(3);
        // Many plays in a row check that the note in the log is not repeated for each effect.
        for (int i = 0; i < 250; ++i) sound.PlayEffect(SoundEffect::Hit);
        sound.PlaySong("Level1Song");
        sound.StartSong();
        sound.HoldMusic(MusicHold::Pause);
        sound.UpdateMusic();
        EXPECT_EQ(sound.stream, nullptr);
        // Each play of an effect in the table still draws its variant, as with a device: a
        // run recorded with sound replays the same without.
        const uint32_t afterPlays = RandomState();
        SeedRandom(5);
        // 252 draws are the first hit, the dash and the 250 hits of the loop. Id 3 is not in the
        // table and adds none.
        for (int i = 0; i < 252; ++i) RandomInt();
        EXPECT_EQ(afterPlays, RandomState());
        // The log is closed before it is read back, so that its lines are in the file.
        CloseLog();
        // Past the build stamp and the notes on the small settings files above, one line.
        const std::string log = folder.Read("log.txt");
        std::string lines;
        // Starts behind the first line break to skip the build stamp, then takes one line at a
        // time with its line break and keeps those that do not begin with "Data/".
        for (size_t at = log.find('\n') + 1, end; (end = log.find('\n', at)) != std::string::npos; at = end + 1)
            if (log.compare(at, 5, "Data/") != 0) lines += log.substr(at, end + 1 - at);
        EXPECT_EQ(lines, "No sound device: the game runs silent\n");
    }
    EXPECT_EQ(failing.Count("PlaySound"), 0);
    EXPECT_EQ(failing.Count("OpenStream"), 0);
}

TEST_F(SongFolder, TheSongThatPlaysIsNeitherRestartedNorInterrupted) {
    sound.StartSound();
    EXPECT_TRUE(sound.PlaySong("Level1Song"));
    sound.StartSong();
    EXPECT_EQ(device.Count("OpenStream Sound/Music/one.ogg 2"), 1);
    EXPECT_EQ(device.Count("PlayStream"), 1);
    EXPECT_EQ(sound.baseFrequency, 44100);
    // 2004 is 44100 / 22 rounded down, which is what makes the wind-down last 22 updates.
    EXPECT_EQ(sound.frequencyStep, 2004);

    device.calls.clear();
    EXPECT_FALSE(sound.PlaySong("Level1Song"));
    // PlaySong compares the file behind the name, not the name itself, and returns false when
    // nothing has to change.
    EXPECT_FALSE(sound.PlaySong("Level3Song")) << "another name for the same file is the same song";
    EXPECT_TRUE(device.calls.empty());

    EXPECT_TRUE(sound.PlaySong("Level2Song"));
    // The old stream is stopped and closed before the new one is opened. No PlayStream appears,
    // because the new song waits for StartSong.
    EXPECT_EQ(device.calls, (std::vector<std::string>{"StopStream Sound/Music/one.ogg",
                                                      "CloseStream Sound/Music/one.ogg",
                                                      "OpenStream Sound/Music/two.ogg 2"}));
    EXPECT_EQ(sound.channel, -1) << "the old channel is no longer ours";
}

TEST_F(SongFolder, AnUnplayableSongLeavesEveryMusicCallIdle) {
    sound.StartSound();
    for (const char* name : {"CreditSong", "TitleSong"}) {
        // True means that the selection changed, not that a stream was opened: the stream is null
        // right after.
        EXPECT_TRUE(sound.PlaySong(name)) << name;
        EXPECT_EQ(sound.stream, nullptr) << name;
        device.calls.clear();
        sound.StartSong();
        sound.HoldMusic(MusicHold::Pause);
        sound.RestartMusic();
        sound.UpdateMusic();
        EXPECT_TRUE(device.calls.empty()) << name;
        EXPECT_EQ(sound.channel, -1);
    }
}

TEST_F(SongFolder, MusicVolumeZeroOpensNoStreamButEffectsPlay) {
    // The fixture's own system read its volume of 1 when it was constructed, so the new setting
    // needs a second system, built after this line.
    folder.Write("Data/SNDConfig.dat", "MusicVolume = 0\n");
    mkdir("Sound/Effects", 0755);
    folder.Write("Sound/Effects/PlayerDash.wav", "dash");
    SoundSystem silent(&device);
    silent.StartSound();
    // With music off the request is turned down with false, whereas an unplayable song returns
    // true.
    EXPECT_FALSE(silent.PlaySong("Level1Song"));
    silent.StartSong();
    silent.HoldMusic(MusicHold::Pause);
    silent.UpdateMusic();
    silent.PlayEffect(SoundEffect::Dash);
    EXPECT_EQ(device.Count("OpenStream"), 0);
    EXPECT_EQ(device.Count("PlayStream"), 0);
    EXPECT_EQ(device.Count("PlaySound Sound/Effects/PlayerDash.wav"), 1);
}

TEST_F(SongFolder, WindDownRestsAtOneHundredHertzAfter22UpdatesAndWindsBackUp) {
    Playing();
    sound.HoldMusic(MusicHold::Pause);
    EXPECT_TRUE(sound.Stopping());

    std::vector<int> down = FrequenciesOver(21);
    // The first update gives 42096 Hz and the 21st gives 2016 Hz.
    for (int i = 0; i < 21; ++i) EXPECT_EQ(down[i], 44100 - 2004 * (i + 1));
    EXPECT_FALSE(device.GetPaused(sound.channel)) << "still turning after 21 steps";
    sound.HoldMusic(MusicHold::Pause);
    EXPECT_TRUE(sound.Stopping()) << "holding again while still turning keeps it winding down";

    // A full step from 2016 would give 12 Hz, so the frequency is held at the floor of 100, and
    // the channel is paused in the same update.
    EXPECT_EQ(FrequenciesOver(1)[0], 100);
    EXPECT_TRUE(device.GetPaused(sound.channel));
    device.calls.clear();
    FrequenciesOver(5);
    EXPECT_TRUE(device.calls.empty()) << "at rest nothing changes";

    sound.ReleaseMusic(MusicHold::Pause);
    EXPECT_FALSE(sound.Stopping());
    std::vector<int> up = FrequenciesOver(22);
    // The channel is resumed before anything else is sent, so the rising pitch is heard from its
    // first step.
    EXPECT_EQ(device.calls[0], "SetPaused " + std::to_string(sound.channel) + " 0");
    for (int i = 0; i < 21; ++i) EXPECT_EQ(up[i], 100 + 2004 * (i + 1));
    // After 21 steps up from 100 the frequency is 42184. One more step would reach 44188, so it is
    // capped at the song's own 44100.
    EXPECT_EQ(up[21], 44100);
    EXPECT_EQ(device.GetFrequency(sound.channel), 44100);
    device.calls.clear();
    FrequenciesOver(3);
    EXPECT_TRUE(device.calls.empty());
}

TEST_F(SongFolder, RestartJumpsFromRestToTheTopAtFullSpeed) {
    Playing();
    sound.HoldMusic(MusicHold::RunEnd);
    FrequenciesOver(22);
    device.calls.clear();
    sound.RestartMusic();
    const std::string channel = std::to_string(sound.channel);
    // Position and frequency are set while the channel is still paused. Resuming first would let
    // the old place in the song be heard at 100 Hz.
    EXPECT_EQ(device.calls, (std::vector<std::string>{"SetStreamPosition Sound/Music/one.ogg 0",
                                                      "SetFrequency " + channel + " 44100",
                                                      "SetPaused " + channel + " 0"}));
    // RestartMusic also lifts the hold of the run's end, so the next updates do not wind the song
    // down again.
    EXPECT_FALSE(sound.Stopping());
    EXPECT_EQ(sound.frequency, 44100);
}

// Each holder lets go of its own hold only: a window that comes back while the pause menu is
// up leaves the song at rest, and a short flicker of focus in play winds it straight back up.
TEST_F(SongFolder, TheSongPlaysOnlyOnceEveryHoldIsLetGo) {
    Playing();
    sound.HoldMusic(MusicHold::Pause);
    sound.HoldMusic(MusicHold::Focus);
    FrequenciesOver(22);
    sound.ReleaseMusic(MusicHold::Focus);
    EXPECT_TRUE(sound.Stopping());
    // Five more updates leave the song at 100 Hz, because the pause still holds it after the focus
    // has let go.
    EXPECT_EQ(FrequenciesOver(5).back(), 100);
    sound.ReleaseMusic(MusicHold::Pause);
    EXPECT_EQ(FrequenciesOver(22).back(), 44100);

    sound.HoldMusic(MusicHold::Focus);
    // Five steps reach only 34080 Hz, so the channel has not been paused yet and the song climbs
    // back from there, not from rest.
    FrequenciesOver(5);
    sound.ReleaseMusic(MusicHold::Focus);
    EXPECT_EQ(FrequenciesOver(22).back(), 44100) << "a flicker of focus mid wind-down";
    EXPECT_FALSE(device.GetPaused(sound.channel));

    sound.HoldMusic(MusicHold::Pause);
    sound.PlaySong("Level2Song");
    sound.StartSong();
    EXPECT_TRUE(sound.Stopping()) << "a new song does not end a pause";
    sound.HoldMusic(MusicHold::RunEnd);
    // The pause is released first so that the run's end is the only hold left. Otherwise Stopping
    // would stay true and hide whether StartSong clears it.
    sound.ReleaseMusic(MusicHold::Pause);
    sound.StartSong();
    EXPECT_FALSE(sound.Stopping()) << "a new song ends the wind-down of the run's end";
}

TEST_F(SongFolder, CloseReleasesTheDeviceAndForgetsItsHandles) {
    Playing();
    sound.Close();
    // One Close on the device is enough: the stream is not stopped or closed by separate calls,
    // and the system just drops its pointers.
    EXPECT_EQ(device.calls, std::vector<std::string>{"Close"});
    EXPECT_FALSE(sound.ready);
    EXPECT_EQ(sound.stream, nullptr);
    EXPECT_TRUE(sound.samples.empty());
    // With the samples and the stream forgotten, later calls must not reach the closed device, so
    // the record stays at one call.
    sound.PlayEffect(SoundEffect::Hit);
    sound.UpdateMusic();
    EXPECT_EQ(device.calls.size(), 1u);
}
