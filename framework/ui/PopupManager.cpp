/*
 * Keeps the badges of each kind and passes counts on to them. RegisterPopup fills the lists,
 * SetPopupValue redraws a kind and can store its count, and writing the saved counts sends every
 * entry back through SetPopupValue.
 */
#include "framework/ui/PopupManager.h"

#include <algorithm>
#include <memory>
#include <string>

#include "apps/hub/UIChatPopup.h"
#include "engine/core/Log.h"
#include "framework/ui/UIPopup.h"

namespace game {

void PopupManager::Init(ModuleType type) {
    ModuleBase::Init(type);
    dicPopups.Clear();
    OpenModule();
}

void PopupManager::RegisterPopup(PopupType type, UIPopup* popup) {
    if (!popup) {
        engine::Log::Warning("PopupManager: no badge to register for kind " + std::to_string(static_cast<int>(type)));
        return;
    }
    // The badge's Init runs before its first Show, and the list of a new kind is created here.
    dicPopups[type].emplace_back(popup);
    popup->Init();
    popup->Show(false, 0);
}

void PopupManager::SetPopupValue(PopupType type, bool show, int count, bool save) {
    // Clamping comes first, so the badges and the saved map get the same number; −4 becomes 0 and
    // hides the badge.
    count = std::clamp(count, 0, kMaxCount);
    if (const std::vector<engine::Ref<UIPopup>>* popups = dicPopups.Find(type)) {
        // A snapshot: a badge's Show may reach code that registers another.
        const std::vector<engine::Ref<UIPopup>> badges = *popups;
        for (const engine::Ref<UIPopup>& ref : badges)
            if (UIPopup* popup = ref.Get()) popup->Show(show && count != 0, count);
    } else {
        engine::Log::Warning("PopupManager: no badge of kind " + std::to_string(static_cast<int>(type)) +
                             "; only its count is kept");
    }
    // Outside the branch above, so a kind without badges is stored too.
    if (save) savePopupsdata()->SetValue(type, count);
}

void PopupManager::SetChatPopup(const data::CalendarsEvents& calendarevent) {
    const std::vector<engine::Ref<UIPopup>>* badges = dicPopups.Find(PopupType::chat);
    if (!badges) return;
    // One copy is shared by all chat badges, so it does not depend on the caller's object staying
    // alive.
    const auto event = std::make_shared<data::CalendarsEvents>(calendarevent);
    for (const engine::Ref<UIPopup>& ref : *badges)
        if (auto* badge = dynamic_cast<UIChatPopup*>(ref.Get())) badge->InitCurrentChat(event);
}

std::shared_ptr<PopupManager::Counts> PopupManager::savePopupsdata() {
    if (!_savePopupsdata) _savePopupsdata = std::make_shared<Counts>();
    return _savePopupsdata;
}

void PopupManager::savePopupsdata(std::shared_ptr<Counts> value) {
    // A null value becomes an empty map, so _savePopupsdata is never null after this.
    _savePopupsdata = value ? std::move(value) : std::make_shared<Counts>();
    const Counts counts = *_savePopupsdata; // a copy: the map is shared with the save record
    for (const auto& [kind, count] : counts)
        SetPopupValue(kind, count != 0, count, false);
}

} // namespace game
