/*
 * Builds the dialog viewers and their screens, sets which are open at the start, and passes
 * requests for the dial and the day changes on to their screens. A Show request first checks that
 * no time screen plays, then prepares the shared state, then calls Play. The check comes first so
 * that a refused request changes nothing the playing screen uses. Per-frame work reaches the
 * dialog and hover screens through callbacks on the MonoCenter hub.
 */
#include "stage/dialog/DialogManager.h"

#include "engine/app/Time.h"
#include "engine/ui/Canvas.h"
#include "framework/modules/ModuleScreens.h"
#include "framework/modules/MonoCenter.h"
#include "stage/scenes/RotateSelf.h"

namespace game {

void DialogManager::Init(ModuleType type) {
    ModuleBase::Init(type);
    engine::Time::timeScale(1.0f);
    // This fills the screen references, so it must come before the open and close calls below,
    // which take them.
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

// A viewer is registered before its screens because AddScreen takes the viewer itself. The viewer
// chosen here decides which canvas a screen belongs to.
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

    uiviewerTime = Ref<UIViewer>(RegisterUIViewer(127, "TimeShow", 1, true));
    uiTimeZoom = AddScreen<UIDialogTimeZoom>(uiviewerTime.Get(), "Dialog/UITimeZoom", 2);
    uiDayChange = AddScreen<UIDialogDayChange>(uiviewerTime.Get(), "Dialog/UIDayChange", 3);
    uiCrushingDayChange = AddScreen<UIDialogCrushingDayChange>(uiviewerTime.Get(), "Dialog/UICrushingDayChange", 4);
}

bool DialogManager::TimeScreenPlaying() const {
    const UIDialogTimeZoom* dial = uiTimeZoom.Get();
    const UIDialogDayChange* change = uiDayChange.Get();
    const UIDialogCrushingDayChange* crushing = uiCrushingDayChange.Get();
    // The dial also counts while playing() holds and its isactive is false; the day changes go by
    // isactive alone. A missing screen counts as not playing.
    return (dial && (dial->isactive || dial->playing())) || (change && change->isactive) ||
           (crushing && crushing->isactive);
}

// True means refused: the caller must return at once and leave its action uncalled. `what` is used
// just for the log text.
bool DialogManager::RefuseSecondScreen(const char* what) {
    if (!TimeScreenPlaying()) return false;
    engine::Log::Warning(std::string("DialogManager: a time screen already plays; ") + what + " is not shown");
    return true;
}

// NOTE: "TimeShow" stays a screen-space canvas seen through the camera: a world-space canvas draws one
// unit per reference pixel in front of the camera, far larger than the view; through the camera the
// flaps' and the dial's turns still show in perspective.
void DialogManager::PrepareTimeShow(bool dayChange) {
    // RotateSelf::scale is one value for the whole class. The dial leaves it as it finds it.
    if (dayChange) RotateSelf::scale = 1.0f;
}

void DialogManager::ShowTimeZoom(int startStage, int endStage) {
    if (RefuseSecondScreen("the dial")) return;
    PrepareTimeShow(false);
    if (UIDialogTimeZoom* dial = uiTimeZoom.Get()) dial->Play(startStage, endStage);
}

// There is no one-at-a-time check here, so a reset also reaches a dial that is still playing.
void DialogManager::ResetTimeZoom() {
    PrepareTimeShow(false);
    if (UIDialogTimeZoom* dial = uiTimeZoom.Get()) dial->Reset();
}

void DialogManager::ShowDayChange(int month, int day, int week, std::function<void()> action) {
    if (RefuseSecondScreen("the day change")) return;
    PrepareTimeShow(true);
    // The action is moved in the branch that plays, so the other branch still holds it. It is
    // tested before the call because calling an empty std::function throws.
    if (UIDialogDayChange* screen = uiDayChange.Get())
        screen->Play(month, day, week, std::move(action), 1);
    else if (action)
        action();
}

void DialogManager::ShowDayChange(int changeID, std::function<void()> action) {
    if (RefuseSecondScreen("the day change")) return;
    PrepareTimeShow(true);
    if (UIDialogDayChange* screen = uiDayChange.Get())
        screen->Play(changeID, std::move(action));
    else if (action)
        action();
}

void DialogManager::ShowCrushingDayChange(std::function<void()> action) {
    if (RefuseSecondScreen("the crushing day change")) return;
    PrepareTimeShow(true);
    if (UIDialogCrushingDayChange* screen = uiCrushingDayChange.Get())
        screen->Play(std::move(action));
    else if (action)
        action();
}

void DialogManager::SubscribeUpdates() {
    MonoCenter* hub = MonoCenter::Instance.Get();
    // Without a hub neither update runs. The notice's bar then stands still, but the notice still
    // closes, since a routine of the dialog screen does that.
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
