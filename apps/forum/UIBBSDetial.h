#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "apps/forum/BBSHistory.h"
#include "apps/forum/BBSThread.h"
#include "engine/input/DirectionFilter.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UIButtonChoose.h"
#include "framework/ui/UIViewer.h"
#include "proto/DataRecords.pb.h"

namespace engine {
class RectTransform;
class Scrollbar;
class SceneObject;
class Slider;
class Text;
class Transform;
} // namespace engine

namespace game {

// One forum thread as a page of an old web browser: the tab, the address, the heading and post time,
// and the posts stacked as numbered floors.
// - ShowDetial builds the posts the row's stage count shows (BBSThread::WalkSegments). The first time
//   a thread with a chat is shown at stage count 1, its chat plays over the page; while any chat runs
//   the back button does nothing and the stick does not scroll.
// - At a reply point without a recorded choice the choice manager's forum screen offers one reply per
//   option, labelled with the option post's text (without a choice manager, the page's own reply
//   buttons do). Reply(i) records option i and shows its post at once as the next floor.
// - The stick scrolls the page while a pad is attached and no chat runs.
class UIBBSDetial : public UIBase {
public:
    static constexpr float kStartHeight = -25;
    static constexpr float kPostWidth = 1851;
    static constexpr float kContentMargin = 1000; // below the last floor: room for the replies
    static constexpr float kStickScroll = 1.8f;
    static constexpr float kOpenChatDelay = 0.5f;
    static constexpr const char* kTagPrefix = "KVRZA1：";
    static constexpr int kChoiceLayer = 41; // just above the forum's viewer

    engine::Ref<engine::Text> tagTitle;
    engine::Ref<engine::Text> addressTitle;
    engine::Ref<engine::Text> postTitle;
    engine::Ref<engine::Text> timeText;
    engine::Ref<UIButtonChoose> back;
    engine::Ref<UIButtonChoose> refresh;
    engine::Ref<UIButtonChoose> close;
    engine::Ref<engine::Transform> refreshIcon; // turns during the loading animation
    engine::Ref<engine::Slider> loadingBar;
    engine::Ref<engine::RectTransform> contentview;
    engine::Ref<engine::RectTransform> bbsdetialItemRoot;
    std::string bbsdetialItem; // the post's item template (UIPrefabs/Items/...)
    std::shared_ptr<data::BBSList> currentListItem;
    std::shared_ptr<BBSPosts> currentbbsFormData;
    std::shared_ptr<BBSHistory> currentbbsHistory;
    float height = kStartHeight;
    int count = 1;
    std::shared_ptr<data::BBSFormData> currentSelectForm;
    engine::Ref<engine::Scrollbar> vscorll;
    std::unique_ptr<engine::DirectionFilter> filteredDirection;
    bool controllerAttached = false;
    std::string siteAddress;                               // the forum's own address, before each thread's URL
    engine::Ref<engine::SceneObject> replyBox;             // holds the reply buttons
    std::vector<engine::Ref<UIButtonChoose>> replyButtons; // one per option, in option order

    void Init() override;
    void BackbbsList();
    void ShowDetial(std::shared_ptr<data::BBSList> bbslistItem, std::shared_ptr<BBSHistory> history);
    void Clear();
    void LoadDetial(BBSHistory& history);
    void OpenChat();
    void Reply(int num);

    // The label the tab shows once no loading animation covers it.
    const std::string& tagText() const { return m_tagText; }
    void tagText(std::string value);
    int floorCount() const { return count - 1; }

    void ReadFields(const engine::TemplateFields& fields) override;

protected:
    void Update() override;

private:
    void AddFloor(const data::BBSFormData& post);
    void SizeContent();
    void StartThreadChat(BBSHistory& history);
    void ShowReplies();
    bool OfferThroughChoices(const data::BBSFormData& point);

    std::string m_tagText;
    float m_replyTop = 0; // the reply box's place above the first floor, from the template
};

} // namespace game
