#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/DirectionFilter.h"
#include "engine/routine/Routine.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UIItem.h"
#include "framework/ui/UIViewer.h"

namespace engine {
class Image;
class RectTransform;
class Scrollbar;
class SceneObject;
class Sprite;
class Text;
class TemplateFields;
} // namespace engine

namespace game {

class UIButtonChoose;

// One entry of the backlog: the speaker's plate over a block of text, 216 units high.
// - "店长" and "我" show (and save) as "店主"; the text breaks every 92 characters.
// - An untitled text of several lines is lifted 30 units per extra line from its resting place, so a
//   reused entry never creeps; any other text rests there.
class UIChatLogItem : public UIItem {
public:
    static constexpr int kWrap = 92;
    static constexpr float kHeight = 216;
    static constexpr float kLineLift = 30;
    static constexpr engine::Vec2 kTextHome{58.1f, -85.3f};

    engine::Ref<engine::Text> titletext;
    engine::Ref<engine::Text> content;
    engine::Ref<engine::RectTransform> contentRoot;
    engine::Ref<engine::Image> titleBG;
    engine::Ref<engine::Image> contentBG;
    std::shared_ptr<engine::Sprite> oriTitlesprite;
    std::shared_ptr<engine::Sprite> oriContentsprite;
    std::shared_ptr<engine::Sprite> currentTitlesprite;
    std::shared_ptr<engine::Sprite> currentContentsprite;
    float height = 0;
    float spacing = 10;
    std::string Title;   // as shown; what a save stores
    std::string Content; // unbroken

    void Init(const std::string& title, const std::string& str);
    void InitMsgItem(const std::string& str);
    void SetCurrent(); // the newest entry's pictures
    void Reset();      // the normal pictures

    void ReadFields(const engine::TemplateFields& fields) override;
};

// The backlog of the chat: the lines already shown, newest at the bottom, in a scroll view whose
// vertical scrollbar reads 0 at the bottom.
// - AddLog ignores an empty text, "Next", and a text already among the last 101 (whatever its title).
//   Every entry stays in logChats (a save keeps its last 100); at most 100 entry objects exist, the
//   oldest shown one is reused for the newest, which alone shows the current pictures.
// - Opening lifts the chat viewer to order 200, pauses every SFX and loops music cue 999 on its own
//   channel, lays the entries out and glides to the bottom in about 8 frames (a scroll by the player
//   ends the glide). Closing gives the viewer
//   back its own order, resumes the SFX and loops cue 1000. The close button switches the log mode off.
// - While open, a pad's up and down scroll it (1.8 scrollbar lengths a second at full tilt).
// FIXME: a drawn frame that scrolls a board of 100 entries costs 2.5 to 3.5 ms of the main thread
// (game_bench BM_ChatLogScrollFrame), about half of it the software rasterizer's work on the frame's
// 41 draw calls, the rest the canvas renderer's walk over every entry: well above the frame budget.
class UIChatLogView : public UIBase {
public:
    struct Entry {
        std::string Title;
        std::string Content;
    };
    static constexpr size_t kMaxLogs = 101;
    static constexpr size_t kMaxItems = 100;
    static constexpr float kStartHeight = 20;
    static constexpr float kLayoutTop = 108;
    static constexpr float kGlideShare = 0.125f;
    static constexpr float kGlideSlack = 1e-3f; // a bar moved further than this was moved by the player
    static constexpr float kStickScroll = 1.8f;
    static constexpr int kLogLayer = 200;
    static constexpr const char* kItemTemplate = "ChatLogItem";

    std::vector<std::string> logs; // texts, newest first
    std::vector<Entry> logChats;   // every entry, in the order added
    engine::Ref<UIChatLogItem> lastOne;
    engine::Ref<engine::RectTransform> contentBoard;
    engine::Ref<engine::Scrollbar> scrollbarV;
    float height = kStartHeight;
    engine::Ref<UIButtonChoose> closeBtn;
    std::unique_ptr<engine::DirectionFilter> filteredDirection;
    bool controllerAttached = false;

    void ReadFields(const engine::TemplateFields& fields) override;
    void Init() override;
    void OpenUIBase() override;
    void CloseUIBase() override;
    void AddLog(const std::string& title, const std::string& content);
    void ShowMsg();
    void ResetAllMsgRect();
    void Clear();
    // The entry objects under contentBoard, oldest first.
    size_t itemCount() const;
    UIChatLogItem* Item(size_t index) const;
    // Instantiations of entry objects so far (they stop at kMaxItems).
    size_t itemsMade() const { return m_itemsMade; }

protected:
    void Update() override;

private:
    UIChatLogItem* NextItem();
    static engine::Routine SetScrollbarValue(engine::Ref<UIChatLogView> self);

    engine::RoutineHandle m_glide;
    size_t m_itemsMade = 0;
};

} // namespace game
