// The measuring side of the sound tests; decoding goes through the platform's own decoder.
#include "audio/AudioTestSupport.h"
#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include "platform/SoundDevice.h"

namespace {
constexpr double kPi = 3.14159265358979323846;

size_t At(const std::vector<float>& x, double seconds) {
    return std::min(x.size(), static_cast<size_t>(std::max(0.0, seconds) * kRate));
}

void Put32(std::ofstream& out, uint32_t value) { out.write(reinterpret_cast<const char*>(&value), 4); }
void Put16(std::ofstream& out, uint16_t value) { out.write(reinterpret_cast<const char*>(&value), 2); }
}  // namespace

WaveOutput& WaveOutput::Get() {
    static WaveOutput output = [] {
        WaveOutput made;
        const std::string stem = "/tmp/vorpex-wave-" + std::to_string(getpid());
        made.folder = stem;
        made.file = stem + "/out.wav";
        const std::string config = stem + ".conf";
        std::ofstream(config) << "[general]\ndrivers = wave\nchannels = stereo\nfrequency = 44100\n"
                                 "sample-type = int16\n[wave]\nfile = " << made.file << "\n";
        setenv("ALSOFT_CONF", config.c_str(), 1);
        unsetenv("ALSOFT_DRIVERS");
        return made;
    }();
    return output;
}

void WaveOutput::Ready() {
    mkdir(folder.c_str(), 0755);
    std::remove(file.c_str());
}

void WaveOutput::Unavailable() {
    std::remove(file.c_str());
    rmdir(folder.c_str());
}

std::vector<float> WaveOutput::Read() const { return Mono(file); }

std::vector<float> Mono(const std::string& path) {
    DecodedSound sound;
    std::vector<float> mono;
    if (!DecodeSoundFile(path, sound)) return mono;
    mono.resize(sound.Frames());
    for (size_t i = 0; i < mono.size(); ++i) {
        float sum = 0;
        for (int c = 0; c < sound.channels; ++c) sum += sound.samples[i * sound.channels + c];
        mono[i] = sum / (32768.0f * sound.channels);
    }
    return mono;
}

std::vector<float> Tone(double hz, double seconds, float amplitude) {
    std::vector<float> x(static_cast<size_t>(seconds * kRate + 0.5));
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = amplitude * static_cast<float>(std::sin(2 * kPi * hz * i / kRate));
    return x;
}

std::vector<float> Concatenate(const std::vector<std::vector<float>>& parts) {
    std::vector<float> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

void WriteWav(const std::string& path, const std::vector<float>& mono) {
    std::ofstream out(path, std::ios::binary);
    const uint32_t bytes = static_cast<uint32_t>(mono.size() * 2);
    out.write("RIFF", 4);
    Put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, 1);
    Put32(out, kRate);
    Put32(out, kRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, bytes);
    for (float v : mono) Put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(v * 32767))));
}

float Rms(const std::vector<float>& x, double from, double to) {
    size_t a = At(x, from), b = At(x, to);
    if (b <= a) return 0;
    double sum = 0;
    for (size_t i = a; i < b; ++i) sum += double(x[i]) * x[i];
    return static_cast<float>(std::sqrt(sum / (b - a)));
}

float ToneLevel(const std::vector<float>& x, double hz, double from, double to) {
    size_t a = At(x, from), b = At(x, to);
    if (b <= a) return 0;
    const double w = 2 * kPi * hz / kRate, coefficient = 2 * std::cos(w);
    double s1 = 0, s2 = 0;
    for (size_t i = a; i < b; ++i) {
        double s0 = x[i] + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
    return static_cast<float>(2 * std::sqrt(std::max(power, 0.0)) / (b - a));
}

double ZeroCrossingPitch(const std::vector<float>& x, double from, double to) {
    size_t a = At(x, from), b = At(x, to);
    int crossings = 0;
    for (size_t i = a + 1; i < b; ++i)
        if (x[i - 1] < 0 && x[i] >= 0) ++crossings;
    return b > a ? crossings * double(kRate) / (b - a) : 0;
}

double Onset(const std::vector<float>& x, float threshold) {
    for (size_t i = 0; i < x.size(); ++i)
        if (std::fabs(x[i]) > threshold) return double(i) / kRate;
    return -1;
}

double BestCorrelation(const std::vector<float>& x, const std::vector<float>& pattern, double from,
                       double to) {
    double patternEnergy = 0;
    for (float v : pattern) patternEnergy += double(v) * v;
    double best = 0;
    for (size_t start = At(x, from); start < At(x, to) && start + pattern.size() <= x.size(); ++start) {
        double dot = 0, energy = 0;
        for (size_t i = 0; i < pattern.size(); ++i) {
            dot += double(x[start + i]) * pattern[i];
            energy += double(x[start + i]) * x[start + i];
        }
        if (energy > 0 && patternEnergy > 0) best = std::max(best, dot / std::sqrt(energy * patternEnergy));
    }
    return best;
}
