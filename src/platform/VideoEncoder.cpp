// FFmpeg behind the video file: the container by the extension, the first of its encoders
// this FFmpeg has, pictures turned into YUV by libswscale, and the sound cut into the audio
// encoder's own frame length.
#include "platform/VideoEncoder.h"
#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace {
// Pictures waiting for the encoder: enough to ride out a slow one, few enough that a
// 1920x1080 queue stays near 50 MB.
constexpr size_t kQueueLength = 6;

// One kind of file. The extension is in lower case with its dot, because ContainerOf compares it
// with a lowered path, and the encoder names stand in order of preference for FirstEncoder.
struct Container {
    const char* extension;
    const char* format;
    std::vector<const char*> videoEncoders, audioEncoders;
};
// Without libx264 an MP4 still plays everywhere with MPEG-4 part 2 pictures.
const Container kContainers[] = {
    {".mp4", "mp4", {"libx264", "libopenh264", "mpeg4"}, {"aac"}},
    {".webm", "webm", {"libvpx-vp9"}, {"libopus", "opus"}},
};

std::string Lower(std::string text) {
    // The unsigned char matters: std::tolower is undefined for the negative values a plain char
    // can hold in a UTF-8 path.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

const Container* ContainerOf(const std::string& path) {
    const std::string name = Lower(path);
    for (const Container& container : kContainers) {
        const std::string extension = container.extension;
        // The strict comparison turns away a path that is nothing but the extension.
        if (name.size() > extension.size() && name.compare(name.size() - extension.size(), extension.size(), extension) == 0)
            return &container;
    }
    return nullptr;
}

const AVCodec* FirstEncoder(const std::vector<const char*>& names) {
    for (const char* name : names)
        if (const AVCodec* codec = avcodec_find_encoder_by_name(name)) return codec;
    return nullptr;
}

std::string FfmpegError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = "";
    av_strerror(code, text, sizeof text);
    return text;
}

// The sample format the encoder takes that the mix converts into most simply; NONE when it
// takes none of the four FillSound writes.
AVSampleFormat SoundFormat(const AVCodec* codec) {
    AVSampleFormat best = AV_SAMPLE_FMT_NONE;
    for (const AVSampleFormat* f = codec->sample_fmts; f && *f != AV_SAMPLE_FMT_NONE; ++f) {
        // 16-bit interleaved is the mix's own layout, so it wins at once. Otherwise the last
        // usable format in the encoder's list is kept.
        if (*f == AV_SAMPLE_FMT_S16) return *f;
        if (*f == AV_SAMPLE_FMT_FLTP || *f == AV_SAMPLE_FMT_FLT || *f == AV_SAMPLE_FMT_S16P) best = *f;
    }
    return best;
}

// Interleaved 16-bit stereo into the frame's own sample format (one of those SoundFormat picks).
void FillSound(AVFrame* frame, const short* samples, int count) {
    const auto format = static_cast<AVSampleFormat>(frame->format);
    for (int i = 0; i < count; ++i) {
        for (int channel = 0; channel < 2; ++channel) {
            const short value = samples[2 * i + channel];
            // Dividing by 32768 maps -32768 to -1.0 and 16384 to 0.5. Interleaved formats keep
            // both channels in data[0]; the planar ones (ending in P) have one plane per channel.
            const float real = static_cast<float>(value) / 32768.0f;
            switch (format) {
            case AV_SAMPLE_FMT_S16: reinterpret_cast<short*>(frame->data[0])[2 * i + channel] = value; break;
            case AV_SAMPLE_FMT_S16P: reinterpret_cast<short*>(frame->data[channel])[i] = value; break;
            case AV_SAMPLE_FMT_FLT: reinterpret_cast<float*>(frame->data[0])[2 * i + channel] = real; break;
            case AV_SAMPLE_FMT_FLTP: reinterpret_cast<float*>(frame->data[channel])[i] = real; break;
            default: break;
            }
        }
    }
}
}  // namespace

// Everything behind one video. The caller's thread puts items in the queue and the worker thread
// in Run takes them out; lock guards queue, stopping and the setting of failed, and changed
// signals both ways. The FFmpeg objects, pendingSound, the counters and error have no lock: they
// belong to the worker from the end of Open until Stop has joined it, and to the caller's thread
// before and after that.
struct VideoEncoder::Work {
    struct Item {
        std::vector<uint32_t> pixels;
        std::vector<short> sound;
    };
    struct Encoding {
        AVCodecContext* codec = nullptr;
        AVStream* stream = nullptr;
        AVFrame* frame = nullptr;
    };

    ~Work() {
        // The worker must be gone before anything it uses is freed. The rest copes with an Open
        // that gave up halfway, since FFmpeg's free functions accept null.
        Stop();
        for (Encoding* e : {&video, &audio}) {
            av_frame_free(&e->frame);
            avcodec_free_context(&e->codec);
        }
        sws_freeContext(scaler);
        av_packet_free(&packet);
        if (file) {
            if (!(file->oformat->flags & AVFMT_NOFILE)) avio_closep(&file->pb);
            avformat_free_context(file);
        }
    }

    bool Open(const std::string& path, const VideoShape& wanted, std::string& why);
    bool OpenEncoding(Encoding& e, const std::vector<const char*>& names, bool picture);
    bool Send(Encoding& e, AVFrame* frame);
    bool Encode(const Item& item);
    bool EncodeSound(bool last);
    void Run();
    void Stop() {
        {
            std::lock_guard<std::mutex> guard(lock);
            stopping = true;
        }
        changed.notify_all();
        // The join waits until Run has worked off the queue, so items already added are still
        // encoded. A second call does nothing more, which lets Finish and the destructor both call
        // it.
        if (thread.joinable()) thread.join();
    }

    VideoShape shape;
    AVFormatContext* file = nullptr;
    Encoding video, audio;
    SwsContext* scaler = nullptr;
    AVPacket* packet = nullptr;
    std::vector<short> pendingSound;
    // The next timestamps, counted in pictures and in sound frames, which are the units of the two
    // encoders' time bases.
    int64_t pictures = 0, soundFrames = 0;
    std::string error;

    std::mutex lock;
    std::condition_variable changed;
    std::deque<Item> queue;
    bool stopping = false, failed = false;
    std::thread thread;
};

// Sets up one encoder with its stream and its reusable frame. It needs file to exist already, and
// a failure leaves its reason in error and the half-built parts to the destructor.
bool VideoEncoder::Work::OpenEncoding(Encoding& e, const std::vector<const char*>& names, bool picture) {
    const AVCodec* codec = FirstEncoder(names);
    if (!codec) {
        error = std::string("this FFmpeg has no ") + (picture ? "video" : "audio") + " encoder for the file (" + names[0] + ")";
        return false;
    }
    e.codec = avcodec_alloc_context3(codec);
    AVCodecContext& c = *e.codec;
    if (picture) {
        c.width = shape.width;
        c.height = shape.height;
        c.time_base = AVRational{1, shape.picturesPerSecond};
        c.framerate = AVRational{shape.picturesPerSecond, 1};
        c.pix_fmt = AV_PIX_FMT_YUV420P;
        // A key picture at least every two seconds, so seeking stays quick: at 30 pictures a
        // second, every 60.
        c.gop_size = 2 * shape.picturesPerSecond;
        // These tags tell a player how to turn the YUV back into RGB. They match what swscale
        // produces by default, BT.601 in limited range; changing one without the other shifts the
        // colours.
        c.colorspace = AVCOL_SPC_SMPTE170M;
        c.color_range = AVCOL_RANGE_MPEG;
        // Quick settings: the game's flat colours and clean edges still come out sharp.
        av_opt_set(c.priv_data, "preset", "veryfast", 0);
        // One list serves every encoder: an option the chosen one lacks only makes av_opt_set
        // return an error, which is ignored.
        av_opt_set(c.priv_data, "crf", "18", 0);
        av_opt_set(c.priv_data, "deadline", "realtime", 0);
        av_opt_set(c.priv_data, "cpu-used", "8", 0);
        av_opt_set(c.priv_data, "row-mt", "1", 0);
        // VP9 counts quality on a wider scale than x264, so this replaces the 18 set above.
        if (codec->id == AV_CODEC_ID_VP9) av_opt_set(c.priv_data, "crf", "30", 0);
        if (codec->id == AV_CODEC_ID_MPEG4) c.bit_rate = 8000000;
    } else {
        c.sample_fmt = SoundFormat(codec);
        if (c.sample_fmt == AV_SAMPLE_FMT_NONE) {
            error = std::string("the ") + codec->name + " encoder takes no sound format the game mixes into";
            return false;
        }
        c.sample_rate = shape.soundRate;
        av_channel_layout_default(&c.ch_layout, 2);
        c.time_base = AVRational{1, shape.soundRate};
        c.bit_rate = 160000;
    }
    // Has to be set before the encoder opens, because that is when it decides whether its headers
    // go into extradata for the container or into the stream itself.
    if (file->oformat->flags & AVFMT_GLOBALHEADER) c.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    int code = avcodec_open2(&c, codec, nullptr);
    if (code < 0) {
        error = std::string("cannot start the ") + codec->name + " encoder: " + FfmpegError(code);
        return false;
    }
    e.stream = avformat_new_stream(file, nullptr);
    // Copied after opening, so that the extradata and other values the encoder filled in reach the
    // stream.
    if (!e.stream || avcodec_parameters_from_context(e.stream->codecpar, &c) < 0) {
        error = "cannot add a stream to the video file";
        return false;
    }
    // Only a wish: the muxer may pick another time base when the header is written, so Send
    // converts every packet.
    e.stream->time_base = c.time_base;
    e.frame = av_frame_alloc();
    e.frame->format = picture ? static_cast<int>(c.pix_fmt) : static_cast<int>(c.sample_fmt);
    if (picture) {
        e.frame->width = c.width;
        e.frame->height = c.height;
    } else {
        e.frame->sample_rate = c.sample_rate;
        // A frame_size of 0 means the encoder takes any length, and 1024 is used then. The buffer
        // allocated below has this many sample frames, the most EncodeSound puts in one.
        e.frame->nb_samples = c.frame_size > 0 ? c.frame_size : 1024;
        av_channel_layout_copy(&e.frame->ch_layout, &c.ch_layout);
    }
    if ((code = av_frame_get_buffer(e.frame, 0)) < 0) {
        error = "no memory for the video's frames: " + FfmpegError(code);
        return false;
    }
    return true;
}

bool VideoEncoder::Work::Open(const std::string& path, const VideoShape& wanted, std::string& why) {
    shape = wanted;
    // The encoders' own statistics are not for the player; their errors still show.
    av_log_set_level(AV_LOG_ERROR);
    const Container* container = ContainerOf(path);
    if (!container) {
        why = "a video is written as .mp4 or .webm, not as " + path;
        return false;
    }
    int code = avformat_alloc_output_context2(&file, nullptr, container->format, path.c_str());
    if (code < 0 || !file) {
        why = "cannot make a " + std::string(container->format) + " file: " + FfmpegError(code);
        return false;
    }
    packet = av_packet_alloc();
    if (!OpenEncoding(video, container->videoEncoders, true) || !OpenEncoding(audio, container->audioEncoders, false)) {
        why = error;
        return false;
    }
    // BGRA is the byte order in memory, so on a little-endian machine each 32-bit pixel reads as
    // 0xAARRGGBB. The size stays the same; only the colour format changes.
    scaler = sws_getContext(shape.width, shape.height, AV_PIX_FMT_BGRA, shape.width, shape.height, AV_PIX_FMT_YUV420P,
                            SWS_BICUBIC | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
    if (!scaler) {
        why = "cannot convert the pictures for the video";
        return false;
    }
    // The file is created only once both encoders and the scaler are ready, so a missing encoder
    // leaves an existing file of that name untouched.
    if (!(file->oformat->flags & AVFMT_NOFILE) && (code = avio_open(&file->pb, path.c_str(), AVIO_FLAG_WRITE)) < 0) {
        why = "cannot write " + path + ": " + FfmpegError(code);
        return false;
    }
    if ((code = avformat_write_header(file, nullptr)) < 0) {
        why = "cannot write the video's header: " + FfmpegError(code);
        return false;
    }
    // Started last, since from here on the worker uses everything set up above without a lock.
    thread = std::thread([this] { Run(); });
    return true;
}

// Hands a frame (null: the end) to the encoder and writes every packet it gives back.
bool VideoEncoder::Work::Send(Encoding& e, AVFrame* frame) {
    int code = avcodec_send_frame(e.codec, frame);
    while (code >= 0) {
        code = avcodec_receive_packet(e.codec, packet);
        // EAGAIN means the encoder wants more input before it gives another packet; EOF means it
        // is drained after the null frame. Both are the normal way out.
        if (code == AVERROR(EAGAIN) || code == AVERROR_EOF) return true;
        if (code < 0) break;
        // Each picture lasts one picture's time, the last one too, so the file is as long as the run.
        if (packet->duration == 0 && e.codec->codec_type == AVMEDIA_TYPE_VIDEO) packet->duration = 1;
        // With 30 pictures a second and a stream time base of 1/15360, timestamp 3 becomes 1536.
        av_packet_rescale_ts(packet, e.codec->time_base, e.stream->time_base);
        packet->stream_index = e.stream->index;
        // The muxer takes over the packet's data and leaves it blank, so the one packet serves
        // again and again.
        code = av_interleaved_write_frame(file, packet);
    }
    error = "encoding the video failed: " + FfmpegError(code);
    return false;
}

// Sends the sound gathered in whole encoder frames; the last stretch as a shorter frame where
// the encoder takes one (the sound then ends with the pictures), else padded with silence.
bool VideoEncoder::Work::EncodeSound(bool last) {
    AVFrame* frame = audio.frame;
    const int whole = audio.codec->frame_size > 0 ? audio.codec->frame_size : frame->nb_samples;
    const bool shortEnd = audio.codec->codec->capabilities & (AV_CODEC_CAP_SMALL_LAST_FRAME | AV_CODEC_CAP_VARIABLE_FRAME_SIZE);
    size_t used = 0;
    for (;;) {
        const size_t left = (pendingSound.size() - used) / 2;
        // At 48000 Hz, 30 pictures a second and a frame of 1024, the first picture brings 1600
        // sample frames: one encoder frame goes out and 576 wait. The second makes that 2176: two
        // go out and 128 wait.
        if (left == 0 || (left < static_cast<size_t>(whole) && !last)) break;
        const int count = static_cast<int>(std::min(left, static_cast<size_t>(whole)));
        // If 576 are left at the end and the frame is 1024, 448 silent sample frames are added,
        // which is 896 values.
        if (count < whole && !shortEnd) pendingSound.resize(pendingSound.size() + static_cast<size_t>(whole - count) * 2, 0);
        // The encoder may still hold a reference to the frame's last contents; this gives the
        // frame a buffer of its own before it is overwritten.
        if (av_frame_make_writable(frame) < 0) {
            error = "no memory for the video's sound";
            return false;
        }
        frame->nb_samples = shortEnd ? count : whole;
        FillSound(frame, pendingSound.data() + used, frame->nb_samples);
        frame->pts = soundFrames;
        soundFrames += frame->nb_samples;
        used += static_cast<size_t>(frame->nb_samples) * 2;
        if (!Send(audio, frame)) return false;
    }
    // What was sent is removed once, after the loop, so the remainder is moved only once per call.
    pendingSound.erase(pendingSound.begin(), pendingSound.begin() + static_cast<std::ptrdiff_t>(used));
    return true;
}

bool VideoEncoder::Work::Encode(const Item& item) {
    AVFrame* frame = video.frame;
    if (av_frame_make_writable(frame) < 0) {
        error = "no memory for the video's pictures";
        return false;
    }
    // The picture must hold width times height pixels with no gaps between rows, as the stride
    // says; sws_scale has no other measure of it.
    const uint8_t* source[1] = {reinterpret_cast<const uint8_t*>(item.pixels.data())};
    const int stride[1] = {4 * shape.width};
    sws_scale(scaler, source, stride, 0, shape.height, frame->data, frame->linesize);
    // Timestamps count pictures, so at 30 a second picture 90 is shown at 3 seconds.
    frame->pts = pictures++;
    if (!Send(video, frame)) return false;
    pendingSound.insert(pendingSound.end(), item.sound.begin(), item.sound.end());
    return EncodeSound(false);
}

void VideoEncoder::Work::Run() {
    for (;;) {
        Item item;
        {
            std::unique_lock<std::mutex> guard(lock);
            changed.wait(guard, [this] { return stopping || !queue.empty(); });
            // Reached with an empty queue only when stopping, so a stop never drops waiting items.
            if (queue.empty()) return;
            item = std::move(queue.front());
            queue.pop_front();
        }
        // A slot is free now, and Add may be waiting for it.
        changed.notify_all();
        // After a failure items are still taken out but thrown away, so the queue empties and Stop
        // can join. Only this thread writes failed while it runs, so reading it here needs no
        // lock.
        if (!failed && !Encode(item)) {
            std::lock_guard<std::mutex> guard(lock);
            failed = true;
        }
    }
}

VideoEncoder::VideoEncoder() = default;
// Defined here because destroying the Work needs its full definition. Without a Finish the queued
// items are still encoded, but no trailer is written.
VideoEncoder::~VideoEncoder() = default;

bool VideoEncoder::KnownExtension(const std::string& path) { return ContainerOf(path) != nullptr; }

bool VideoEncoder::Start(const std::string& path, const VideoShape& shape, std::string& error) {
    // An earlier video still held is closed here, before the new file is opened.
    work = std::make_unique<Work>();
    if (work->Open(path, shape, error)) return true;
    work.reset();
    return false;
}

bool VideoEncoder::Add(std::vector<uint32_t> pixels, std::vector<short> sound) {
    if (!work) return false;
    std::unique_lock<std::mutex> guard(work->lock);
    // Blocks the caller while six pictures wait, which holds it to the encoder's pace instead of
    // letting memory grow. A failure ends the wait as well; its reason comes from Finish.
    work->changed.wait(guard, [this] { return work->failed || work->queue.size() < kQueueLength; });
    if (work->failed) return false;
    work->queue.push_back(Work::Item{std::move(pixels), std::move(sound)});
    guard.unlock();
    work->changed.notify_all();
    return true;
}

bool VideoEncoder::Finish(std::string& error) {
    if (!work) {
        error = "the video was never started";
        return false;
    }
    work->Stop();
    // With the worker joined, this thread may use the encoders. The order matters: the leftover
    // sound goes in first, then a null frame drains each encoder, and the trailer follows the last
    // packet. The first failure skips the rest.
    bool done = !work->failed && work->EncodeSound(true) && work->Send(work->video, nullptr) &&
                work->Send(work->audio, nullptr);
    if (done) {
        const int code = av_write_trailer(work->file);
        if (code < 0) {
            work->error = "cannot complete the video file: " + FfmpegError(code);
            done = false;
        }
    }
    // Taken before the reset destroys it, which also closes the file. On success it is empty and
    // clears whatever the caller's string held.
    error = work->error;
    work.reset();
    return done;
}
