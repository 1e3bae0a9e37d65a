/*
 * Dresses the phone's frame on each opening to suit the calendar stage, and gives other phone code
 * access to its close button and page hints. ReadFields binds the template's objects and has to
 * run before Init, which puts the closing of the module on the bound button. The hub popup at the
 * end connects its badge item to PhoneManager the first time it can. Most objects are looked up
 * through a Ref at use, and a missing one is skipped.
 */
#include "apps/phone/UIPhoneBG.h"

#include "apps/phone/PhoneManager.h"
#include "engine/assets/TemplateFields.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/ui/UIButtonChoose.h"
#include "story/calendar/CalendarManager.h"

namespace game {
namespace {

void SetActive(const engine::Ref<engine::SceneObject>& ref, bool state) {
    if (engine::SceneObject* o = ref.Get()) o->SetActive(state);
}

} // namespace

void UIPhoneBG::Init() {
    UIBase::Init();
    closeAction() = [] { PhoneManager::Instance().CloseModule(); };
}

// Returns a reference so that callers can replace the action. Without a button they get a shared
// empty function that is emptied again on each call, so assigning to it has no lasting effect.
std::function<void()>& UIPhoneBG::closeAction() {
    static std::function<void()> none;
    UIButtonChoose* close = closeBtn.Get();
    return close ? close->action : (none = nullptr);
}

bool UIPhoneBG::CloseShown() const {
    const UIButtonChoose* close = closeBtn.Get();
    // activeSelf is the button's own switch; it can be true while the frame around it is hidden.
    return close && close->owner().activeSelf();
}

void UIPhoneBG::ShowClose(bool show) {
    if (UIButtonChoose* close = closeBtn.Get()) close->owner().SetActive(show);
}

void UIPhoneBG::ShowPageHints(bool book) {
    SetActive(xboxTeachPhoneBook, book);
    SetActive(ds4TeachPhoneBook, book);
    SetActive(xboxTeachPhoneMsg, !book);
    SetActive(ds4TeachPhoneMsg, !book);
}

void UIPhoneBG::OpenUIBase() {
    UIBase::OpenUIBase();
    // Without a calendar or its data the stage counts as 0, which gives the first room picture and
    // the day figure.
    const int stage = CalendarManager::HasInstance() && CalendarManager::Instance().calendarData
                          ? CalendarManager::Instance().calendarData->currentStageNum
                          : 0;
    // Index into bgs: stage 2 gives 0, stage 3 gives 1, stages 4 and 5 give 2. The figure changes
    // at other limits: at stage 3 it already stands in the second place but still wears the day
    // sprite.
    const size_t shown = stage <= 2 ? 0 : stage == 3 ? 1 : 2;
    for (size_t i = 0; i < bgs.size(); ++i)
        SetActive(bgs[i], i == shown);
    if (engine::Image* figure = charaImage.Get()) {
        // Past the night (5) it is still night until the next day loads.
        figure->sprite(stage >= 4 ? charaSprite2 : charaSprite1);
        // Comes after the sprite change, because the native size is that of the sprite now set.
        figure->SetNativeSize();
    }
    if (engine::RectTransform* place = chara.Get())
        place->anchoredPosition(stage <= 2 ? engine::Vec2{-470.0f, -53.0f} : engine::Vec2{-572.0f, -167.0f});
}

void UIPhoneBG::ReadFields(const engine::TemplateFields& f) {
    UIBase::ReadFields(f);
    f.Bind("chara", chara);
    f.Bind("charaImage", charaImage);
    charaSprite1 = f.Sprite("charaSprite1");
    charaSprite2 = f.Sprite("charaSprite2");
    f.Bind("closeBtn", closeBtn);
    f.BindList("bgs", bgs);
    f.Bind("virMouse", virMouse);
    f.Bind("teaching", teaching);
    f.Bind("xboxteaching", xboxteaching);
    f.Bind("xboxTeachPhoneBook", xboxTeachPhoneBook);
    f.Bind("xboxTeachPhoneMsg", xboxTeachPhoneMsg);
    f.Bind("ds4teaching", ds4teaching);
    f.Bind("ds4TeachPhoneBook", ds4TeachPhoneBook);
    f.Bind("ds4TeachPhoneMsg", ds4TeachPhoneMsg);
}

void UIPhonePopup::OnEnable() {
    UIPopup::OnEnable();
    // OnEnable runs at every showing, but the events are to be bound once. If the item is not
    // there yet, m_bound stays false and the next enable tries again.
    if (m_bound || !popupItem.Get()) return;
    m_bound = true;
    InitPopupItemEvent(PhoneManager::Instance());
}

} // namespace game
