#pragma once
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/OrderedMap.h"
#include "framework/data/ProtoManager.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"
#include "investigation/notebook/NoteBookRecords.h"

namespace engine {
class RectTransform;
class Text;
class Transform;
} // namespace engine

namespace game {

class UIButtonChoose;
class UINoteBookClueItem;

// The notebook's clue list: one root per chapter, each holding the tokens of that chapter's unlocked
// clues in unlock order, shown kPageSize at a time.
// - A token's page is its position among all children of its root (hidden ones too) / kPageSize + 1.
// - ShowPage stores the page asked for (at least 1), even past the end, and shows the last page then.
// - A clue is unlocked once; tokens are never removed. A replaced clue keeps its token and place.
class UINoteBookClue : public UIBase {
public:
    static constexpr int kPageSize = 5;
    static constexpr int kChapterCount = 6;

    std::shared_ptr<DataTable<data::NoteClue>> clues;
    std::vector<engine::Ref<engine::Transform>> clueBox; // chapter n's root is clueBox[n - 1]
    engine::Ref<UIButtonChoose> upPage;
    engine::Ref<UIButtonChoose> nextPage;
    engine::Ref<engine::Text> pageText;
    engine::Ref<engine::RectTransform> DragItem; // the flying copy; its child 0 carries a text
    int currentChapter = 0;
    engine::OrderedMap<int, std::shared_ptr<NoteClueItem>> unlockClues;
    int lastPage = 1;

    void Init() override;
    void OpenUIBase() override;

    void AddClue(int id);
    void AddClue(const NoteClueData& data);
    void UpdateClue(int oldid, int updateid);
    // Returns the page shown.
    int ShowPage(int num);
    void ShowChapterClueRoot(int chapter);

    // The page that holds a list token, by the rule above; 1 when it is not in a root.
    int PageOf(const UINoteBookClueItem& token) const;
    // The token's 0-based position in its root; -1 when it is not in a root.
    int PositionOf(const UINoteBookClueItem& token) const;
    NoteClueItem* FindClue(int id) const;
    engine::Transform* ChapterRoot(int chapterIndex) const;

    void ReadFields(const engine::TemplateFields& fields) override;

private:
    // Makes the token of a clue under its chapter's root; nullptr (logged) when it cannot.
    std::shared_ptr<NoteClueItem> MakeClueItem(const NoteClueData& data);
};

} // namespace game
