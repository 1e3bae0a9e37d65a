#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UIPopup.h"
#include "framework/ui/UIPopupItem.h"
#include "framework/ui/UIViewer.h"

namespace engine {
class CanvasGroup;
class Image;
class RectTransform;
class SceneObject;
class Sprite;
class Transform;
} // namespace engine

namespace game {

class UIButtonChoose;

// The phone's frame: the room picture of the time of day, the character beside the phone, the close
// button, the virtual cursor and the pad hints.
// - Stages 0–2 show the first room picture and the day figure at (−470, −53); stage 3 the second
//   picture, stage 4 (and 5, the night played through) the third and the night figure, both at
//   (−572, −167).
class UIPhoneBG : public UIBase {
public:
    engine::Ref<engine::RectTransform> chara;
    engine::Ref<engine::Image> charaImage;
    std::shared_ptr<engine::Sprite> charaSprite1;
    std::shared_ptr<engine::Sprite> charaSprite2;
    engine::Ref<UIButtonChoose> closeBtn;
    std::vector<engine::Ref<engine::SceneObject>> bgs;
    engine::Ref<engine::Transform> virMouse;
    engine::Ref<engine::CanvasGroup> teaching;
    engine::Ref<engine::SceneObject> xboxteaching;
    engine::Ref<engine::SceneObject> xboxTeachPhoneBook;
    engine::Ref<engine::SceneObject> xboxTeachPhoneMsg;
    engine::Ref<engine::SceneObject> ds4teaching;
    engine::Ref<engine::SceneObject> ds4TeachPhoneBook;
    engine::Ref<engine::SceneObject> ds4TeachPhoneMsg;

    void Init() override;
    void OpenUIBase() override;

    // The close button's action.
    std::function<void()>& closeAction();
    bool CloseShown() const;
    void ShowClose(bool show);
    // The page hints: the contact list's (true) or the message view's (false).
    void ShowPageHints(bool book);

    void ReadFields(const engine::TemplateFields& fields) override;
};

// The hub's phone button with the total unread badge: opens the phone, or closes it when open.
class UIPhonePopup : public UIPopup {
protected:
    void OnEnable() override;

private:
    bool m_bound = false;
};

class UIPhonePopupItem : public UIPopupItem {};

} // namespace game
