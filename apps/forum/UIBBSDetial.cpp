/*
 * Shows one forum thread as a stack of floors and records the replies picked on it. ShowDetial is
 * the way in: it resets the page state, loads the posts, may start the thread's chat, and lets
 * LoadDetial turn the history's choices into floors. Both LoadDetial and Reply add floors first,
 * then call SizeContent and ShowReplies, because those two read the height the floors have left.
 * height, count and currentSelectForm carry the state between these steps; height starts at -25
 * and falls as the page grows downward.
 */
#include "apps/forum/UIBBSDetial.h"

#include <algorithm>
#include <map>

#include "apps/forum/BBSManager.h"
#include "apps/forum/UIBBSDetialItem.h"
#include "engine/app/Time.h"
#include "engine/assets/Paths.h"
#include "engine/assets/TemplateFields.h"
#include "engine/core/Log.h"
#include "engine/input/Controllers.h"
#include "engine/input/Cursor.h"
#include "engine/routine/Routine.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "framework/data/DataManager.h"
#include "framework/modules/ModuleScreens.h"
#include "stage/chat/ChatManager.h"
#include "stage/chat/UIChat.h"
#include "stage/presenter/UIChatExpression.h"
#include "story/choice/ChoiseManager.h"
#include "story/script/CallManager.h"

namespace game {
namespace {

// Tests for every module state other than Shutdown, not for a chat box being visible on the
// screen.
bool ChatRunning() {
    return ChatManager::HasInstance() && ChatManager::Instance().moduleState() != ModuleState::Shutdown;
}

// The view is looked up again after the wait, since the manager or the page may be gone by then.
engine::Routine IE_OpenChat(float delay) {
    co_await engine::WaitSeconds(delay);
    if (BBSManager::HasInstance())
        if (UIBBSDetial* view = BBSManager::Instance().uibbsdetial.Get()) view->OpenChat();
}

} // namespace

void UIBBSDetial::Init() {
    UIBase::Init();
    if (UIButtonChoose* b = back.Get()) b->action = [this] { BackbbsList(); };
    if (UIButtonChoose* b = refresh.Get()) b->action = [] { BBSManager::Instance().RefreshAnim(); };
    if (UIButtonChoose* b = close.Get()) b->action = [] { BBSManager::Instance().CloseModule(); };
    for (size_t i = 0; i < replyButtons.size(); ++i)
        if (UIButtonChoose* b = replyButtons[i].Get()) b->action = [this, i] { Reply(static_cast<int>(i)); };
    // The template's y is read once, before ShowReplies ever moves the box; a later reading would
    // already contain a page height.
    if (engine::SceneObject* box = replyBox.Get()) {
        if (const auto* r = box->GetComponent<engine::RectTransform>()) m_replyTop = r->anchoredPosition().y;
        box->SetActive(false);
    }
}

void UIBBSDetial::tagText(std::string value) {
    m_tagText = std::move(value);
    const bool loading = BBSManager::HasInstance() && BBSManager::Instance().refreshState;
    if (engine::Text* t = tagTitle.Get(); t && !loading) t->text(m_tagText);
}

void UIBBSDetial::BackbbsList() {
    if (ChatRunning()) return;
    BBSManager::Instance().OpenModule();
}

// A null row or history leaves the page as it was. Clear removes only the floor objects, so
// height, count and the pending reply point are reset here too; LoadDetial continues from whatever
// values they hold.
void UIBBSDetial::ShowDetial(std::shared_ptr<data::BBSList> bbslistItem, std::shared_ptr<BBSHistory> history) {
    if (!bbslistItem || !history) return;
    filteredDirection = std::make_unique<engine::DirectionFilter>(0.5f);
    if (!engine::Cursor::visible()) engine::Cursor::visible(true);
    CloseScreen(BBSManager::Instance().uibbs);
    Clear();
    if (engine::Scrollbar* bar = vscorll.Get()) bar->value(0);
    currentSelectForm.reset();
    height = kStartHeight;
    count = 1;
    OpenUIBase();
    // StartThreadChat and LoadDetial both read currentListItem, so it is set before either is
    // called.
    currentListItem = bbslistItem;
    const std::string& table = bbslistItem->bbsdataname();
    currentbbsFormData = BBSThread::Posts(table, "thread " + std::to_string(bbslistItem->id()));
    // The count rises only when the posts were loaded. With showedCounts 0 and showstage 1 it
    // becomes 1 and the chat starts; at the next opening 1 < 1 fails, so the chat does not start
    // again. A thread first opened at stage 2 gets count 2 and no chat.
    if (currentbbsFormData && history->showedCounts < bbslistItem->showstage()) {
        history->showedCounts = bbslistItem->showstage();
        if (!bbslistItem->chatdataname().empty() && bbslistItem->showstage() == 1) StartThreadChat(*history);
    }
    LoadDetial(*history);
    // The page opens at its first floor, as a browser opens a page at its top, whatever the last
    // thread left the bar at.
    if (engine::Scrollbar* bar = vscorll.Get()) bar->value(1);
    currentbbsHistory = history;
    if (engine::Text* t = timeText.Get()) t->text(bbslistItem->posttime());
    const std::shared_ptr<data::BBSURL> url = DataManager<data::BBSURL>::GetData(bbslistItem->id());
    if (engine::Text* t = addressTitle.Get()) t->text(siteAddress + (url ? url->url() : std::string()));
}

// Starts the chat but holds it paused with its box hidden, so the page comes up first; IE_OpenChat
// releases it through OpenChat after 0.5 s.
void UIBBSDetial::StartThreadChat(BBSHistory& history) {
    const std::string& chat = currentListItem->chatdataname();
    if (!engine::Paths::SafeName(chat)) {
        engine::Log::Warning("UIBBSDetial: '" + chat + "' is not a chat table name; the thread's chat is skipped");
        return;
    }
    // The callback may run after this call has returned, so it holds a weak pointer from the
    // manager's table instead of the reference passed in. If the record is gone by then, it writes
    // nothing.
    const std::weak_ptr<BBSHistory> target = BBSManager::Instance().bbshistoryDic.GetValue(history.id);
    CallManager::Instance().CallChat(
        ChatType::BBS, chat, history.lastChatCount,
        [target] {
            std::shared_ptr<BBSHistory> h = target.lock();
            if (h && ChatManager::HasInstance())
                h->lastChatCount = ChatManager::Instance().chatSaveData->currentChatNum;
        },
        true);
    ChatManager& chats = ChatManager::Instance();
    if (UIChatExpression* stage = chats.uichatExpression.Get()) stage->ChatBGHide(true);
    chats.PauseChat(true, true);
    if (UIChat* box = chats.uichat.Get()) box->ShowChatBox(false);
    engine::Routines::Start(owner(), IE_OpenChat(kOpenChatDelay), true);
}

void UIBBSDetial::OpenChat() {
    if (!ChatManager::HasInstance()) return;
    ChatManager& chats = ChatManager::Instance();
    chats.PauseChat(false, false);
    if (UIChat* box = chats.uichat.Get()) box->ShowChatBox(true);
}

void UIBBSDetial::Clear() {
    engine::RectTransform* root = bbsdetialItemRoot.Get();
    if (!root) return;
    engine::SceneObject& parent = root->owner();
    // Each child is hidden before Destroy so that old floors do not show beside the new ones until
    // they are destroyed. Counting down keeps the remaining indices valid if a child leaves its
    // parent.
    for (size_t i = parent.childCount(); i-- > 0;)
        if (engine::SceneObject* child = parent.GetChild(i)) {
            child->SetActive(false);
            child->Destroy();
        }
}

void UIBBSDetial::LoadDetial(BBSHistory& history) {
    if (currentbbsFormData && currentListItem) {
        const BBSThread::Walk walk = BBSThread::WalkSegments(*currentListItem, *currentbbsFormData, history.choises);
        for (const std::shared_ptr<data::BBSFormData>& post : walk.posts)
            AddFloor(*post);
        currentSelectForm = walk.pending;
    }
    SizeContent();
    ShowReplies();
}

// InitData lowers height through its reference, and count rises only after a floor is built, so a
// failed template leaves no gap in the numbers or the layout.
void UIBBSDetial::AddFloor(const data::BBSFormData& post) {
    engine::SceneObject* obj = AddItem(bbsdetialItem, bbsdetialItemRoot.Get(), -1);
    UIBBSDetialItem* floorItem = obj ? obj->GetComponent<UIBBSDetialItem>() : nullptr;
    if (!floorItem) {
        if (obj) obj->Destroy();
        engine::Log::Error("UIBBSDetial: the post template '" + bbsdetialItem + "' has no UIBBSDetialItem");
        return;
    }
    floorItem->InitData(post, count, height);
    ++count;
}

// height is negative, so subtracting it makes the sizes grow. After one floor of 400 it is -25 -
// 400 = -425: the root becomes 25 + 425 = 450 high and the content 130 + 425 + 1000 = 1555.
void UIBBSDetial::SizeContent() {
    if (engine::RectTransform* root = bbsdetialItemRoot.Get()) root->sizeDelta({kPostWidth, 25 - height});
    if (engine::RectTransform* content = contentview.Get()) content->sizeDelta({0, 130 - height + kContentMargin});
}

bool UIBBSDetial::OfferThroughChoices(const data::BBSFormData& point) {
    if (!ChoiseManager::HasInstance() || !ChoiseManager::Instance().uiBBSChoise) return false;
    // The forum's choice screen keeps its first row hidden: it takes an empty line, and row k + 1 is
    // option k.
    std::map<int, std::shared_ptr<data::ChatBase>> lines;
    std::vector<int> rows;
    lines.emplace(0, std::make_shared<data::ChatBase>());
    rows.push_back(0);
    for (int k = 0; k < point.selectids_size(); ++k) {
        auto line = std::make_shared<data::ChatBase>();
        line->set_id(k + 1);
        line->set_chattype("Normal");
        const std::shared_ptr<data::BBSFormData> option = currentbbsFormData->GetValue(point.selectids(k));
        // A missing option post still takes its row, with empty text, so later rows keep their
        // option numbers. With selectids {12, 15}, row 1 shows post 12 and row 2 shows post 15.
        line->set_content(option ? option->content() : std::string());
        lines.emplace(k + 1, std::move(line));
        rows.push_back(k + 1);
    }
    ChoiseManager::Instance().GetChoise(ChoiseType::BBS, lines, rows, {}, kChoiceLayer);
    return true;
}

void UIBBSDetial::ShowReplies() {
    engine::SceneObject* box = replyBox.Get();
    const data::BBSFormData* point = currentSelectForm.get();
    const bool offer = point && point->selectids_size() >= 1 && currentbbsFormData;
    if (offer && OfferThroughChoices(*point)) {
        if (box) box->SetActive(false);
        return;
    }
    if (box) box->SetActive(offer);
    if (!offer) return;
    // Adding the negative height moves the box down below the last floor: a template y of 100 and
    // a height of -425 give -325.
    if (auto* r = box ? box->GetComponent<engine::RectTransform>() : nullptr)
        r->anchoredPosition({r->anchoredPosition().x, m_replyTop + height});
    if (static_cast<size_t>(point->selectids_size()) > replyButtons.size())
        engine::Log::Warning("UIBBSDetial: post " + std::to_string(point->id()) + " offers " +
                             std::to_string(point->selectids_size()) + " replies; the page shows " +
                             std::to_string(replyButtons.size()));
    for (size_t i = 0; i < replyButtons.size(); ++i) {
        UIButtonChoose* button = replyButtons[i].Get();
        if (!button) continue;
        const bool shown = static_cast<int>(i) < point->selectids_size();
        button->owner().SetActive(shown);
        if (!shown) continue;
        const std::shared_ptr<data::BBSFormData> option =
            currentbbsFormData->GetValue(point->selectids(static_cast<int>(i)));
        if (engine::Text* label = button->buttonContent.Get()) label->text(option ? option->content() : std::string());
    }
}

// Extends the page by one floor without rebuilding it. The checks all come before push_back, so a
// bad number or a missing option post leaves both the history and the page unchanged.
void UIBBSDetial::Reply(int num) {
    data::BBSFormData* point = currentSelectForm.get();
    if (!point || !currentbbsHistory || !currentbbsFormData) return;
    if (num < 0 || num >= point->selectids_size()) {
        engine::Log::Warning("UIBBSDetial: post " + std::to_string(point->id()) + " has no reply " +
                             std::to_string(num) + "; nothing recorded");
        return;
    }
    const std::shared_ptr<data::BBSFormData> option = currentbbsFormData->GetValue(point->selectids(num));
    if (!option) {
        engine::Log::Warning("UIBBSDetial: reply " + std::to_string(num) + " of post " + std::to_string(point->id()) +
                             " names post " + std::to_string(point->selectids(num)) + ", which is missing");
        return;
    }
    engine::Log::Info("UIBBSDetial: reply " + std::to_string(num));
    currentbbsHistory->choises.push_back(num);
    // The picked option's entry becomes the chat position: with entries {20, 35}, reply 1 sets
    // lastChatCount to 35. A list of exactly one entry, or an index past the end, leaves
    // lastChatCount alone.
    if (point->nextstagechatids_size() != 1 && num < point->nextstagechatids_size())
        currentbbsHistory->lastChatCount = point->nextstagechatids(num);
    AddFloor(*option);
    // point is a raw pointer into this object and must not be used after the reset. With the point
    // gone, ShowReplies hides the box and a second Reply returns at its first check.
    currentSelectForm.reset();
    SizeContent();
    ShowReplies();
}

void UIBBSDetial::Update() {
    const engine::ControllerDevice& device = engine::Controllers::activeDevice();
    controllerAttached = device.attached();
    if (!controllerAttached || !filteredDirection || ChatRunning()) return;
    const float dt = engine::Time::deltaTime();
    filteredDirection->Update(device.direction(), dt);
    engine::Scrollbar* bar = vscorll.Get();
    if (!bar) return;
    const engine::Direction d = filteredDirection->direction();
    // Value 1 is the top of the page, so up adds and down subtracts. With a bar size of 0.25, a
    // frame of 0.02 s and a stick strength of 1, the step is 0.25 * 0.02 * 1.8 = 0.009.
    if (engine::Points(d, engine::Direction::Up))
        bar->value(std::clamp(bar->value() + bar->size() * dt * kStickScroll * filteredDirection->up(), 0.0f, 1.0f));
    if (engine::Points(d, engine::Direction::Down))
        bar->value(std::clamp(bar->value() - bar->size() * dt * kStickScroll * filteredDirection->down(), 0.0f, 1.0f));
}

void UIBBSDetial::ReadFields(const engine::TemplateFields& f) {
    UIBase::ReadFields(f);
    f.Bind("tagTitle", tagTitle);
    f.Bind("addressTitle", addressTitle);
    f.Bind("postTitle", postTitle);
    f.Bind("timeText", timeText);
    f.Bind("back", back);
    f.Bind("refresh", refresh);
    f.Bind("close", close);
    f.Bind("refreshIcon", refreshIcon);
    f.Bind("loadingBar", loadingBar);
    f.Bind("contentview", contentview);
    f.Bind("bbsdetialItemRoot", bbsdetialItemRoot);
    bbsdetialItem = f.String("bbsdetialItem", "BBSDetialItem");
    f.Bind("vscorll", vscorll);
    siteAddress = f.String("siteAddress");
    f.Bind("replyBox", replyBox);
    f.BindList("replyButtons", replyButtons);
}

} // namespace game
