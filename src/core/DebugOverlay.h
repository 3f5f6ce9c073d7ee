// On-screen debug messages and live statistics, drawn over the game while the debug view
// is held. Messages age only while they are drawn, so none is missed.
#pragma once
#include <functional>
#include <list>
#include <string>

// The text operation the overlay draws with: font choice, text, scale, x, y, alpha, red, green, blue.
using DrawTextFunction =
    std::function<void(int, const std::string&, float, float, float, int, int, int, int)>;

class DebugOverlay {
public:
    enum StatKind { Integer = 0, Real = 1, Text = 2 };

    struct Message {
        std::string text;
        int framesLeft;
    };
    struct Statistic {
        std::string name;
        StatKind kind;
        const void* value;  // an int, a float or a std::string, by kind
    };

    // Newest first; keeps at most five, each shown for 300 drawn frames.
    void AddMessage(const std::string& text);
    // Newest first; the overlay reads the value through the pointer each time it draws.
    void RegisterStat(const std::string& name, StatKind kind, const void* value);
    // Draws messages bottom-up from y = 10 at x = 10 and statistics from y = 10 at x = 450,
    // ageing each drawn message by one frame.
    void Draw(const DrawTextFunction& drawText);
    static std::string FormatStat(const Statistic& statistic);
    void Reset();

    std::list<Message> messages;
    std::list<Statistic> statistics;
};

extern DebugOverlay debugOverlay;
