// The game's one sound system: effects asked for by id (one of several recorded variants is
// picked at random) and one looping song at a time, chosen by name through the playlist.
// Music and effects each have a volume from 0 to 10; music at 0 is off. Instead of fading,
// music winds down like a turntable, and it does so while anything holds it: the pause menu,
// the window being away, the end of a run. Each holder lets go of its own hold only, so the
// order in which they come and go never leaves the song silent in play or playing in a menu.
#pragma once
#include <map>
#include <string>
#include <vector>
#include "core/ConfigFile.h"
#include "platform/SoundDevice.h"

// Effect ids other subsystems ask for. Ids without files (3, 10, 11, 22) play nothing.
namespace SoundEffect {
constexpr int Hit = 0;
constexpr int PunchLeft = 1;
constexpr int PunchRight = 2;
constexpr int Backhand = 4;
constexpr int Throw = 5;
constexpr int SpinKick = 6;
constexpr int Roundhouse = 7;
constexpr int Dash = 8;
constexpr int ThugPunch = 9;
constexpr int BoxExplode = 12;
constexpr int BombExplode = 13;
constexpr int Bowling = 14;
constexpr int MadBomber = 15;
constexpr int KungFu = 16;
constexpr int Whirlwind = 17;
constexpr int MenuSwish = 18;
constexpr int Crowd = 19;
constexpr int ChainClick = 20;
constexpr int ChaChing = 21;
constexpr int Thunder = 23;
// The player got out of the box: it comes with the banner that says so.
constexpr int Escape = 24;
}  // namespace SoundEffect

// Who holds the song wound down.
enum class MusicHold : unsigned { Pause = 1, Focus = 2, RunEnd = 4 };

class SoundSystem {
public:
    // Reads SNDConfig and the MusicPlaylist section; touches no device yet. A null device
    // gives a system that never starts.
    explicit SoundSystem(SoundDevice* device);

    // Starts the device at 44100 Hz with 32 channels and loads every effect; when the device
    // does not start, that is logged once and the system stays silent.
    void StartSound();
    void LoadEffects();
    // Adds one variant to an id; a file that does not load is skipped without a word.
    void LoadEffect(const std::string& fileName, int id);
    // Fire and forget. Draws exactly one RandomInt whenever the id has a variant to play.
    void PlayEffect(int id);
    // The id's first variant, drawing nothing: for sounds that came after runs were first
    // recorded, so those runs still replay with the same random sequence.
    void PlayCue(int id);

    // Opens the named song but does not start it. False when music is off or the song is the
    // one already selected (by file name), which then plays on undisturbed.
    bool PlaySong(const std::string& songName);
    // A new song starts at full speed: the end of the last run no longer holds it, but the
    // pause menu or an absent window still do.
    void StartSong();
    // The usual pair: start the song only when PlaySong picked a new one.
    void ChangeSong(const std::string& songName);
    // Straight back to playing from the beginning at full speed, as StartSong does.
    void RestartMusic();
    // Once per game update: one step of a wind-down or wind-up.
    void UpdateMusic();
    // The song winds down while any hold is on, and back up once the last is let go.
    void HoldMusic(MusicHold why);
    void ReleaseMusic(MusicHold why);
    bool Stopping() const { return holds != 0; }
    // Stops everything and releases the device's samples and streams.
    void Close();

    // 0 switches the music off (the song stops and is closed); turning it up from 0 starts
    // the song last asked for. Values outside 0..10 are clamped.
    void SetMusicVolume(int volume);
    void SetEffectsVolume(int volume);
    // The device gain of a volume step: a square law, so each step sounds about as big.
    static float GainOf(int volume);

    static constexpr int kMixRate = 44100;
    static constexpr int kChannels = 32;
    static constexpr int kWindSteps = 22;
    static constexpr int kRestFrequency = 100;
    static constexpr int kLoudest = 10;

    bool ready = false;
    // 0..10; SNDConfig's MusicVolume and EffectsVolume (missing effects volume: 10).
    int musicVolume = 0;
    int effectsVolume = kLoudest;
    // The song the game last asked for, also while music is off, so it can start later.
    std::string requestedSong;
    SoundStream* stream = nullptr;
    int channel = -1;
    int baseFrequency = 0;
    int frequency = 0;
    int frequencyStep = 0;
    // MusicHold bits.
    unsigned holds = 0;
    ConfigFile playlist;
    std::string currentFile;
    std::map<int, std::vector<SoundSample*>> samples;

private:
    bool MusicControllable() const;

    SoundDevice* device;
};
