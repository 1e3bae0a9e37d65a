/*
 * Provides the shared parts of the day-change screens: units of four flap faces around a hinge,
 * the weekday pictures, the date to flip from, and the pausing of the game meanwhile. A unit is
 * bound by Read, filled by ShowFaces and then moved by Hinge and Turn. HoldGameForDayChange and
 * ReleaseGameAfterDayChange form a pair around the screen. Unbound fields and absent camera,
 * dialog or background modules are skipped, so a template may leave parts out.
 */
#include "story/calendar/FlapUnit.h"

#include "apps/hub/BackGroundManager.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateFields.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/data/DataManager.h"
#include "framework/modules/GameManager.h"
#include "framework/util/Extensions.h"
#include "stage/camera/CameraManager.h"
#include "stage/chat/ChatManager.h"
#include "stage/dialog/DialogManager.h"
#include "story/calendar/CalendarManager.h"

namespace game {

// The name must be non-empty and begin with a lower-case ASCII letter, since the capital is made
// by arithmetic. For "day" the fields are day1 to day4, goDay3 and dayCenter. The flag picks
// images or texts; the other array stays unbound, and ShowFaces skips it.
void FlapUnit::Read(const engine::TemplateFields& f, const std::string& name, bool pictures) {
    std::string upper = name;
    upper[0] = static_cast<char>(upper[0] - 'a' + 'A');
    for (size_t i = 0; i < 4; ++i) {
        const std::string key = name + std::to_string(i + 1);
        if (pictures)
            f.Bind(key, images[i]);
        else
            f.Bind(key, texts[i]);
    }
    f.Bind("go" + upper + "3", front);
    f.Bind(name + "Center", center);
}

void FlapUnit::ShowFaces(int first, int second, const std::vector<std::shared_ptr<engine::Sprite>>& weeks) {
    for (size_t i = 0; i < 4; ++i) {
        // Faces 0 and 1 carry the first value, faces 2 and 3 the second.
        const int value = i < 2 ? first : second;
        if (engine::Text* t = texts[i].Get()) t->text(std::to_string(value));
        if (engine::Image* image = images[i].Get()) {
            std::shared_ptr<engine::Sprite> picture = i == 0 || i == 2 ? WeekPicture(weeks, value) : nullptr;
            // The second face of a pair copies the sprite just set on its partner, so a bad
            // weekday is looked up and logged once per pair. This relies on the loop going
            // upwards.
            if (i == 1 || i == 3) picture = images[i - 1].Get() ? images[i - 1].Get()->sprite() : nullptr;
            image->sprite(picture);
            // A face without a picture is switched off instead of being drawn with a null sprite.
            image->enabled(picture != nullptr);
        }
    }
}

void FlapUnit::ShowFront(bool show) const {
    if (engine::SceneObject* o = front.Get()) o->SetActive(show);
}

void FlapUnit::Hinge(engine::Vec3 euler) const {
    if (engine::Transform* t = center.Get()) t->localEulerAngles(euler);
}

// Returns null when the hinge is unbound, so a caller must check before chaining onto the tween.
// Linear easing keeps the turning speed even.
engine::Tween* FlapUnit::Turn(engine::Vec3 euler, float seconds) const {
    engine::Transform* t = center.Get();
    if (!t) return nullptr;
    return &engine::Tweens::LocalRotate(*t, euler, seconds).SetEase(engine::Ease::Linear);
}

void FlapUnit::KillTurns(bool complete) const {
    if (engine::Transform* t = center.Get()) engine::Tweens::Kill(*t, complete);
}

std::shared_ptr<engine::Sprite> WeekPicture(const std::vector<std::shared_ptr<engine::Sprite>>& weeks, int week) {
    // Weekdays run from 1 to 7 and map to indices 0 to 6. Checking the lower bound first matters:
    // week 0 would otherwise become index −1, a huge size_t. The list may also hold fewer than
    // seven pictures.
    if (week < 1 || week > 7 || static_cast<size_t>(week) > weeks.size()) {
        engine::Log::Warning("FlapUnit: weekday " + std::to_string(week) + " has no picture");
        return nullptr;
    }
    return weeks[static_cast<size_t>(week - 1)];
}

std::vector<std::shared_ptr<engine::Sprite>> ReadWeekPictures(const engine::TemplateFields& f) {
    std::vector<std::shared_ptr<engine::Sprite>> weeks;
    // Each path adds one entry, whatever the load returns, so a picture's position still matches
    // its weekday.
    for (const std::string& path : f.StringList("weeks"))
        weeks.push_back(engine::Resources::LoadSprite(path));
    return weeks;
}

// Takes the record one key below currentDay, so the calendar must already stand on the new day. At
// key 5 it reads key 4, and "1998/10/20/周二" gives 10, 20 and 2. After a jump over empty days from
// 4 to 7 it gives the date of 6, not of the day last played.
void PreviousDate(int& month, int& day, int& week, const char* screen) {
    const int current = CalendarManager::HasInstance() && CalendarManager::Instance().calendarData
                            ? CalendarManager::Instance().calendarData->currentDay
                            : 0;
    if (std::shared_ptr<data::Calendars> before = DataManager<data::Calendars>::GetData(current - 1)) {
        StringExtension::SpliteTimeData(before->date(), month, day, week);
        return;
    }
    month = day = week = 1;
    engine::Log::Warning(std::string(screen) + ": no calendar day " + std::to_string(current - 1) +
                         " before the current one; the flaps start from 1/1, Monday");
}

} // namespace game

namespace game {

void PlayCameraRootClip(const char* clip) {
    if (!CameraManager::HasInstance()) return;
    engine::Transform* root = CameraManager::Instance().camRoot.Get();
    engine::Animator* animator = root ? root->owner().GetComponent<engine::Animator>() : nullptr;
    // A clip that the animator does not have is ignored.
    if (animator && animator->HasState(clip)) animator->Play(clip);
}

void StopCameraRootClip() {
    if (!CameraManager::HasInstance()) return;
    engine::Transform* root = CameraManager::Instance().camRoot.Get();
    if (!root) return;
    // The animator is disabled before the position is reset, so that a running clip cannot move
    // the root away again. The reset also happens when there is no animator.
    if (engine::Animator* animator = root->owner().GetComponent<engine::Animator>()) animator->enabled(false);
    root->localPosition({0, 0, 0});
}

void HoldGameForDayChange() {
    GameManager::Instance().gameState = false;
    if (BackGroundManager::HasInstance()) BackGroundManager::Instance().CloseModule();
    if (DialogManager::HasInstance())
        if (UIHoverMask* mask = DialogManager::Instance().uimask.Get()) mask->CloseUIBase();
    ChatManager& chat = ChatManager::Instance();
    // The chat is paused before it is locked; the release unlocks first and then resumes, in
    // mirrored order.
    chat.PauseChat(true, false);
    chat.lockChat = true;
    chat.HideModule(true);
}

// Undoes the hold for the chat and the hover mask and stops the camera clip. Play resumes only if
// playable is true; otherwise gameState stays false and the caller has to set it later.
void ReleaseGameAfterDayChange(bool playable) {
    ChatManager& chat = ChatManager::Instance();
    chat.lockChat = false;
    chat.PauseChat(false, true);
    chat.HideModule(false);
    StopCameraRootClip();
    if (DialogManager::HasInstance())
        if (UIHoverMask* mask = DialogManager::Instance().uimask.Get()) mask->OpenUIBase();
    if (playable) GameManager::Instance().gameState = true;
}

} // namespace game
