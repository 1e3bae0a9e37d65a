#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UIButtonChoose.h"
#include "framework/ui/UIViewer.h"

namespace game {

// The one yes/no question of the whole game (GameSettingManager::uiSettingDialog).
// - Set opens it with a question; each answer closes it, then runs its action (a missing action only
//   closes). A new Set replaces both actions; an empty content keeps the last question's text.
// - While it is open the input centre's clicks are off; the dialog's own buttons still take the pointer.
// - A pad answers too, also while the game's input polling is stopped: left and right move between the
//   answers (the focus starts on 否 when it shows), confirm picks the focused one, cancel picks 否. The
//   frame it opens on it reads no pad button, so the press that asked (a pad's confirm) is not its answer.
class UIGameSettingDialog : public UIBase {
public:
    enum class SettingDialogType { Yes = 0, No = 1, Null = 2, SingleYes = 3 };
    static constexpr float kScaleUp = 0.5f;
    static constexpr engine::Vec2 kYesPosition{-157.8f, -187};
    static constexpr engine::Vec2 kNoPosition{239.9f, -187};
    static constexpr engine::Vec2 kSingleYesPosition{49, -187};

    engine::Ref<engine::Text> content;
    engine::Ref<UIButtonChoose> yes;
    engine::Ref<UIButtonChoose> no;
    std::shared_ptr<engine::Sprite> purple;
    std::shared_ptr<engine::Sprite> black;
    engine::Ref<engine::Image> yesBottom;
    engine::Ref<engine::Image> noBottom;
    engine::Ref<engine::RectTransform> rect;

    void Set(const std::string& text, SettingDialogType type, std::function<void()> yesAction,
             std::function<void()> noAction, bool setPosition);
    void Init() override;
    void OpenUIBase() override;
    void CloseUIBase() override;

    // The answer a pad's confirm would pick now (yes or no).
    UIButtonChoose* focused() const { return m_focusOnNo ? no.Get() : yes.Get(); }

    void ReadFields(const engine::TemplateFields& f) override;

protected:
    void Update() override;

private:
    void Answer(bool isYes);
    void Focus(bool onNo);

    std::function<void()> m_yesAction;
    std::function<void()> m_noAction;
    bool m_focusOnNo = false;
    int64_t m_openedFrame = -1; // the press that asked the question does not also answer it
};

} // namespace game
