/*
 * Ties the hooks of background 603 to animator states and to two bullet shots. A state plays
 * either at once or, through FadeTo, in the middle of a short fade. A shot reads two bind points
 * of the stage, works out a start and an end from them and passes both to Shoot, which flies the
 * first bullet and plays the sound. If either point cannot be found, the hook does nothing, not
 * even the sound.
 */
#include "stage/scenes/BGEventTrigger603.h"

#include <optional>

#include "engine/assets/TemplateFields.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "stage/chat/ChatManager.h"
#include "stage/presenter/UIChatExpression.h"

namespace game {

namespace {

constexpr int kShotSound = 607;
constexpr int kMissSound = 608;
constexpr float kBulletSeconds = 0.6f;

// The world position of the stage's bind point named by that number, if there is one.
std::optional<engine::Vec3> Point(int n) {
    // Each step of the lookup may come up empty: the chat manager, its stage, the bind points or
    // the child with that number.
    if (!ChatManager::HasInstance()) return std::nullopt;
    const UIChatExpression* stage = ChatManager::Instance().uichatExpression.Get();
    const engine::SceneObject* points = stage ? stage->bindPoints.Get() : nullptr;
    const engine::SceneObject* point = points ? points->FindChild(std::to_string(n)) : nullptr;
    if (!point) return std::nullopt;
    return point->transform().position();
}

// A vector too short to have a direction gives zero instead of a division by almost nothing. A
// shot between two coinciding points then stays where it starts.
engine::Vec3 Unit(engine::Vec3 v) {
    return v.Length() > 1e-6f ? v.Normalized() : engine::Vec3{};
}

} // namespace

BGEventTrigger603::BGEventTrigger603() {
    RegisterState("Reset", "BG_603_Reset");
    RegisterMethod("Location1", [this] { FadeTo("BG_603_Location1"); });
    RegisterMethod("Location2", [this] { FadeTo("BG_603_Location2"); });
    RegisterState("QuickLocation2", "BG_603_Location2");
    RegisterState("QuickLocation1", "BG_603_Location1");
    RegisterState("ShowSky1", "BG_603_ShowSky");
    RegisterState("ShowSky2", "BG_603_ShowSky2");
    // The bullet leaves point 999 toward point 1 and covers 100 units whatever the distance
    // between them: with 999 at x = 150 and 1 at x = 0 it stops at x = 50.
    RegisterMethod("ShootAt4", [this] {
        const std::optional<engine::Vec3> p999 = Point(999), p1 = Point(1);
        if (!p999 || !p1) return;
        Shoot(*p999, *p999 - Unit(*p999 - *p1) * 100.0f, kShotSound);
    });
    // The path lies on the line through points 4 and 1, again 100 units long: it starts 20 units
    // behind 4 and ends 80 units from 4 on the side of 1. With 4 at x = 100 and 1 at x = 0 the
    // bullet flies from 120 to 20.
    RegisterMethod("MissAt1", [this] {
        const std::optional<engine::Vec3> p4 = Point(4), p1 = Point(1);
        if (!p4 || !p1) return;
        const engine::Vec3 u = Unit(*p4 - *p1);
        Shoot(*p4 + u * 20.0f, *p4 - u * 80.0f, kMissSound);
    });
    RegisterMethod("ShowSky3", [this] { FadeTo("BG_603_ShowSky3"); });
    // 程海生 on the reef, flare in hand.
    RegisterState("ShowChengHaisheng", "BG_603_Chenghaisheng");
    RegisterMethod("Location3", [this] { FadeTo("BG_603_Location3"); });
    RegisterMethod("ShowSky4", [this] { FadeTo("BG_603_ShowSky4"); });
    RegisterMethod("ShowSky5", [this] { FadeTo("BG_603_ShowSky5"); });
}

void BGEventTrigger603::ReadFields(const engine::TemplateFields& f) {
    BackGroundEvent::ReadFields(f);
    f.BindList("bullets", bullets);
}

// The state is captured by value because it is played 125 ms later, halfway through the fade, when
// the caller's string may be gone.
void BGEventTrigger603::FadeTo(const std::string& state) {
    const engine::Ref<BGEventTrigger603> self(this);
    L(250, [self, state] {
        if (BGEventTrigger603* scene = self.Get()) scene->PlayAnima(state);
    });
}

// The sound does not depend on the bullet: without one, HandleBullet logs a warning and the shot
// is still heard.
void BGEventTrigger603::Shoot(engine::Vec3 pos, engine::Vec3 targetPos, int soundID) {
    HandleBullet(0, pos, targetPos);
    PlaySFX(soundID);
}

void BGEventTrigger603::HandleBullet(int id, engine::Vec3 pos, engine::Vec3 targetPos) {
    engine::SceneObject* bullet =
        id >= 0 && static_cast<size_t>(id) < bullets.size() ? bullets[static_cast<size_t>(id)].Get() : nullptr;
    if (!bullet) {
        engine::Log::Warning("BGEventTrigger603: " + owner().Path() + " has no bullet " + std::to_string(id));
        return;
    }
    bullet->SetActive(true);
    bullet->transform().position(pos);
    // The bullet may be destroyed during its flight, so the completion goes through a reference
    // and hides it only if it still exists.
    const engine::Ref<engine::SceneObject> flying(bullet);
    engine::Tweens::Move(bullet->transform(), targetPos, kBulletSeconds).OnComplete([flying] {
        if (engine::SceneObject* done = flying.Get()) done->SetActive(false);
    });
}

} // namespace game
