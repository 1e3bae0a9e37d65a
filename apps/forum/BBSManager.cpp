#include "apps/forum/BBSManager.h"

#include "framework/modules/ModuleScreens.h"

namespace game {

void BBSManager::Init(ModuleType type) {
    ModuleBase::Init(type);
    uiviewerBase = Ref<UIViewer>(RegisterUIViewer(40, "BBS", 1, true));
    uibbsList = AddScreen<UIBBSList>(uiviewerBase.Get(), "BBS/UIBBSList", 1);
    uibbsDetial = AddScreen<UIBBSDetial>(uiviewerBase.Get(), "BBS/UIBBSDetial", 2);
    if (UIBBSList* list = uibbsList.Get()) list->cursorType = InputCursorType::BBS;
    if (UIBBSDetial* detail = uibbsDetial.Get()) detail->cursorType = InputCursorType::BBS;
    CloseScreen(uibbsList);
    CloseScreen(uibbsDetial);
}

void BBSManager::OpenModule() {
    ModuleBase::OpenModule();
    OpenScreen(uibbsList);
}

void BBSManager::CloseModule() {
    ModuleBase::CloseModule();
    if (closeAction) return; // whoever hung the action takes over the rest of the closing
    CloseScreen(uibbsList);
    CloseScreen(uibbsDetial);
}

} // namespace game
