// Reading stage script files: one keyword per line with an optional integer after it.
#include "rules/StageScript.h"
#include <algorithm>
#include <climits>
#include <cstring>
#include <sstream>
#include "core/Problems.h"
#include "platform/RegularFile.h"

namespace {
// Turns the text of a stage script into the event list that the runner steps through. LoadScript
// resets the script, reads the whole file and hands it on line by line; ReadScriptLine matches the
// start of a line against the keyword table and either appends an event or changes a setting of
// the script. Unknown lines are skipped and counted, then reported together at the end. Progress
// relates the runner's cursor to the denominator the script declared.
enum Directive { NoDirective, InterpEventsDirective, RepeatDirective };

struct Keyword {
    const char* text;
    int kind;
    Directive directive;
};

// Tested in this order: "waitfor" must come before "wait", which begins it.
const Keyword kKeywords[] = {
    {"fodder", SpawnFodder, NoDirective},     {"thug", SpawnThug, NoDirective},
    {"ninja", SpawnNinja, NoDirective},       {"wildman", SpawnWildman, NoDirective},
    {"bodder", SpawnBodder, NoDirective},     {"waitfor", WaitFrames, NoDirective},
    {"wait", WaitEnemies, NoDirective},       {"InterpEvents", 0, InterpEventsDirective},
    {"repeat", 0, RepeatDirective},           {"randbomb", RandomBombs, NoDirective},
    {"bombstorm", BombStorm, NoDirective},
};

// The terminating zero is not a blank, so the loops that skip blanks stop at the end of the text.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// Blanks, an optional sign, then digits; 0 without digits. Saturates rather than overflows.
int ParseArgument(const char* text) {
    while (IsBlank(*text)) ++text;
    bool negative = false;
    if (*text == '+' || *text == '-') negative = *text++ == '-';
    long long value = 0;
    // The cap is one above INT_MAX so that INT_MIN can still be reached after negation; a positive
    // value at the cap is brought back to INT_MAX below.
    for (; *text >= '0' && *text <= '9'; ++text)
        value = std::min(value * 10 + (*text - '0'), static_cast<long long>(INT_MAX) + 1);
    if (negative) value = -value;
    return static_cast<int>(std::clamp(value, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)));
}
}  // namespace

void StageScript::Reset() {
    events.clear();
    cursor = 0;
    progressDenominator = 1;
    repeatIndex = -1;
    spawnedOfEvent = 0;
}

float StageScript::Progress() const {
    // The runner sets 0 when a repeating script wraps. This also keeps the division below from
    // dividing by zero when the script itself gives 0.
    if (progressDenominator == 0) return 1.0f;
    // With a denominator of 10, cursor 4 reads 0.4 and cursor 12 reads exactly 1, the value the
    // stage end checks compare against.
    return std::clamp(static_cast<float>(cursor) / static_cast<float>(progressDenominator), 0.0f, 1.0f);
}

bool ReadScriptLine(StageScript& script, const std::string& line) {
    const char* text = line.c_str();
    while (IsBlank(*text)) ++text;
    if (*text == '\0' || *text == '#') return true;
    for (const Keyword& keyword : kKeywords) {
        const size_t length = std::strlen(keyword.text);
        // Only the start has to match, case included, so "fodder5" is read as fodder with argument
        // 5.
        if (std::strncmp(text, keyword.text, length) != 0) continue;
        const int argument = ParseArgument(text + length);
        switch (keyword.directive) {
        case InterpEventsDirective:
            script.progressDenominator = argument;
            break;
        case RepeatDirective:
            // The index of the next event to be appended: after three events it is 3, and the
            // runner returns there. With no event after it, the runner finds nothing to repeat and
            // stops.
            script.repeatIndex = static_cast<int>(script.events.size());
            break;
        case NoDirective:
            // Events keep file order, which is the order they run in. A storm has no use for a
            // count, so its argument is stored as 0.
            script.events.push_back({keyword.kind, keyword.kind == BombStorm ? 0 : argument});
            break;
        }
        return true;
    }
    return false;
}

bool LoadScript(StageScript& script, const std::string& fileName) {
    script.Reset();
    std::string text;
    if (!ReadDataFile(fileName, FileLimit::kText, text, "the stage runs without its script")) return false;
    // A line longer than the format allows is still read whole and judged by its start, so
    // nothing after it is lost.
    std::istringstream file(text);
    std::string line;
    int number = 0, firstUnknown = 0, unknown = 0;
    while (std::getline(file, line)) {
        ++number;
        if (ReadScriptLine(script, line)) continue;
        // Only the first bad line's number is kept, so a badly damaged file gives one report
        // instead of one per line.
        if (++unknown == 1) firstUnknown = number;
    }
    if (unknown > 0)
        ReportProblem(fileName + ":" + std::to_string(firstUnknown) + " is not a script line (" +
                      std::to_string(unknown) + " such lines in all): the file is damaged, and the stage runs on the " +
                      std::to_string(script.events.size()) + " events left");
    // Unknown lines do not make the load fail; the events that were understood are kept.
    return true;
}
