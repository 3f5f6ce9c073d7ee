// A video file written with FFmpeg's libraries: H.264 and AAC in MP4, or VP9 and Opus in
// WebM, chosen by the file's extension. Pictures and their sound are handed over one at a
// time and encoded on a thread of the encoder's own, so the caller draws the next picture
// meanwhile; a short queue between them keeps memory bounded when encoding is the slower.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct VideoShape {
    int width = 1280, height = 720;
    int picturesPerSecond = 60;
    int soundRate = 48000;  // stereo, 16-bit
};

class VideoEncoder {
public:
    // Nothing is written yet; Start opens the file.
    VideoEncoder();
    ~VideoEncoder();
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    // True for the extensions a video can be written as (".mp4", ".webm"), in any case.
    static bool KnownExtension(const std::string& path);
    // Opens the file and its encoders; false with the reason in `error`.
    bool Start(const std::string& path, const VideoShape& shape, std::string& error);
    // One picture (shape.width x shape.height pixels 0xAARRGGBB, top row first) and the
    // interleaved stereo sound heard while it shows. Waits while the queue is full. False once
    // encoding has failed (Finish then says why).
    bool Add(std::vector<uint32_t> pixels, std::vector<short> sound);
    // Encodes what is queued and completes the file; false with the reason in `error`.
    bool Finish(std::string& error);

private:
    struct Work;
    std::unique_ptr<Work> work;
};
