/*
 * Builds the hub's screen, opens and closes it together with its module, and switches it between
 * floors. Init has to run first, since it fills uiBackGround, which the other methods go through.
 * A floor change sets the picture, then the two floor objects, then the pad ring; upstairs it also
 * prepares the television and asks the forum for the day's list.
 */
#include "apps/hub/BackGroundManager.h"

#include "apps/forum/BBSManager.h"
#include "engine/scene/SceneObject.h"
#include "framework/modules/ModuleScreens.h"
#include "story/calendar/CalendarManager.h"

namespace game {
namespace {

void Show(const engine::Ref<engine::SceneObject>& ref, bool shown) {
    if (engine::SceneObject* object = ref.Get()) object->SetActive(shown);
}

} // namespace

void BackGroundManager::Init(ModuleType type) {
    ModuleBase::Init(type);
    uiviewerBase = Ref<UIViewer>(RegisterUIViewer(-10, "BackGround", 2, true));
    uiBackGround = AddScreen<UIBackGround>(uiviewerBase.Get(), "BackGround/UIBackGround", 1);
    CloseModule();
}

void BackGroundManager::OpenModule() {
    ModuleBase::OpenModule();
    OpenScreen(uiBackGround);
}

void BackGroundManager::CloseModule() {
    ModuleBase::CloseModule();
    CloseScreen(uiBackGround);
}

// Does not write currentFloor, so a caller that wants the code remembered stores it itself.
void BackGroundManager::LoadFloorPopup(int num) {
    UIBackGround* hub = uiBackGround.Get();
    if (!hub || num < 1 || num > 3) return; // only floors 1 to 3 have a layout
    if (num == 3) {
        hub->SetBackGround(LobbyBackGround::SecoundFloor);
        Show(hub->floor2, true);
        Show(hub->floor1, false);
        // The ring comes after the floor objects are switched, because canSelect reads the active
        // state of a button and its parent.
        if (ButtonsManagerLobbySecond* pad = hub->floor2buttonsmgr.Get()) pad->InitButtons();
        if (UITVPopup* tv = hub->floor2tvPopup.Get()) tv->OpenTV();
        LoadForumList();
        return;
    }
    hub->SetBackGround(num == 1 ? LobbyBackGround::FirstFloor_Noon : LobbyBackGround::FirstFloor_Dawn);
    Show(hub->floor1, true);
    Show(hub->floor2, false);
    if (ButtonsManagerLobbyFirst* pad = hub->floor1buttonsmgr.Get()) pad->InitButtons();
}

void BackGroundManager::LoadForumList() {
    // Either manager may not exist yet, so both are checked before Instance() is used.
    if (!CalendarManager::HasInstance() || !BBSManager::HasInstance()) return;
    const std::shared_ptr<data::Calendars>& day = CalendarManager::Instance().currentCalendar;
    if (day && !day->bbsdataname().empty()) BBSManager::Instance().LoadBBSList(day->bbsdataname());
}

void BackGroundManager::HideBtn(int state, const std::string& btnName) {
    UIBackGround* hub = uiBackGround.Get();
    if (!hub) return;
    engine::SceneObject* button = nullptr;
    int child = 0;
    if (btnName == "1Phone") {
        button = hub->floor1phonePopup.Get();
    } else if (btnName == "1Chat") {
        // The chat popup is a component, so its part is looked up under the object that owns it.
        button = hub->floor1chatPopup ? &hub->floor1chatPopup->owner() : nullptr;
        child = 2;
    }
    engine::SceneObject* part = button ? button->GetChild(child) : nullptr;
    if (part) part->SetActive(state != 1);
}

} // namespace game
