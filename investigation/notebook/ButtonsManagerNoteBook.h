#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/input/ButtonsManager.h"
#include "investigation/notebook/NoteBookRecords.h"

namespace engine {
class ControllerDevice;
class Image;
} // namespace engine

namespace game {

class UIButtonChoose;
class UINoteBookClueItem;
class UINoteBookQuestion;

// Controller navigation of the notebook: a focus over the items of the view shown, question and clue
// pages on Left and Right, the panel slide on the bumpers, clue moves while posting and a post by
// holding confirm for kHoldSeconds. It shows the pad hints of the pad's style and the view.
// - It acts only while it owns the controller focus, its object is shown, the notebook module runs and
//   the chat does not.
// - A PlayStation 4 style pad confirms with Action2 and cancels with Action1; any other, the reverse.
// - The face buttons act only while the pad drives the pointer: moving the mouse hands it back.
class ButtonsManagerNoteBook : public ButtonsManager {
public:
    static constexpr float kHoldSeconds = 1.5f;
    static constexpr float kHintFadeSeconds = 0.5f;
    static constexpr int kMoveSound = 1008;
    static constexpr engine::Vec3 kPointerOffset{15, -4, 0};

    std::vector<engine::Ref<UIButtonChoose>> stroyLists;
    std::vector<engine::Ref<UINoteBookClueItem>> questionClueItems;
    engine::Ref<UINoteBookQuestion> question;
    engine::Vec2 oriMousePos{};
    bool inStroyList = false;
    float holdTime = 0;
    engine::Ref<engine::Image> postImage;
    engine::Ref<engine::Image> postImage1;

    void SetUp() override;
    void Select(ButtonItem& btn) override;
    void Step() override;

    void InitChoiseButtons(int page);
    void InitStoryListBtns();
    void ClearSelect();
    void PostQuestion();
    void CanclePostQuestion();
    void SelectPostingClue();
    void CanclePostingClue();
    void OnAttached(const engine::ControllerDevice& device);
    void OnDetached(const engine::ControllerDevice& device);
    // Shows the hints of a pad style for a view and hides the others.
    void RefreshHints(bool playStation, int view);

    void ReadFields(const engine::TemplateFields& fields) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool MayAct();
    void RunBumpers(const engine::ControllerDevice& device);
    bool FirstMove();
    void MoveFocus();
    void PlaceVirtualPointer();
    void MouseTakeover();
    void FaceButtons(const engine::ControllerDevice& device);
    void Confirm(const engine::ControllerDevice& device);
    void Cancel();
    void AppendFocus(engine::Behaviour& element);
    UINoteBookClueItem* FocusedToken() const;
    void SelectStepping(ButtonItem& target, engine::Ref<ButtonItem> ButtonItem::*link);

    uint64_t m_attachedToken = 0;
    uint64_t m_detachedToken = 0;
};

} // namespace game
