// Test helpers for listening by measurement: point OpenAL Soft's file output at a private
// WAV file, write small test tones, and measure level, pitch and likeness in the result.
#pragma once
#include <string>
#include <vector>

// OpenAL Soft reads its configuration once per process, so every test of a process shares
// one output file. The configuration names a file inside a folder that Ready creates and
// Unavailable removes: without the folder the file output cannot open, which is how a test
// plays a machine with no sound at all.
class WaveOutput {
public:
    static WaveOutput& Get();
    void Ready();
    void Unavailable();
    // The mixed output as mono, decoded after the device was closed.
    std::vector<float> Read() const;

    std::string folder;
    std::string file;
};

constexpr int kRate = 44100;

// A sine tone; a whole number of cycles in the length makes it loop seamlessly.
std::vector<float> Tone(double hz, double seconds, float amplitude);
std::vector<float> Concatenate(const std::vector<std::vector<float>>& parts);
void WriteWav(const std::string& path, const std::vector<float>& mono);

// Measurements over [from, to) seconds of a mono signal.
float Rms(const std::vector<float>& x, double from, double to);
// Amplitude of one frequency (Goertzel), comparable to the amplitude of a pure tone.
float ToneLevel(const std::vector<float>& x, double hz, double from, double to);
// Pitch of a single tone from its rate of upward zero crossings.
double ZeroCrossingPitch(const std::vector<float>& x, double from, double to);
// Time in seconds of the first sample louder than the threshold; -1 when none.
double Onset(const std::vector<float>& x, float threshold);
// Best normalised correlation of pattern against x at any start within [from, to) seconds.
double BestCorrelation(const std::vector<float>& x, const std::vector<float>& pattern, double from,
                       double to);
std::vector<float> Mono(const std::string& path);
