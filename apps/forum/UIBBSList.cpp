/*
 * Builds the forum's thread list from a named table and keeps the reply histories in step when one
 * list replaces another. LoadBBSListItem drives it all: it settles the outgoing list through
 * DefaultReplies, clears the rows, builds new ones, then updates the badge, the layout and the
 * pad's buttons. The settling comes first because it changes the histories that decide which rows
 * are new. OnTemplateReady has to run before the first load, since Layout works from the sizes it
 * stores.
 */
#include "apps/forum/UIBBSList.h"

#include "apps/forum/BBSManager.h"
#include "apps/forum/BBSThread.h"
#include "apps/forum/ButtonsManagerBBSList.h"
#include "apps/forum/UIBBSItem.h"
#include "engine/assets/Paths.h"
#include "engine/assets/TemplateFields.h"
#include "engine/core/Log.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/data/CustomDataManager.h"
#include "framework/ui/PopupManager.h"

namespace game {
namespace {

// A day's list by name; nullptr (logged once) when the name is not a plain name or names no table.
std::shared_ptr<DataTable<data::BBSList>> ListTable(const std::string& name) {
    // An empty name is the normal state before the first list, so it returns without a log line.
    if (name.empty()) return nullptr;
    if (!engine::Paths::SafeName(name)) {
        engine::Log::Warning("UIBBSList: '" + name + "' is not a data table name; the list shows nothing");
        return nullptr;
    }
    return CustomDataManager<data::BBSList>::GetDataDictionary(name);
}

} // namespace

void UIBBSList::Init() {
    UIBase::Init();
    if (UIButtonChoose* b = refresh.Get()) b->action = [] { BBSManager::Instance().RefreshAnim(); };
    if (UIButtonChoose* b = close.Get()) b->action = [] { BBSManager::Instance().CloseModule(); };
}

void UIBBSList::tagText(std::string value) {
    m_tagText = std::move(value);
    const bool loading = BBSManager::HasInstance() && BBSManager::Instance().refreshState;
    if (engine::Text* t = tagTitle.Get(); t && !loading) t->text(m_tagText);
}

void UIBBSList::LoadBBSListItem(const std::string& dataName, BBSHistoryTable& bbshistoryDic) {
    // After a restore the rows of the saved list are not built yet, but its name is known.
    std::shared_ptr<DataTable<data::BBSList>> previous = bbslistDic;
    // If no list was ever shown, m_listName is empty, ListTable returns null and no default
    // replies are given. The shared pointer also keeps the old table alive while bbslistDic is
    // replaced below.
    if (!previous && m_listName != dataName) previous = ListTable(m_listName);
    if (previous && m_listName != dataName) DefaultReplies(*previous, bbshistoryDic);

    Clear();
    bbslistDic = ListTable(dataName);
    m_listName = dataName;
    int fresh = 0;
    size_t rows = 0;
    if (bbslistDic) {
        for (const auto& [id, record] : *bbslistDic) {
            if (!record) continue;
            engine::SceneObject* obj = AddItem(bbslistItem, bbslistRoot.Get(), -1);
            UIBBSItem* row = obj ? obj->GetComponent<UIBBSItem>() : nullptr;
            if (!row) {
                // All rows use the same template, so the loop ends here instead of logging the
                // same error for each record; rows already built are still counted and laid out.
                if (obj) obj->Destroy();
                engine::Log::Error("UIBBSList: the row template '" + bbslistItem + "' has no UIBBSItem; list stops");
                break;
            }
            row->InitData(record);
            const std::shared_ptr<BBSHistory> history = bbshistoryDic.GetValue(record->id());
            // A read thread turns new again when its stage moves on: showedCounts 1 against
            // showstage 2 gives true, even with isReaded set.
            const bool isnew = !history || !history->isReaded || history->showedCounts < record->showstage();
            row->SetNew(isnew);
            fresh += isnew ? 1 : 0;
            ++rows;
        }
    }
    PopupManager::Instance().SetPopupValue(PopupType::bbs, fresh >= 1, fresh, true);
    Layout(rows);
    if (ButtonsManagerBBSList* pad = btnsMgrbbslist.Get()) pad->LoadList(bbslistRoot.Get());
}

// Only rows with needreply 1 are touched. A history [1] with showedCounts 1 on a row at showstage
// 2 becomes [1, 0], unread, with showedCounts 2. The counts then match, so a second pass at the
// same stage adds no further 0. A thread already shown at this stage is skipped even if no reply
// was recorded.
void UIBBSList::DefaultReplies(const DataTable<data::BBSList>& previous, BBSHistoryTable& bbshistoryDic) {
    for (const auto& [id, row] : previous) {
        if (!row || row->needreply() != 1) continue;
        std::shared_ptr<BBSHistory> history = bbshistoryDic.GetValue(row->id());
        if (history && history->showedCounts == row->showstage()) continue;
        if (!history) {
            Setpopup(row->id());
            history = std::make_shared<BBSHistory>();
            history->id = row->id();
            bbshistoryDic.SetValue(row->id(), history);
        }
        history->choises.push_back(0);
        history->isReaded = false;
        history->showedCounts = row->showstage();
        // Runs after the default choice is added, so that the chat position is derived from the
        // full list of choices. Without a post table lastChatCount keeps its value.
        if (std::shared_ptr<BBSPosts> posts =
                BBSThread::Posts(row->bbsdataname(), "thread " + std::to_string(row->id())))
            BBSThread::DeriveLastChatCount(*history, *posts, row->bbsdataname());
    }
}

void UIBBSList::Setpopup(int id) {
    for (int shown : popupBBsItemIDs)
        if (shown == id) {
            PopupManager::Instance().SetPopupValue(PopupType::bbs, true, 1, true);
            return;
        }
}

void UIBBSList::Clear() {
    engine::RectTransform* root = bbslistRoot.Get();
    if (!root) return;
    engine::SceneObject& parent = root->owner();
    for (size_t i = parent.childCount(); i-- > 0;)
        if (engine::SceneObject* child = parent.GetChild(i)) {
            child->SetActive(false); // gone from the list at once; destroyed at the end of the frame
            child->Destroy();
        }
}

int UIBBSList::rowCount() const {
    const engine::RectTransform* root = bbslistRoot.Get();
    if (!root) return 0;
    int n = 0;
    // Rows removed by Clear can remain children until the frame ends, so those being destroyed are
    // not counted.
    for (size_t i = 0; i < root->owner().childCount(); ++i)
        if (const engine::SceneObject* child = root->owner().GetChild(i); child && !child->IsDestroying()) ++n;
    return n;
}

// Sizes start from the stored template values, not the current ones, so repeated loads do not add
// up. Three rows give grow 270: the root becomes 270 taller and moves down 135, which keeps its
// top edge in place if its pivot is in the middle.
void UIBBSList::Layout(size_t rows) {
    const float grow = kRowHeight * static_cast<float>(rows);
    if (engine::RectTransform* content = contentview.Get())
        content->sizeDelta({m_contentSize.x, m_contentSize.y + grow});
    if (engine::RectTransform* root = bbslistRoot.Get()) {
        root->sizeDelta({m_rootSize.x, m_rootSize.y + grow});
        root->anchoredPosition({m_rootPosition.x, m_rootPosition.y - grow * 0.5f});
    }
}

void UIBBSList::OnTemplateReady() {
    UIBase::OnTemplateReady();
    if (const engine::RectTransform* root = bbslistRoot.Get()) {
        m_rootSize = root->sizeDelta();
        m_rootPosition = root->anchoredPosition();
    }
    if (const engine::RectTransform* content = contentview.Get()) m_contentSize = content->sizeDelta();
    // The template's own label is the starting value, so tagText() has something to return before
    // a caller sets one.
    if (const engine::Text* t = tagTitle.Get()) m_tagText = t->text();
}

void UIBBSList::ReadFields(const engine::TemplateFields& f) {
    UIBase::ReadFields(f);
    f.Bind("tagTitle", tagTitle);
    f.Bind("addressTitle", addressTitle);
    f.Bind("bbslist", bbslist);
    f.Bind("back", back);
    f.Bind("refresh", refresh);
    f.Bind("close", close);
    f.Bind("refreshIcon", refreshIcon);
    f.Bind("loadingBar", loadingBar);
    f.Bind("bbslistRoot", bbslistRoot);
    f.Bind("contentview", contentview);
    bbslistItem = f.String("bbslistItem", "BBSListItem");
    f.Bind("vscorll", vscorll);
    f.Bind("btnsMgrbbslist", btnsMgrbbslist);
    // A template without this field gets the single id 4; one that has it uses its own list.
    popupBBsItemIDs = f.Has("popupBBsItemIDs") ? f.IntList("popupBBsItemIDs") : std::vector<int>{4};
    f.Bind("virMouse", virMouse);
    f.Bind("teach", teach);
    f.Bind("xboxteach", xboxteach);
    f.Bind("ds4teach", ds4teach);
}

} // namespace game
