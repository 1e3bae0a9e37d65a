#include "stage/dialog/DialogManager.h"

#include "framework/modules/ModuleScreens.h"
#include "framework/modules/MonoCenter.h"

namespace game {

void DialogManager::Init(ModuleType type) {
    ModuleBase::Init(type);
    RegisterViewers();
    CloseScreen(uiFileMask);
    OpenScreen(uimask);
    OpenScreen(uidialog);
    CloseScreen(uidialogText);
    CloseScreen(uiTimeZoom);
    CloseScreen(uiDayChange);
    CloseScreen(uiCrushingDayChange);
    CloseScreen(uiAutoSaving);
    CloseScreen(uidialogCompatible);
    SubscribeUpdates();
}

void DialogManager::RegisterViewers() {
    uiviewerBase = Ref<UIViewer>(RegisterUIViewer(125, "HoverMask", 1, true));
    uiFileMask = AddScreen<UIFilmMask>(uiviewerBase.Get(), "Dialog/UIFilmMask", 1);
    uiAutoSaving = AddScreen<UIGameAutoSaving>(uiviewerBase.Get(), "Dialog/UIAutoSaving", 2);
    uimask = AddScreen<UIHoverMask>(uiviewerBase.Get(), "Dialog/UIHoverMask", 3);

    uiviewerHover = Ref<UIViewer>(RegisterUIViewer(124, "Hover", 1, false));
    SetPlaneDistance(uiviewerHover.Get(), 50);
    uihover = AddScreen<UIHover>(uiviewerHover.Get(), "Dialog/UIHover", 1);

    uiviewerDialog = Ref<UIViewer>(RegisterUIViewer(99, "Dialog", 1, true));
    uidialog = AddScreen<UIDialog>(uiviewerDialog.Get(), "Dialog/UIDialog", 1);
    uidialogText = AddScreen<UIDialogText>(uiviewerDialog.Get(), "Dialog/UIDialogText", 2);
    uidialogCompatible = AddScreen<UIDialogCompatible>(uiviewerDialog.Get(), "Dialog/UICompatibleDialog", 3);

    uiviewerTime = Ref<UIViewer>(RegisterUIViewer(127, "TimeShow", 2, true));
    uiTimeZoom = AddScreen<UIDialogTimeZoom>(uiviewerTime.Get(), "Dialog/UITimeZoom", 2);
    uiDayChange = AddScreen<UIDialogDayChange>(uiviewerTime.Get(), "Dialog/UIDayChange", 3);
    uiCrushingDayChange = AddScreen<UIDialogCrushingDayChange>(uiviewerTime.Get(), "Dialog/UICrushingDayChange", 4);
}

void DialogManager::SubscribeUpdates() {
    MonoCenter* hub = MonoCenter::Instance.Get();
    if (!hub) return;
    // NOTE: the callbacks capture nothing, so the hub's per-frame copy of them allocates nothing.
    hub->UpdateEvents += [] {
        if (!HasInstance()) return;
        if (UIDialog* dialog = Instance().uidialog.Get()) dialog->DialogUpdate();
    };
    hub->UpdateEvents += [] {
        if (!HasInstance()) return;
        if (UIHover* hover = Instance().uihover.Get()) hover->HoverUpdate();
    };
}

} // namespace game
