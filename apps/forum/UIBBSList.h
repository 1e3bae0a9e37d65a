#pragma once
#include <memory>
#include <string>
#include <vector>

#include "apps/forum/BBSHistory.h"
#include "engine/core/Math.h"
#include "framework/data/ProtoManager.h"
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
class CanvasGroup;
} // namespace engine

namespace game {

class ButtonsManagerBBSList;

// The forum's list of the day's threads, drawn as a page of an old web browser.
// - LoadBBSListItem first gives the reply threads of the list being replaced their default reply: a
//   thread seen at its stage count keeps its history; one seen at another count gets choice 0 and is
//   unread again; one never opened gets the history [0] (and the badge when popupBBsItemIDs names it).
//   None of this happens for the first list or when the same list is loaded again.
// - Then it builds one row per record in table order; a row is new unless its thread was read at this
//   stage count or later. The forum badge shows the number of new rows (hidden at 0).
// - The rows' parent and the scrolled content are sized from their template sizes each load, so the
//   list does not drift from day to day.
// - A list name that is unsafe or names no readable table logs one line and shows an empty list.
class UIBBSList : public UIBase {
public:
    static constexpr float kRowHeight = 90;

    engine::Ref<engine::Text> tagTitle;
    engine::Ref<engine::Text> addressTitle;
    engine::Ref<engine::SceneObject> bbslist;
    engine::Ref<UIButtonChoose> back;
    engine::Ref<UIButtonChoose> refresh;
    engine::Ref<UIButtonChoose> close;
    engine::Ref<engine::Transform> refreshIcon; // turns during the loading animation
    engine::Ref<engine::Slider> loadingBar;
    engine::Ref<engine::RectTransform> bbslistRoot;
    engine::Ref<engine::RectTransform> contentview;
    std::string bbslistItem; // the row's item template (UIPrefabs/Items/...)
    std::shared_ptr<DataTable<data::BBSList>> bbslistDic;
    engine::Ref<engine::Scrollbar> vscorll;
    engine::Ref<ButtonsManagerBBSList> btnsMgrbbslist;
    std::vector<int> popupBBsItemIDs;
    engine::Ref<engine::RectTransform> virMouse;
    engine::Ref<engine::CanvasGroup> teach;
    engine::Ref<engine::SceneObject> xboxteach;
    engine::Ref<engine::SceneObject> ds4teach;

    void Init() override;
    void LoadBBSListItem(const std::string& dataName, BBSHistoryTable& bbshistoryDic);
    void Setpopup(int id);
    void Clear();

    // The name of the list shown, "" before the first. A restored game sets it from its save, so the
    // next list knows which one it replaces.
    const std::string& listName() const { return m_listName; }
    void listName(std::string value) { m_listName = std::move(value); }
    // The label the tab shows once no loading animation covers it.
    const std::string& tagText() const { return m_tagText; }
    void tagText(std::string value);
    int rowCount() const;

    void ReadFields(const engine::TemplateFields& fields) override;
    void OnTemplateReady() override;

private:
    void DefaultReplies(const DataTable<data::BBSList>& previous, BBSHistoryTable& bbshistoryDic);
    void Layout(size_t rows);

    std::string m_listName;
    std::string m_tagText;
    engine::Vec2 m_rootSize, m_rootPosition, m_contentSize;
};

} // namespace game
