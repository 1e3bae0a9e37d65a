#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/OrderedMap.h"
#include "engine/routine/Routine.h"
#include "framework/ui/UIBase.h"
#include "stage/dialog/UIDialogFixedItem.h"
#include "stage/dialog/UIDialogFreeItem.h"

namespace engine {
class SceneObject;
class Transform;
} // namespace engine

namespace game {

enum class DialogFixedContentType : int32_t { Clue = 0, Question = 1, Update = 2 };

// The dialog screen: the corner notice and the free dialog items.
//
// Corner notice:
// - ShowFixedDialog plays menu sound 1008 and brings the notice in for fixedDialogTimeCD (2.5 s). If a
//   notice is in, it leaves first and the new one comes in 0.3 s after the request; each lives 2.5 s
//   from its own arrival. A Question slides in from the left edge, the other kinds grow from the upper
//   left.
// - A kind out of range or a record that is missing logs a warning and shows nothing.
// - Clicking the notice (through the input centre's btnClick) pauses the chat, opens the notebook on the
//   kind's page and closes the notice.
//
// Free items:
// - A picture (content is an integer: a TEXDialogItem id) is one object per id, named after it, found
//   again and moved (fade out, move, fade in) when the id is shown again, and hidden when closed.
// - A caption (any other content) is a new item each time; the table keeps the newest one per text.
//   A closed caption is destroyed, since nothing can find it again.
// - CloseFreeDialog("-1") hides every free item, those the table no longer names included.
// - Positions are normalised: (x, y) in 0 … 1, the centre at (0.5, 0.5).
class UIDialog : public UIBase {
public:
    static constexpr float kFreeFadeSeconds = 0.15f;
    static constexpr float kNoticeSwapSeconds = 0.3f;
    static constexpr int kNoticeSound = 1008;

    engine::Ref<engine::SceneObject> fixedDialogItem;
    engine::Ref<UIDialogFixedItem> uidialogFixedItem;
    bool isactivefixedDialog = false;
    float fixedDialogTime = 0.0f;
    float fixedDialogTimeCD = 2.5f;
    DialogFixedContentType lastFixedDialogType = DialogFixedContentType::Clue;
    engine::Ref<engine::Transform> uidialogFreeItemRoot;
    engine::OrderedMap<std::string, engine::Ref<UIDialogFreeItem>> uidialogFreeItems;

    void Init() override;

    void ShowFixedDialog(DialogFixedContentType type, int id);
    void CloseFixedDialog();
    // The notice's countdown; run every frame by the per-frame hub.
    void DialogUpdate();

    void ShowFreeDialog(const std::string& itemType, const std::string& content, float x, float y);
    void CloseFreeDialog(const std::string& id);

    void ReadFields(const engine::TemplateFields& fields) override;

private:
    struct Notice {
        DialogFixedContentType type = DialogFixedContentType::Clue;
        std::string text;
    };
    static engine::Routine IE_ShowFixedDialog(engine::Ref<UIDialog> self, Notice notice);
    engine::Routine IE_CloseFixedDialogLater(float seconds);
    void BringInFixedDialog(const Notice& notice);
    void LayOutFixedDialog(DialogFixedContentType type);
    void OnFixedDialogClick(DialogFixedContentType type);

    engine::Transform* FreeRoot();
    void MovePicture(UIDialogFreeItem& item, float x, float y);
    UIDialogFreeItem* AddFreeItem(const std::string& itemType);
    void ShowPictureContent(UIDialogFreeItem& item, const std::shared_ptr<engine::Sprite>& picture);
    void ShowTextContent(UIDialogFreeItem& item, const std::string& text);
    void HideFreeItem(UIDialogFreeItem& item);

    engine::RoutineHandle m_scheduledClose;
};

} // namespace game
