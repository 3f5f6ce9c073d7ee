// Effects table, song selection and the turntable wind-down. Everything here runs on the
// main thread from the game update; the device does its own mixing.
#include "audio/SoundSystem.h"
#include <algorithm>
#include "core/Log.h"
#include "core/Problems.h"
#include "common/Random.h"

namespace {
// Plays the game's effects and its one looping song through a sound device that may be absent.
// StartSound starts the device and fills the map of variants from the table below; PlayEffect and
// PlayCue then look ids up in it. PlaySong opens a stream and StartSong gives it a channel, and
// only with both do RestartMusic and UpdateMusic do anything. The hold bits say which way
// UpdateMusic moves the playing frequency, one step a call.
struct EffectFile {
    const char* fileName;
    int id;
};

// Load order matters: it is the order of an id's variants.
constexpr EffectFile kEffectFiles[] = {
    {"AttackHit1.wav", SoundEffect::Hit},
    {"AttackHit2.wav", SoundEffect::Hit},
    {"AttackHit3.wav", SoundEffect::Hit},
    {"PlayerPunchL1.wav", SoundEffect::PunchLeft},
    {"PlayerPunchR1.wav", SoundEffect::PunchRight},
    {"PlayerBackhandR1.wav", SoundEffect::Backhand},
    {"PlayerSpinThrow1.wav", SoundEffect::Throw},
    {"PlayerSpinKick1.wav", SoundEffect::SpinKick},
    {"PlayerRoundhouseKick1.wav", SoundEffect::Roundhouse},
    {"PlayerDash.wav", SoundEffect::Dash},
    {"ThugPunch1.wav", SoundEffect::ThugPunch},
    {"BoxExplode.wav", SoundEffect::BoxExplode},
    {"Explodey.wav", SoundEffect::BombExplode},
    {"Bowling.wav", SoundEffect::Bowling},
    {"mad_bomber.wav", SoundEffect::MadBomber},
    {"kungfu.wav", SoundEffect::KungFu},
    {"whirlwind.wav", SoundEffect::Whirlwind},
    {"menuswish.wav", SoundEffect::MenuSwish},
    {"hallelujah_crowd.wav", SoundEffect::Crowd},
    {"chain_click.wav", SoundEffect::ChainClick},
    {"cha_ching.wav", SoundEffect::ChaChing},
    {"thunder1.wav", SoundEffect::Thunder},
    {"thunder2.wav", SoundEffect::Thunder},
    {"escape_fanfare.wav", SoundEffect::Escape},
};

const std::string kEffectFolder = "Sound/Effects/";
const std::string kMusicFolder = "Sound/Music/";
}  // namespace

SoundSystem::SoundSystem(SoundDevice* device) : device(device) {
    const ConfigFile config("SNDConfig");
    musicVolume = std::clamp(config.GetInt("MusicVolume"), 0, kLoudest);
    if (!config.GetString("EffectsVolume").empty())
        effectsVolume = std::clamp(config.GetInt("EffectsVolume"), 0, kLoudest);
    playlist.Load("MusicPlaylist");
}

// Volume 5 is a share of 0.5 and a gain of 0.25. Without the clamp a negative volume would come
// out positive once squared.
float SoundSystem::GainOf(int volume) {
    const float share = static_cast<float>(std::clamp(volume, 0, kLoudest)) / kLoudest;
    return share * share;
}

void SoundSystem::StartSound() {
    channel = -1;
    baseFrequency = frequency = frequencyStep = 0;
    holds = 0;
    ready = device && device->Init(kMixRate, kChannels, 0);
    // Said once here: a line per effect request would bury the rest of the log.
    if (!ready) WriteLog("No sound device: the game runs silent");
    if (musicVolume == 0) WriteLog("Music volume 0: the music is off");
    if (ready) {
        device->SetSampleGain(GainOf(effectsVolume));
        device->SetStreamGain(GainOf(musicVolume));
    }
    // Runs even when the device did not start, because PlayEffect needs an entry for each id to
    // keep drawing.
    LoadEffects();
}

void SoundSystem::LoadEffects() {
    for (const EffectFile& effect : kEffectFiles) LoadEffect(effect.fileName, effect.id);
}

void SoundSystem::LoadEffect(const std::string& fileName, int id) {
    // Indexing creates the entry before anything can fail, so an id whose files do not load, or a
    // system without a device, has an empty list rather than none. PlayEffect draws for an empty
    // list but not for a missing id.
    std::vector<SoundSample*>& variants = samples[id];
    if (!device) return;
    if (SoundSample* sample = device->LoadSample(kFreeSlot, kEffectFolder + fileName))
        variants.push_back(sample);
    else if (ready)
        ReportProblem(kEffectFolder + fileName + " is missing, damaged or not a file of data: that sound is left out");
}

// The variant is drawn even where nothing can be heard (no sound device, the effect's files
// missing): the draw is part of the game's random sequence, and a run recorded with sound
// must replay the same without it.
void SoundSystem::PlayEffect(int id) {
    auto found = samples.find(id);
    if (found == samples.end()) return;
    const int draw = RandomInt();
    const std::vector<SoundSample*>& variants = found->second;
    // With the three Hit variants loaded, a draw of 7 gives 7 % 3 = 1, the second one. The empty
    // test also keeps the remainder from dividing by zero.
    if (ready && !variants.empty()) device->PlaySound(kFreeSlot, variants[draw % variants.size()]);
}

void SoundSystem::PlayCue(int id) {
    auto found = samples.find(id);
    if (found == samples.end() || !ready || found->second.empty()) return;
    device->PlaySound(kFreeSlot, found->second.front());
}

bool SoundSystem::PlaySong(const std::string& songName) {
    requestedSong = songName;
    if (musicVolume == 0) {
        stream = nullptr;
        return false;
    }
    const std::string fileName = playlist.GetString(songName);
    // The file is compared, not the name, so two names for one file do not restart the song.
    if (fileName == currentFile) return false;
    // Set before the file is opened: one that cannot be opened is then reported once, not each
    // time the same song is asked for.
    currentFile = fileName;
    if (stream) {
        device->StopStream(stream);
        device->CloseStream(stream);
        stream = nullptr;
        // The old channel may be handed to an effect now; never steer it again.
        channel = -1;
    }
    if (ready) stream = device->OpenStream(kMusicFolder + fileName, kLoopNormal);
    if (ready && !stream)
        ReportProblem(kMusicFolder + fileName + " is missing, damaged or not a file of data: no music plays");
    return true;
}

void SoundSystem::StartSong() {
    if (!stream || musicVolume == 0) return;
    channel = device->PlayStream(kFreeSlot, stream);
    holds &= ~static_cast<unsigned>(MusicHold::RunEnd);
    baseFrequency = frequency = device->GetFrequency(channel);
    // At 44100 Hz a step is 44100 / 22 = 2004, the fraction dropped, so a full wind-down takes 22
    // updates.
    frequencyStep = baseFrequency / kWindSteps;
}

void SoundSystem::ChangeSong(const std::string& songName) {
    if (PlaySong(songName)) StartSong();
}

bool SoundSystem::MusicControllable() const {
    return stream && musicVolume != 0 && channel != -1;
}

void SoundSystem::RestartMusic() {
    if (!MusicControllable()) return;
    device->SetStreamPosition(stream, 0);
    // Without this UpdateMusic would go on winding up from the old lower frequency. A pause or
    // focus hold stays on and starts a new wind-down at the next update.
    frequency = baseFrequency;
    device->SetFrequency(channel, frequency);
    device->SetPaused(channel, false);
    holds &= ~static_cast<unsigned>(MusicHold::RunEnd);
}

void SoundSystem::UpdateMusic() {
    // Without a song there is no channel of ours to steer.
    if (!MusicControllable()) return;
    if (Stopping()) {
        if (frequency <= kRestFrequency) return;
        frequency -= frequencyStep;
        // After 21 steps from 44100 the frequency is 2016; the next gives 12, which is raised to
        // 100 and the channel is paused. The test above then leaves a resting song alone.
        if (frequency <= kRestFrequency) {
            frequency = kRestFrequency;
            device->SetPaused(channel, true);
        }
        device->SetFrequency(channel, frequency);
        return;
    }
    if (frequency >= baseFrequency) return;
    if (device->GetPaused(channel)) device->SetPaused(channel, false);
    // The way up starts at 100, so 22 steps of 2004 would reach 44188; the cap ends it exactly at
    // 44100.
    frequency = std::min(frequency + frequencyStep, baseFrequency);
    device->SetFrequency(channel, frequency);
}

void SoundSystem::HoldMusic(MusicHold why) { holds |= static_cast<unsigned>(why); }

void SoundSystem::ReleaseMusic(MusicHold why) { holds &= ~static_cast<unsigned>(why); }

void SoundSystem::Close() {
    if (device) device->Close();
    ready = false;
    stream = nullptr;
    channel = -1;
    samples.clear();
}

void SoundSystem::SetMusicVolume(int volume) {
    const int previous = musicVolume;
    musicVolume = std::clamp(volume, 0, kLoudest);
    if (ready) device->SetStreamGain(GainOf(musicVolume));
    if (musicVolume == 0 && stream) {
        device->StopStream(stream);
        device->CloseStream(stream);
        stream = nullptr;
        channel = -1;
        // Forgotten so that PlaySong does not take the same song for one still playing when the
        // volume comes back up.
        currentFile.clear();
    } else if (previous == 0 && musicVolume > 0 && !requestedSong.empty()) {
        ChangeSong(requestedSong);
    }
}

void SoundSystem::SetEffectsVolume(int volume) {
    effectsVolume = std::clamp(volume, 0, kLoudest);
    if (ready) device->SetSampleGain(GainOf(effectsVolume));
}
