#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/OrderedMap.h"
#include "framework/modules/ModuleManagerBase.h"

namespace game {

namespace data {
class CalendarsEvents;
}

class UIPopup;

enum class PopupType : int32_t {
    phone = 0,
    chat = 1,
    notebook = 2,
    calendar = 3,
    bookshelf = 4,
    bbs = 5,
    relationship = 6
};

// The new-item badges of the hub's apps, by kind, and the last saved count of each kind.
// - SetPopupValue sets every badge of a kind at once: the count clamped to 0 … kMaxCount, shown when
//   asked and the count is not 0, hidden otherwise; with save, the clamped count is remembered.
// - The saved counts are a map the save record shares. Writing it (on load) redraws every kind it
//   holds, in its order, without storing again.
// - A kind without a registered badge only has its count remembered (logged).
class PopupManager : public ModuleManagerBase<PopupManager> {
public:
    static constexpr int kMaxCount = 999999;
    using Counts = engine::OrderedMap<PopupType, int>;

    engine::OrderedMap<PopupType, std::vector<engine::Ref<UIPopup>>> dicPopups;

    void Init(ModuleType type) override;
    // Appends a badge to its kind, runs its Init and hides it.
    void RegisterPopup(PopupType type, UIPopup* popup);
    void SetPopupValue(PopupType type, bool show, int count, bool save);
    // Hands the calendar event to every chat badge.
    void SetChatPopup(const data::CalendarsEvents& calendarevent);

    // The saved counts; created empty on first read.
    std::shared_ptr<Counts> savePopupsdata();
    void savePopupsdata(std::shared_ptr<Counts> value);

private:
    std::shared_ptr<Counts> _savePopupsdata;
};

} // namespace game
