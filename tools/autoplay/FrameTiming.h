// The bot's --timing: how long the game's Update and Render take, gathered over windows of
// 1000 frames with the pile's size, one line per window. Wall-clock figures for reading,
// never for tests: the game itself counts frames and stays deterministic. Update is also
// given in the game thread's own CPU time, which other programs on a busy machine do not
// inflate. drawn_fps is the pictures a second the game's loop could draw beside its thirty
// game frames at the window's mean costs; render_scale the median percentage of the window's
// resolution the pictures' 3-D view was drawn at, and render_scale_min the lowest.
#pragma once
#include <cstdio>
#include <vector>

class FrameTiming {
public:
    static constexpr int kWindow = 1000;

    // One played frame: milliseconds in Update (wall clock and thread CPU time) and in Render
    // (0 when nothing is drawn), boxes in use and bodies awake after it, and the render
    // scale of its picture.
    void Add(double updateMs, double updateCpuMs, double renderMs, int boxes, int awake, int renderScale);
    // Prints the partly filled last window, if any.
    void Flush();
    // Largest update of the whole run.
    double WorstUpdate() const { return worstUpdate; }

private:
    void Print();

    int first = 0;
    int boxes = 0, awake = 0;
    std::vector<double> update, updateCpu, render, renderScale;
    double worstUpdate = 0.0;
};
