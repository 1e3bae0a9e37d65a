// One frame of the timed phases with a crowded scene: 10,000 running tweens and 10,000 waiting routines.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Time.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

Routine WaitLong() {
    // Long enough that the routines stay asleep for the whole run, so their tick is measured on
    // waiting alone.
    co_await WaitSeconds(1e9);
}

// Setup stays outside the timed loop. 2,500 objects carry two tweens each and 5,000 floats one
// each, 10,000 in all; they are endless so that the load does not shrink.
void BM_TweenAndRoutineFrame(benchmark::State& state) {
    AppConfig config;
    config.headless = true;
    config.video = false;
    config.audio = false;
    if (!Application::Init(config)) {
        state.SkipWithError("no application");
        return;
    }
    SceneObject& root = SceneObject::Create("Root");
    std::vector<float> values(5000, 0.0f);
    for (int i = 0; i < 2500; ++i) {
        SceneObject& obj = SceneObject::Create("O" + std::to_string(i), &root);
        Tweens::LocalMove(obj.transform(), {10, 5, 0}, 0.5f).SetLoops(-1, LoopType::Yoyo);
        Tweens::LocalRotate(obj.transform(), {0, 0, 90}, 0.7f).SetLoops(-1);
    }
    // The lambdas keep references into `values`, so the vector must not be resized while the
    // tweens run.
    for (float& v : values)
        Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.3f).SetLoops(-1, LoopType::Yoyo);
    for (int i = 0; i < 10000; ++i)
        Routines::Start(root, WaitLong());

    for (auto _ : state) {
        Time::BeginFrame(1.0 / 60.0);
        Routines::Tick();
        Tweens::Tick();
    }
    // Read before Shutdown, while the tweens and routines still exist, to report the load that was
    // really running.
    state.counters["tweens"] = static_cast<double>(Tweens::PlayingCount());
    state.counters["routines"] = static_cast<double>(Routines::RunningCount());
    Application::Shutdown();
}
BENCHMARK(BM_TweenAndRoutineFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace engine
