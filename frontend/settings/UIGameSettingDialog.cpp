/*
 * Takes a question from being asked to being answered: Set stores the two actions, paints and
 * places the buttons, opens the panel and gives each button a click handler that ends in Answer.
 * Pad input takes the same path, because Update only moves the focus or clicks a button through
 * PointerClick. Opening switches the input centre's inputState off and closing switches it on, so
 * each opening needs its close. Init fills rect, without which the scale-up is skipped.
 */
#include "frontend/settings/UIGameSettingDialog.h"

#include "engine/app/Time.h"
#include "engine/assets/TemplateFields.h"
#include "engine/input/Controllers.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/input/ControllerButtons.h"
#include "framework/input/InputCenter.h"
#include "framework/ui/UIButtonChoose.h"

namespace game {
namespace {

void Place(UIButtonChoose* button, engine::Vec2 position) {
    if (engine::RectTransform* r = button ? button->rectTransform() : nullptr) r->anchoredPosition(position);
}

// A missing sprite leaves the image as it was instead of blanking it.
void SetBase(const engine::Ref<engine::Image>& image, const std::shared_ptr<engine::Sprite>& sprite) {
    if (engine::Image* i = image.Get(); i && sprite) i->sprite(sprite);
}

} // namespace

void UIGameSettingDialog::Init() {
    UIBase::Init();
    rect = engine::Ref<engine::RectTransform>(rectTransform());
    if (UIButtonChoose* y = yes.Get()) y->Init();
    if (UIButtonChoose* n = no.Get()) n->Init();
}

void UIGameSettingDialog::Set(const std::string& text, SettingDialogType type, std::function<void()> yesAction,
                              std::function<void()> noAction, bool setPosition) {
    m_yesAction = std::move(yesAction);
    m_noAction = std::move(noAction);
    UIButtonChoose* yesButton = yes.Get();
    UIButtonChoose* noButton = no.Get();
    // An earlier SingleYes question may have left the no button inactive, so it is switched on
    // again before the type is looked at.
    if (noButton) noButton->owner().SetActive(true);
    switch (type) {
    case SettingDialogType::Yes:
    case SettingDialogType::No:
    case SettingDialogType::Null:
        // Yes paints only the yes base purple, No only the no base, and Null leaves both black.
        // The type sets colours here, not the focus.
        SetBase(yesBottom, type == SettingDialogType::Yes ? purple : black);
        SetBase(noBottom, type == SettingDialogType::No ? purple : black);
        if (setPosition) {
            Place(yesButton, kYesPosition);
            Place(noButton, kNoPosition);
        }
        break;
    case SettingDialogType::SingleYes:
        SetBase(yesBottom, purple);
        SetBase(noBottom, black);
        if (setPosition) Place(yesButton, kSingleYesPosition);
        if (noButton) noButton->owner().SetActive(false);
        break;
    }
    OpenUIBase();
    m_openedFrame = engine::Time::frameCount();
    if (!text.empty())
        if (engine::Text* t = content.Get()) t->text(text);
    // The handlers go through Answer, which reads the stored actions at the moment of the click.
    if (yesButton) yesButton->action = [this] { Answer(true); };
    if (noButton) noButton->action = [this] { Answer(false); };
    // SingleYes has just deactivated the no button, so activeSelf is false and the focus lands on
    // yes.
    Focus(noButton && noButton->owner().activeSelf());
}

void UIGameSettingDialog::Answer(bool isYes) {
    // Taken before closing: the action may ask the next question, which replaces both.
    std::function<void()> action = isYes ? m_yesAction : m_noAction;
    // Closing first also puts inputState back on before the action runs. If the action asks
    // another question, its opening switches inputState off afterwards, and that value stands;
    // closing last would undo it.
    CloseUIBase();
    if (action) action();
}

void UIGameSettingDialog::OpenUIBase() {
    UIBase::OpenUIBase();
    InputCenter::Instance().inputState = false;
    if (engine::RectTransform* r = rect.Get()) {
        // A scale tween left from an earlier opening would keep writing the scale, so it is killed
        // before the reset to 0.
        engine::Tweens::Kill(*r);
        r->localScale({0, 0, 0});
        engine::Tweens::Scale(*r, 1.0f, kScaleUp).SetUpdate(true);
    }
}

void UIGameSettingDialog::CloseUIBase() {
    InputCenter::Instance().inputState = true;
    if (engine::RectTransform* r = rect.Get()) engine::Tweens::Kill(*r, true);
    UIBase::CloseUIBase();
}

void UIGameSettingDialog::Focus(bool onNo) {
    m_focusOnNo = onNo;
    if (UIButtonChoose* y = yes.Get()) onNo ? y->MouseExite() : y->MouseEnter();
    if (UIButtonChoose* n = no.Get()) onNo ? n->MouseEnter() : n->MouseExite();
}

void UIGameSettingDialog::Update() {
    if (!isactive || engine::Time::frameCount() == m_openedFrame) return;
    const engine::ControllerDevice& pad = engine::Controllers::activeDevice();
    if (!pad.attached()) return;
    UIButtonChoose* noButton = no.Get();
    const bool noShown = noButton && noButton->owner().activeSelf();
    // With the no button hidden, left and right are ignored, so the focus cannot move to an answer
    // that is not there.
    if (noShown && pad.WasPressed(engine::ControllerButton::DPadLeft)) Focus(false);
    if (noShown && pad.WasPressed(engine::ControllerButton::DPadRight)) Focus(true);
    // Confirm is tested first, so a frame with both confirm and cancel pressed counts as confirm.
    // While the no button is hidden, cancel does nothing.
    if (ConfirmPressed(pad)) {
        if (UIButtonChoose* button = focused()) button->PointerClick();
    } else if (CancelPressed(pad) && noShown) {
        noButton->PointerClick();
    }
}

void UIGameSettingDialog::ReadFields(const engine::TemplateFields& f) {
    UIBase::ReadFields(f);
    f.Bind("content", content);
    f.Bind("yes", yes);
    f.Bind("no", no);
    purple = f.Sprite("purple");
    black = f.Sprite("black");
    f.Bind("yesBottom", yesBottom);
    f.Bind("noBottom", noBottom);
}

} // namespace game
