#pragma once
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "framework/modules/ModuleManagerBase.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"

namespace game {

enum class PopupType : int32_t { phone = 0, chat = 1, notebook = 2, calendar = 3, bookshelf = 4, bbs = 5, relationship = 6 };

// The badges of the hub's apps by kind, and the last saved count of each kind.
// FIXME: least form: badges are plain screens until the badge classes exist; SetPopupValue records the
// count and shows or hides them.
class PopupManager : public ModuleManagerBase<PopupManager> {
public:
    static constexpr int kMaxCount = 999999;
    using Counts = engine::OrderedMap<PopupType, int>;

    engine::OrderedMap<PopupType, std::vector<engine::Ref<UIBase>>> dicPopups;

    void Init(ModuleType type) override {
        ModuleBase::Init(type);
        dicPopups.Clear();
        OpenModule();
    }
    void RegisterPopup(PopupType type, UIBase* popup) {
        if (!popup) return;
        dicPopups[type].emplace_back(popup);
    }
    void SetPopupValue(PopupType type, bool show, int count, bool save) {
        count = std::clamp(count, 0, kMaxCount);
        if (const auto* popups = dicPopups.Find(type))
            for (const engine::Ref<UIBase>& ref : *popups)
                if (UIBase* popup = ref.Get()) popup->owner().SetActive(show && count != 0);
        if (save) savePopupsdata()->SetValue(type, count);
    }

    // The saved counts (the save record shares this map); created empty on first read.
    std::shared_ptr<Counts> savePopupsdata() {
        if (!_savePopupsdata) _savePopupsdata = std::make_shared<Counts>();
        return _savePopupsdata;
    }
    void savePopupsdata(std::shared_ptr<Counts> value) {
        _savePopupsdata = value ? std::move(value) : std::make_shared<Counts>();
        for (const auto& [kind, count] : *_savePopupsdata) SetPopupValue(kind, count != 0, count, false);
    }

private:
    std::shared_ptr<Counts> _savePopupsdata;
};

} // namespace game
