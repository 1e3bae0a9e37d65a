/*
 * Runs the tab's motion as chains of tweens, where the OnComplete of one step starts the next.
 * ViewEnter and ViewExit mirror each other: tab and form content slide apart, the tab changes its
 * place among its siblings, and both slide back. The flag state spans the whole trip, from the
 * click in ViewEnter to the last callback of ViewExit, and turns hover and click away meanwhile.
 * Two named click events pass control on: the close event goes with the resting tab, the exit
 * event with the opened one.
 */
#include "investigation/relationship/UIRelationshipCharacterIntroduce.h"

#include "engine/assets/TemplateFields.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UITweens.h"
#include "engine/ui/Image.h"
#include "framework/input/InputCenter.h"
#include "investigation/relationship/RelationshipManager.h"
#include "investigation/relationship/UIRelationship.h"
#include "investigation/relationship/UIRelationshipCharItem.h"
#include "investigation/relationship/UIRelationshipCharacterInform.h"

namespace game {

namespace {
constexpr engine::Vec2 kRest{6.0f, 0.0f};
constexpr float kRestAngle = -7.0f;
constexpr const char* kCloseEvent = "CloseCharacterInform";
constexpr const char* kExitEvent = "IntroduceExit";

// An empty form and a form without a content rect both give nullptr, so callers test one pointer.
engine::RectTransform* ContentOf(const engine::Ref<UIRelationshipCharacterInform>& form) {
    UIRelationshipCharacterInform* f = form.Get();
    return f ? f->contentRect.Get() : nullptr;
}
} // namespace

void UIRelationshipCharacterIntroduce::ReadFields(const engine::TemplateFields& f) {
    UIItem::ReadFields(f);
    f.Bind("mask", mask);
    f.Bind("titleImage", titleImage);
    f.Bind("form", form);
}

// Puts the tab, content, cover and flag at their resting values at once, without tweens. The
// tweens are killed first, since a running one would go on writing the positions set here.
void UIRelationshipCharacterIntroduce::ResetIntroduce() {
    engine::RectTransform* tab = rect();
    if (tab) {
        engine::Tweens::Kill(*tab);
        tab->anchoredPosition(kRest);
        tab->localEulerAngles({0.0f, 0.0f, kRestAngle});
    }
    owner().SetAsFirstSibling();
    if (engine::RectTransform* content = ContentOf(form)) {
        engine::Tweens::Kill(*content);
        content->anchoredPosition({0.0f, 0.0f});
    }
    if (engine::Image* cover = mask.Get()) cover->color({0.0f, 0.0f, 0.0f, 0.0f});
    state = false;
}

void UIRelationshipCharacterIntroduce::RegisterCloseForm() {
    // The map and its item are looked up when the click comes, not when the event is registered,
    // so if one of them has gone by then the click does nothing.
    InputCenter::Instance().RegisterClickEvent(kCloseEvent, [] {
        if (!RelationshipManager::HasInstance()) return;
        if (UIRelationship* map = RelationshipManager::Instance().uiRelationship.Get())
            if (UIRelationshipCharItem* item = map->characterItem.Get()) item->ExitCharacterInform();
    });
}

void UIRelationshipCharacterIntroduce::PointerEnter() {
    if (state) return;
    if (engine::RectTransform* tab = rect()) engine::Tweens::AnchorPos(*tab, {10.0f, 0.0f}, kMoveTime);
    // A click on the tab opens the introduction, so the event that would close the form has to go
    // first; PointerExit registers it again.
    InputCenter::Instance().DeleteClickEvent(kCloseEvent);
}

void UIRelationshipCharacterIntroduce::PointerExit() {
    if (state) return;
    if (engine::RectTransform* tab = rect()) engine::Tweens::AnchorPos(*tab, kRest, kMoveTime);
    RegisterCloseForm();
}

void UIRelationshipCharacterIntroduce::PointerClick() {
    if (!state) ViewEnter();
}

void UIRelationshipCharacterIntroduce::ViewEnter() {
    engine::RectTransform* tab = rect();
    engine::RectTransform* content = ContentOf(form);
    if (!tab || !content) return;
    // Set before the first tween, so a second click or a hover during the slide finds it true and
    // starts no rival tween.
    state = true;
    engine::Tweens::Kill(*content);
    engine::Tweens::Kill(*tab);
    engine::Tweens::AnchorPos(*content, {-180.0f, 0.0f}, kMoveTime).OnComplete([this] {
        if (engine::RectTransform* c = ContentOf(form)) engine::Tweens::AnchorPos(*c, {0.0f, 0.0f}, kMoveTime);
    });
    engine::Tweens::AnchorPos(*tab, {150.0f, 0.0f}, kMoveTime).OnComplete([this] {
        if (engine::Image* title = titleImage.Get()) engine::Tweens::Fade(*title, 0.2f, 0.5f);
        // The order changes at the end of the outward slide, with the tab at 150 and the content
        // sent to -180, so the swap falls where they lie furthest apart.
        owner().SetAsLastSibling();
        engine::RectTransform* t = rect();
        if (!t) return;
        engine::Tweens::LocalRotate(*t, {0.0f, 0.0f, 0.0f}, kMoveTime);
        engine::Tweens::AnchorPos(*t, {0.0f, 0.0f}, kMoveTime).OnComplete([this] {
            if (engine::Image* cover = mask.Get()) {
                cover->color({0.0f, 0.0f, 0.0f, 0.0f});
                engine::Tweens::Fade(*cover, 0.8f, 0.1f);
            }
            // The click event outlives this callback, so it holds a Ref and tests it when the
            // click comes. It is registered after both 0.3 s slides, so a click can't send the tab
            // back halfway in.
            engine::Ref<UIRelationshipCharacterIntroduce> self(this);
            InputCenter::Instance().RegisterClickEvent(kExitEvent, [self] {
                if (UIRelationshipCharacterIntroduce* tabItem = self.Get()) tabItem->ViewExit();
            });
        });
    });
}

void UIRelationshipCharacterIntroduce::ViewExit() {
    // Deleted before the tweens start, so another click on the way back can't begin a second exit.
    InputCenter::Instance().DeleteClickEvent(kExitEvent);
    engine::Image* cover = mask.Get();
    if (!cover) return;
    engine::Tweens::Fade(*cover, 0.0f, 0.1f).OnComplete([this] {
        engine::RectTransform* tab = rect();
        engine::RectTransform* content = ContentOf(form);
        if (!tab || !content) return;
        engine::Tweens::AnchorPos(*content, {-180.0f, 0.0f}, kMoveTime).OnComplete([this] {
            if (engine::RectTransform* c = ContentOf(form)) engine::Tweens::AnchorPos(*c, {0.0f, 0.0f}, kMoveTime);
        });
        engine::Tweens::AnchorPos(*tab, {150.0f, 0.0f}, kMoveTime).OnComplete([this] {
            if (engine::Image* title = titleImage.Get()) engine::Tweens::Fade(*title, 1.0f, 0.5f);
            owner().SetAsFirstSibling();
            engine::RectTransform* t = rect();
            if (!t) return;
            engine::Tweens::LocalRotate(*t, {0.0f, 0.0f, kRestAngle}, kMoveTime);
            engine::Tweens::AnchorPos(*t, kRest, kMoveTime).OnComplete([this] {
                RegisterCloseForm();
                // The last step, 0.1 + 0.3 + 0.3 = 0.7 s after the exit click; until then hover
                // and click stay ignored.
                state = false;
            });
        });
    });
}

} // namespace game
