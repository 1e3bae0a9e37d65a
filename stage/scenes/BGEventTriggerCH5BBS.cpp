/*
 * Feeds posts from a table into a fixed set of rows. Awake indexes the records by id, Start fills
 * the first rows, and AddMessage merely raises the count of posts owed. Update works that count
 * off through AddItem whenever `state` is true; AddItem clears the flag and a timed callback sets
 * it again, which keeps the posts apart. `num` is the id of the last post tried and `index` the
 * number still owed.
 */
#include "stage/scenes/BGEventTriggerCH5BBS.h"

#include "engine/assets/TemplateFields.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "framework/data/DataManager.h"
#include "proto/DataRecords.pb.h"
#include "stage/scenes/CH5BBSItem.h"

namespace game {

namespace {
// Has to agree with the initial value of `num`: AddItem raises `num` first, so the first requested
// post is 17.
constexpr int kFirstShown = 16;
constexpr int kPerMessage = 11;
constexpr float kRowWidth = 1862.74f;
constexpr float kRowHeight = 75.0f;
constexpr float kGrowSeconds = 0.2f;
} // namespace

BGEventTriggerCH5BBS::BGEventTriggerCH5BBS() {
    RegisterMethod("AddMessage", [this] { index += kPerMessage; });
}

void BGEventTriggerCH5BBS::ReadFields(const engine::TemplateFields& f) {
    BackGroundEvent::ReadFields(f);
    f.BindList("items", items);
}

// A record that repeats an id replaces the earlier one.
void BGEventTriggerCH5BBS::Awake() {
    itemsContent.clear();
    if (std::shared_ptr<DataTable<data::CH5BBSItemsList>> table = DataManager<data::CH5BBSItemsList>::GetDictionary())
        for (const std::shared_ptr<data::CH5BBSItemsList>& record :
             DataManager<data::CH5BBSItemsList>::GetDataList(*table))
            if (record) itemsContent[record->id()] = record;
}

void BGEventTriggerCH5BBS::Start() {
    // Goes upward because each post lands on top of the one before; an id without a record is left
    // out.
    for (int id = 1; id <= kFirstShown; ++id)
        if (auto found = itemsContent.find(id); found != itemsContent.end())
            InitItem(found->second->content(), found->second->name());
}

void BGEventTriggerCH5BBS::Update() {
    if (index > 0 && state) AddItem();
}

// Keeps `items` in the order of the rows on screen, front at the top. The last entry moves to the
// front and its object becomes the first sibling; doing one without the other would make the next
// call take a row from the middle.
CH5BBSItem* BGEventTriggerCH5BBS::Recycle(const std::string& content, const std::string& name) {
    if (items.empty()) return nullptr;
    const engine::Ref<CH5BBSItem> last = items.back();
    items.pop_back();
    items.insert(items.begin(), last);
    CH5BBSItem* row = last.Get();
    if (!row) return nullptr;
    row->Inite(content, name);
    row->owner().SetAsFirstSibling();
    return row;
}

void BGEventTriggerCH5BBS::InitItem(const std::string& content, const std::string& name) {
    Recycle(content, name);
}

// Prepares a row for growing: with height and vertical scale at 0 it takes no room until AddItem's
// tweens open it.
CH5BBSItem* BGEventTriggerCH5BBS::GetItem(const std::string& content, const std::string& name) {
    CH5BBSItem* row = Recycle(content, name);
    engine::RectTransform* rect = row ? row->rect() : nullptr;
    if (!rect) return row;
    rect->sizeDelta({kRowWidth, 0});
    rect->localScale({1, 0, 1});
    return row;
}

void BGEventTriggerCH5BBS::AddItem() {
    state = false;
    num += 1;
    // Past the number of records `state` stays false, and Update never gets here again. With 20
    // records, posts 17 to 20 appear; the next try has num 21, fails this test and ends the feed.
    if (static_cast<int>(itemsContent.size()) >= num) {
        const auto found = itemsContent.find(num);
        CH5BBSItem* row =
            found != itemsContent.end() ? GetItem(found->second->content(), found->second->name()) : nullptr;
        engine::RectTransform* rect = row ? row->rect() : nullptr;
        if (!rect) {
            // A post missing from the table (or a feed without rows) is passed over.
            state = true;
        } else {
            // The lower bound equals kGrowSeconds, so a row has its 0.2 s to open before the next
            // one is due.
            const float pause = std::uniform_real_distribution<float>(0.2f, 2.0f)(m_random);
            engine::Sequence& sequence = engine::Tweens::NewSequence();
            sequence.SetTarget(*rect);
            sequence.Append(engine::Tweens::SizeDelta(*rect, {kRowWidth, kRowHeight}, kGrowSeconds));
            sequence.Join(engine::Tweens::Scale(*rect, engine::Vec3{1, 1, 1}, kGrowSeconds));
            const engine::Ref<BGEventTriggerCH5BBS> self(this);
            // The time counts from the start of the sequence, not from the end of the growth: a
            // pause of 0.5 s leaves 0.3 s of rest after the row is open.
            sequence.InsertCallback(pause, [self] {
                if (BGEventTriggerCH5BBS* feed = self.Get()) feed->state = true;
            });
        }
    }
    // A request is used up even when its post was missing.
    index -= 1;
}

} // namespace game
