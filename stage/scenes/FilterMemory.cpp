/*
 * Runs two independent timers that throw two bars about the screen and shake up to two main
 * targets around stored home positions. SetTargets records a home when a target is taken, Update
 * always offsets from that home rather than from the last position, and ClearTargets puts it back,
 * so the shake never drifts.
 */
#include "stage/scenes/FilterMemory.h"

#include "engine/app/Application.h"
#include "engine/app/Time.h"
#include "engine/assets/TemplateFields.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/Tweens.h"

namespace game {

namespace {
constexpr float kBarSeconds1 = 0.1f;
constexpr float kBarSeconds2 = 0.15f;

// An integer from `low` up to `high` - 1, from the tweens' seeded generator.
float RandomStep(int low, int high) {
    // With limits −1920 and 1920, a draw of 0.25 gives −1920 + 960 = −960.
    return static_cast<float>(low +
                              static_cast<int>(engine::Tweens::detail::RandomValue() * static_cast<float>(high - low)));
}
float RandomUnit() {
    return engine::Tweens::detail::RandomValue() * 2.0f - 1.0f;
}

void Restore(engine::Ref<engine::RectTransform>& target, engine::Vec2 home) {
    if (engine::RectTransform* r = target.Get()) r->anchoredPosition(home);
    target = nullptr;
}
} // namespace

void FilterMemory::ReadFields(const engine::TemplateFields& f) {
    engine::Behaviour::ReadFields(f);
    f.Bind("target1", target1);
    f.Bind("target2", target2);
}

void FilterMemory::SetTargets(engine::RectTransform* main, engine::RectTransform* main2) {
    // Setting the same target again must not read its position, which may be shaken at that moment
    // and would become the new home.
    if (main != mainTarget.Get()) {
        Restore(mainTarget, m_home);
        mainTarget = engine::Ref<engine::RectTransform>(main);
        if (main) m_home = main->anchoredPosition();
    }
    if (main2 != mainTarget2.Get()) {
        Restore(mainTarget2, m_home2);
        mainTarget2 = engine::Ref<engine::RectTransform>(main2);
        if (main2) m_home2 = main2->anchoredPosition();
    }
}

void FilterMemory::ClearTargets() {
    Restore(mainTarget, m_home);
    Restore(mainTarget2, m_home2);
}

void FilterMemory::Update() {
    engine::Application::KeepAwake();
    const float dt = engine::Time::deltaTime();
    t1 += dt;
    if (t1 > kBarSeconds1) {
        t1 = 0;
        if (engine::RectTransform* r = target1.Get()) r->anchoredPosition({RandomStep(-1920, 1920), 0});
    }
    t2 += dt;
    if (t2 > kBarSeconds2) {
        t2 = 0;
        if (engine::RectTransform* r = target2.Get()) r->anchoredPosition({0, RandomStep(-1080, 1080)});
        // One pair of draws serves both targets, so background and characters shift together and
        // keep their places relative to each other.
        const float a = RandomUnit();
        const float b = RandomUnit();
        if (engine::RectTransform* r = mainTarget.Get()) r->anchoredPosition(m_home + engine::Vec2{a, b});
        if (engine::RectTransform* r = mainTarget2.Get()) r->anchoredPosition(m_home2 + engine::Vec2{a, b});
    }
}

} // namespace game
