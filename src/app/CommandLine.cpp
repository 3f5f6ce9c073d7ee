// Options take their value as the next word or after "=" ("--size 800x600", "--size=800x600").
#include "app/CommandLine.h"
#include <cerrno>
#include <cstdlib>
#include "core/Translation.h"
#include "platform/VideoEncoder.h"
#include "rules/StageTable.h"

namespace {
// A whole decimal number in [low, high]; false for anything else.
bool ParseNumber(const std::string& text, unsigned long low, unsigned long high, unsigned long& value) {
    // strtoul itself would skip leading blanks and take a sign, turning "-1" into a huge number,
    // so the first character must be a digit.
    if (text.empty() || text[0] < '0' || text[0] > '9') return false;
    char* end = nullptr;
    // strtoul sets errno on overflow but never clears it, so an old error would make a good number
    // fail.
    errno = 0;
    value = std::strtoul(text.c_str(), &end, 10);
    // A character left over after the digits, as in "12a", fails the parse. value is already
    // written by then, so callers may use it only after true.
    return errno == 0 && *end == '\0' && value >= low && value <= high;
}

// Splits at the first small "x": "800x600" gives "800" and "600", while "800x600x2" fails because
// "600x2" is not a whole number. Width runs from 64 and height from 48, both up to 16384; width
// and height stay untouched on failure.
bool ParseSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    unsigned long w = 0, h = 0;
    if (x == std::string::npos || !ParseNumber(text.substr(0, x), 64, 16384, w) ||
        !ParseNumber(text.substr(x + 1), 48, 16384, h))
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// Starts from a fresh CommandLine, so a failed parse carries only the message and none of the
// options read before it.
CommandLine Failed(const std::string& message) {
    CommandLine result;
    result.action = CommandLine::Fail;
    result.error = message;
    return result;
}
}  // namespace

// Each word is first split into option and value, then matched in the chain below; the first error
// ends the parse. A repeated option keeps its last value, and --help does not stop the loop, so a
// bad word after it still gives Fail.
CommandLine ParseCommandLine(int argc, const char* const argv[]) {
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i], value;
        bool hasValue = false;
        const size_t equals = option.find('=');
        // Only words starting with "--" are split, and at the first "=", so "--data=a=b" gives the
        // value "a=b".
        if (option.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = option.substr(equals + 1);
            option.resize(equals);
            hasValue = true;
        }
        // An option that takes a value must be named here as well as in the chain below; otherwise
        // its value stays empty and the next word is read as an option.
        const bool takesValue = option == "--size" || option == "--data" || option == "--stage" ||
                                option == "--record" || option == "--replay" || option == "--seed" || option == "--max-fps" ||
                                option == "--video" || option == "--video-size" || option == "--video-fps";
        if (takesValue && !hasValue) {
            if (i + 1 >= argc) return Failed(TrFormat("option %s needs a value", {option}));
            // The next word is taken whatever it looks like: "--data --window" names a folder
            // "--window". Moving i on keeps the value from being parsed again.
            value = argv[++i];
        } else if (!takesValue && hasValue) {
            return Failed(TrFormat("option %s takes no value", {option}));
        }
        unsigned long number = 0;
        if (option == "--help" || option == "-h") line.action = CommandLine::ShowHelp;
        else if (option == "--version") line.action = CommandLine::ShowVersion;
        else if (option == "--window") line.fullScreen = 0;
        else if (option == "--fullscreen") line.fullScreen = 1;
        else if (option == "--size") {
            if (!ParseSize(value, line.width, line.height)) return Failed(TrFormat("--size wants WIDTHxHEIGHT, e.g. 1280x960, not '%s'", {value}));
        } else if (option == "--data") {
            if (value.empty()) return Failed(Tr("--data wants a folder"));
            line.dataFolder = value;
        } else if (option == "--stage") {
            // The range check comes first, so the cast to int always fits and IsStageNumber sees
            // only 1 to 15.
            if (!ParseNumber(value, 1, 15, number) || !IsStageNumber(static_cast<int>(number)))
                return Failed(TrFormat("--stage wants a stage number from 1 to 15, not '%s'", {value}));
            line.stage = static_cast<int>(number);
        } else if (option == "--seed") {
            // The upper bound is the largest 32-bit value, so the cast below loses nothing.
            if (!ParseNumber(value, 0, 4294967295ul, number)) return Failed(TrFormat("--seed wants a number from 0 to 4294967295, not '%s'", {value}));
            line.seed = static_cast<unsigned>(number);
            // Seed 0 is valid and also the default, so a flag of its own tells "--seed 0" from no
            // seed.
            line.seedGiven = true;
        } else if (option == "--max-fps") {
            if (!ParseNumber(value, 0, 1000, number)) return Failed(TrFormat("--max-fps wants a number of pictures a second from 0 (no limit) to 1000, not '%s'", {value}));
            line.maxFps = static_cast<int>(number);
        } else if (option == "--record") {
            if (value.empty()) return Failed(Tr("--record wants a file name"));
            line.recordPath = value;
        } else if (option == "--replay") {
            // An empty path stands for "not given" in the checks after the loop, so an empty name
            // has to be refused here.
            if (value.empty()) return Failed(Tr("--replay wants a file name"));
            line.replayPath = value;
        } else if (option == "--video") {
            if (!VideoEncoder::KnownExtension(value)) return Failed(TrFormat("--video wants a file name ending in .mp4 or .webm, not '%s'", {value}));
            line.videoPath = value;
        } else if (option == "--video-size") {
            // The size is already stored when the even check runs, which does no harm because
            // Failed drops the whole line: "1281x720" parses, then 1281 % 2 is 1 and it is
            // refused.
            if (!ParseSize(value, line.videoWidth, line.videoHeight) || line.videoWidth % 2 || line.videoHeight % 2)
                return Failed(TrFormat("--video-size wants an even WIDTHxHEIGHT, e.g. 1280x720, not '%s'", {value}));
        } else if (option == "--video-fps") {
            if (!ParseNumber(value, 1, 240, number)) return Failed(TrFormat("--video-fps wants a number of pictures a second from 1 to 240, not '%s'", {value}));
            line.videoFps = static_cast<int>(number);
        } else {
            return Failed(TrFormat("unknown option '%s'", {argv[i]}));
        }
    }
    // Checked after the loop so that the order of the options does not matter. Stage 0 can only
    // mean "not given", since --stage refuses it.
    if (!line.replayPath.empty() && (!line.recordPath.empty() || line.seedGiven || line.stage != 0))
        return Failed(Tr("--replay plays a recorded run as it was: it takes no --record, --seed or --stage"));
    if (!line.videoPath.empty() && line.replayPath.empty()) return Failed(Tr("--video writes a replay as a video: name it with --replay FILE"));
    return line;
}

std::string UsageText() {
    // The literals join into one string, translated as a whole. The ranges and defaults named in
    // it repeat those of ParseCommandLine and CommandLine, so they must change together.
    return Tr("Usage: vorpexbox [OPTION]...\n"
           "Fight waves of enemies inside a giant box and pile their remains high enough to climb out.\n"
           "\n"
           "  --window             play in a window\n"
           "  --fullscreen         play in full screen (Alt+Enter switches while playing)\n"
           "  --size WxH           window or screen size in pixels, e.g. 1280x960\n"
           "  --max-fps N          draw at most N pictures a second (0: no limit; by default\n"
           "                       as often as the screen refreshes)\n"
           "  --data DIR           read the game data from DIR\n"
           "  --stage N            start straight in stage N (1-15), for development\n"
           "  --seed N             start the random generator from N\n"
           "  --record FILE        also keep the replay of this run in FILE\n"
           "  --replay FILE        play a recorded run back\n"
           "  --video FILE         with --replay: write the replay as a video, MP4 or WebM by\n"
           "                       the name's ending, instead of showing it\n"
           "  --video-size WxH     the video's size in pixels (default 1280x720)\n"
           "  --video-fps N        the video's pictures a second (default 60)\n"
           "  --help               show this help and exit\n"
           "  --version            show the version and exit\n"
           "\n"
           "Scores, logs, screenshots and the last replay (last.vxr) go to $XDG_DATA_HOME/vorpexbox\n"
           "(~/.local/share/vorpexbox); settings in $XDG_CONFIG_HOME/vorpexbox (~/.config/vorpexbox)\n"
           "shadow the shipped Data/*.dat files key by key. See vorpexbox(6).\n");
}
