// How long a jump of 10 s back takes near the end of a 3-minute replay: the viewer runs the
// game frames from the replay's start up to its target without drawing them.
#include <benchmark/benchmark.h>
#include "app/Replay.h"
#include "app/ReplayViewer.h"
#include "core/KeyCodes.h"
#include "core/Version.h"
#include "platform/HeadlessPlatform.h"

namespace {
constexpr uint32_t kThreeMinutes = 3 * 60 * 30;

// Stage 1 without the menus: the prompt tapped away, then walking and punching in turns.
Replay ThreeMinuteRun() {
    Replay replay;
    replay.version = GameVersion();
    replay.seed = 2024;
    replay.startStage = 1;
    replay.menus = false;
    for (uint32_t frame = 0; frame < kThreeMinutes; ++frame) {
        uint8_t state[256] = {};
        if (frame < 300) {
            state[Key::Space] = frame % 2 ? 0x80 : 0;
        } else {
            const uint32_t phase = (frame / 45) % 4;
            state[phase == 0 ? Key::Left : phase == 1 ? Key::Up : phase == 2 ? Key::Right : Key::Down] = 0x80;
            if (frame % 6 == 0) state[Key::Space] = 0x80;
        }
        replay.AddFrame(state);
    }
    return replay;
}

void JumpBackNearTheEnd(benchmark::State& state) {
    const Replay replay = ThreeMinuteRun();
    HeadlessPlatform devices;
    ReplayViewer viewer(devices.Devices(), replay);
    viewer.Jump(static_cast<int>(kThreeMinutes - ReplayViewer::kJumpFrames));
    for (auto _ : state) {
        viewer.Jump(-static_cast<int>(ReplayViewer::kJumpFrames));
        state.PauseTiming();
        viewer.Jump(static_cast<int>(ReplayViewer::kJumpFrames));
        state.ResumeTiming();
    }
    state.counters["frames_run"] = static_cast<double>(kThreeMinutes - 2 * ReplayViewer::kJumpFrames);
}
BENCHMARK(JumpBackNearTheEnd)->Unit(benchmark::kMillisecond)->Iterations(3);
}  // namespace

BENCHMARK_MAIN();
