#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "framework/input/ButtonsManager.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UIButtonChoose.h"
#include "framework/ui/UIItem.h"
#include "framework/ui/UIViewer.h"
#include "proto/DataRecords.pb.h"

namespace engine {
class ControllerDevice;
class Image;
class RectTransform;
class SceneObject;
class Text;
} // namespace engine

namespace game {

class CharacterBase;

// A contact row: name, face, the start of the last line and the unread badge.
// - The preview is the line's displayed text (instructions not run), "[图片]" for a picture; past 20
//   code points it is cut to 20 and "...".
// - A click clears the contact's unread count, makes the row current, opens the conversation and then
//   runs the row's action (the thread's resume step), if any.
class UIPhoneBookItem : public UIItem {
public:
    static constexpr int kPreviewLength = 20;
    static constexpr const char* kPicturePreview = "[图片]";

    std::shared_ptr<CharacterBase> character;
    engine::Ref<engine::Text> content;
    engine::Ref<engine::Text> titleName;
    engine::Ref<engine::Text> popupCount; // its parent object is the badge
    engine::Ref<engine::Image> face;
    std::function<void()> action;
    bool hasSendContent = false;

    void Init() override;
    void PointerClick() override;
    void PointerDown() override;
    void PointerUp() override;

    void AddMessage(const std::shared_ptr<CharacterBase>& chara, const data::ChatBase& chat, bool isload);
    void ShowMessage();
    void ClearPhoneBookItemPopup();
    void SetPhoneBookItemPopup(int count);
    int characterID() const;

    // What a row shows for a line.
    static std::string Preview(const data::ChatBase& chat);

    void ReadFields(const engine::TemplateFields& fields) override;
};

// A button of the phone screens: the phone cursor's click look while pressed.
class UIPhoneButtonChoose : public UIButtonChoose {
public:
    void PointerDown() override;
    void PointerUp() override;
};

// Pad navigation of the contact rows with a virtual cursor that follows the highlight; a mouse move
// hands back to the system cursor. Hints fade in when a pad is attached and out when it goes.
class ButtonsManagerPhone : public ButtonsManager {
public:
    static constexpr float kHintFade = 0.5f;

    std::vector<engine::Ref<UIPhoneBookItem>> buttons;
    engine::Vec3 oriMousePos;

    ~ButtonsManagerPhone() override;
    void SetUp() override;
    void Step() override;
    void LoadList(engine::Transform* listRoot);
    void OnAttached(const engine::ControllerDevice& device);
    void OnDetached();

protected:
    void Awake() override;

private:
    uint64_t m_attachSub = 0;
    uint64_t m_detachSub = 0;
};

// The contact list: one row per contact, newest conversation on top, 100 high each.
// - Rows are keyed by character id, made on a contact's first line and kept for the scene.
class UIPhoneBook : public UIBase {
public:
    static constexpr float kRowHeight = 100.0f;

    engine::Ref<engine::RectTransform> contentRect;
    std::map<int, engine::Ref<UIPhoneBookItem>> phoneBookItems;
    int count = 0;
    engine::Ref<ButtonsManagerPhone> btnsMgrPhoneBook;

    UIPhoneBookItem* currentPhoneBookMsg() const { return m_current.Get(); }
    void currentPhoneBookMsg(UIPhoneBookItem* row) { m_current = engine::Ref<UIPhoneBookItem>(row); }

    void Init() override;
    void OpenUIBase() override;
    void CloseUIBase() override;

    UIPhoneBookItem* AddPhoneBookItem(const std::shared_ptr<CharacterBase>& chara, const data::ChatBase& chat,
                                      bool isload);
    UIPhoneBookItem* Row(int character) const;

    void ReadFields(const engine::TemplateFields& fields) override;

private:
    engine::Ref<UIPhoneBookItem> m_current;
};

} // namespace game
