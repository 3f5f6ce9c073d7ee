// Medians, 95th percentiles and maxima of the frame times, one window at a time.
#include "FrameTiming.h"
#include <algorithm>

namespace {
double Mean(const std::vector<double>& values) {
    double sum = 0.0;
    for (double v : values) sum += v;
    return values.empty() ? 0.0 : sum / static_cast<double>(values.size());
}

// Pictures a second the game's loop could draw at these costs: what is left of a second
// after thirty game frames, spent on pictures. 0 when nothing was drawn.
double DrawnPerSecond(const std::vector<double>& update, const std::vector<double>& render) {
    const double picture = Mean(render);
    return picture > 0.0 ? std::max(0.0, 1000.0 - 30.0 * Mean(update)) / picture : 0.0;
}

double Quantile(std::vector<double> values, double q) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(q * static_cast<double>(values.size())))];
}
}  // namespace

void FrameTiming::Add(double updateMs, double updateCpuMs, double renderMs, int boxesNow, int awakeNow, int scale) {
    update.push_back(updateMs);
    renderScale.push_back(scale);
    updateCpu.push_back(updateCpuMs);
    render.push_back(renderMs);
    boxes = boxesNow;
    awake = awakeNow;
    worstUpdate = std::max(worstUpdate, updateMs);
    if (static_cast<int>(update.size()) == kWindow) Print();
}

void FrameTiming::Flush() {
    if (!update.empty()) Print();
}

void FrameTiming::Print() {
    const int last = first + static_cast<int>(update.size());
    std::printf("timing frames=%d-%d boxes=%d awake=%d update_med=%.2f update_p95=%.2f update_max=%.2f "
                "render_med=%.2f render_p95=%.2f render_max=%.2f cpu_update_med=%.2f cpu_update_p95=%.2f "
                "cpu_update_max=%.2f drawn_fps=%.1f render_scale=%.0f render_scale_min=%.0f\n",
                first, last, boxes, awake, Quantile(update, 0.5), Quantile(update, 0.95), Quantile(update, 1.0),
                Quantile(render, 0.5), Quantile(render, 0.95), Quantile(render, 1.0), Quantile(updateCpu, 0.5),
                Quantile(updateCpu, 0.95), Quantile(updateCpu, 1.0), DrawnPerSecond(update, render),
                Quantile(renderScale, 0.5), Quantile(renderScale, 0.0));
    std::fflush(stdout);
    first = last;
    update.clear();
    updateCpu.clear();
    render.clear();
    renderScale.clear();
}
