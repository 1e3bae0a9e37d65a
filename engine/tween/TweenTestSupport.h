#pragma once
#include <string>
#include <vector>

#include "engine/app/Time.h"
#include "engine/testing/EngineFixture.h"
#include "engine/tween/Tweens.h"

namespace engine::testing {

// A headless app with the tween library's global state put back between tests.
class TweenFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Tweens::globalTimeScale(1.0f);
        Tweens::defaultEase(Ease::OutQuad);
        Tweens::SeedRandom(1);
        calls.clear();
    }
    void TearDown() override {
        Tweens::KillAll(false);
        Tweens::globalTimeScale(1.0f);
        EngineFixture::TearDown();
    }

    // A linear float tween of `value` with no target.
    Tween& FloatTween(float& value, float end, float duration) {
        return Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    // Records the tween's callbacks as "<name>.Start", ".Step", ".Complete", ".Kill" (and ".Update" if asked).
    Tween& Recorded(Tween& t, const std::string& name, bool updates = false) {
        t.OnStart([this, name] { calls.push_back(name + ".Start"); })
            .OnStepComplete([this, name] { calls.push_back(name + ".Step"); })
            .OnComplete([this, name] { calls.push_back(name + ".Complete"); })
            .OnKill([this, name] { calls.push_back(name + ".Kill"); });
        if (updates) t.OnUpdate([this, name] { calls.push_back(name + ".Update"); });
        return t;
    }
    std::function<void()> Mark(const std::string& what) {
        return [this, what] { calls.push_back(what); };
    }

    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

} // namespace engine::testing
