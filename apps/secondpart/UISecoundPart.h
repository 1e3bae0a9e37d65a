#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/DirectionFilter.h"
#include "engine/routine/Routine.h"
#include "framework/data/ProtoManager.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"
#include "proto/DataRecords.pb.h"

namespace engine {
class CanvasGroup;
class ControllerDevice;
class Image;
class RectTransform;
class SceneObject;
class Scrollbar;
class Sprite;
} // namespace engine

namespace game {

class UISecoundPartItem;
class UISecoundPartItemShowTex;
class UISecoundPartSkipButton;

// UISecoundPart: the chat-room transcript, read one message at a time.
// - A press is taken only with the pointer's x inside 6 %..94 % of the screen; it advances on release
//   when the pointer stayed within 0.03 (viewport units) and the list was not scrolled up by 0.01 or more.
//   Return, keypad Enter and the pad's confirm advance as well; the pad's confirm wherever the pointer is.
// - Play shows the next message once the screen is ready: 0.5 s after the last one, 0.1 s in skip mode.
//   After the last message the skip switch gives way to the quit button and its ring plays once; from
//   then on presses do nothing and only the quit button (or the pad's cancel) acts.
// - Skip mode (held skip switch) advances only through Play, so no message is skipped or shown twice.
// - A message whose speaker has no bubble sprites (below 101 or past the groups) logs one line and shows
//   with the default look; an empty message logs one line and is passed over to its next one; a next id
//   that the table lacks ends the transcript there.
// - Newest bubble first among the board's children; bubbles lie downward from the top of the board.
class UISecoundPart : public UIBase {
public:
    static constexpr float kWaitCD = 0.5f;
    static constexpr float kSkipWaitCD = 0.1f;
    static constexpr float kTopHeight = 100.0f;
    static constexpr float kEdge = 0.06f;            // presses nearer a side edge than this are not taken
    static constexpr float kReleaseDistance = 0.03f; // viewport units between press and release
    static constexpr float kScrollGain = 0.01f;
    static constexpr float kStickSpeed = 1.8f;
    static constexpr int kClickSound = 1003;
    static constexpr float kHintFade = 0.5f;

    // The sprites of one speaker's bubbles.
    struct SpriteGroup {
        std::shared_ptr<engine::Sprite> face;    // speaker icon
        std::shared_ptr<engine::Sprite> bottom;  // left-hand bubble background
        std::shared_ptr<engine::Sprite> bottom1; // right-hand bubble background
    };

    engine::Ref<engine::RectTransform> contentBoard;
    std::shared_ptr<DataTable<data::SecondPart>> secoundPartCotents;
    int currentID = -1;
    std::shared_ptr<data::SecondPart> currentContent;
    float height = kTopHeight;
    std::vector<engine::Ref<UISecoundPartItem>> items; // newest first
    engine::Ref<engine::Scrollbar> scrollbarV;
    engine::Ref<engine::SceneObject> topImage;
    engine::Ref<engine::SceneObject> quite;
    engine::Ref<engine::Image> quiteOutView;
    engine::Ref<engine::SceneObject> skip;
    std::vector<SpriteGroup> groups;
    bool clickState = false;
    bool state = false;
    float scrollValue = 0;
    engine::Vec2 mousePos;
    bool isInTex = false;
    engine::Ref<engine::RectTransform> lastOneRect;
    engine::Ref<engine::RectTransform> lastOneContentRect;
    float waitCD = kWaitCD;
    bool autoSkipState = false;
    bool showoutViewOnetime = true;
    std::unique_ptr<engine::DirectionFilter> filteredDirection;
    bool controllerAttached = false;
    engine::Ref<UISecoundPartItemShowTex> enableTargetImage;
    engine::Ref<engine::CanvasGroup> teach;
    engine::Ref<engine::SceneObject> keyboardteach;
    engine::Ref<engine::SceneObject> xboxteach;
    engine::Ref<engine::SceneObject> ds4teach;

    void ShowSecoundPart(std::shared_ptr<DataTable<data::SecondPart>> contents, int startID);
    void RemoveAllmsg();
    // The press handler registered with the input centre's left click.
    void LeftClick();
    void Play();
    void ADDMsgItem();
    void SetMsgItemRect(UISecoundPartItem& item);
    void ResetAllMsgRect();
    void Quite();
    void BTN_Skip();
    void SetQuiteOutView();
    const engine::ControllerDevice& inputDevice() const;
    // The sprites for speaker `talkerID`; nullptr (logged) when it has none.
    const SpriteGroup* GroupOf(int talkerID) const;
    bool registeredClick() const { return m_clickToken != 0; }

    void ReadFields(const engine::TemplateFields& fields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    // Takes a press; `fromPad` takes it wherever the pointer is.
    void TakePress(bool fromPad);
    // The pointer's position in viewport units (0..1 over the screen).
    static engine::Vec2 PointerViewport();
    float ScrollbarValue() const;
    void ScrollBy(float delta);
    void UnregisterClick();
    // The message `id`, passing over empty ones (logged); nullptr when the table has none.
    std::shared_ptr<data::SecondPart> MessageFrom(int id) const;
    void SettleLastBubble();
    void ShowQuitButton();
    void ShowHint(const engine::ControllerDevice& device);
    void SwitchHint(bool attached, const engine::ControllerDevice& device);
    UISecoundPartSkipButton* SkipButton() const;
    engine::Routine IE_Skip();
    engine::Routine SetScrollbarValue();
    engine::Routine IE_AutoSkip();

    engine::Event<>::Token m_clickToken = 0;
    engine::Event<const engine::ControllerDevice&>::Token m_attachToken = 0;
    engine::Event<const engine::ControllerDevice&>::Token m_detachToken = 0;
    engine::RoutineHandle m_scrollRoutine;
    engine::RoutineHandle m_autoSkip;
};

} // namespace game
