#pragma once
#include <functional>

#include "framework/modules/ModuleManagerBase.h"
#include "stage/dialog/UIDialog.h"
#include "stage/dialog/UIDialogCompatible.h"
#include "stage/dialog/UIDialogText.h"
#include "stage/dialog/UIFilmMask.h"
#include "stage/dialog/UIGameAutoSaving.h"
#include "stage/dialog/UIHover.h"
#include "stage/dialog/UIHoverMask.h"
#include "story/calendar/UIDialogCrushingDayChange.h"
#include "story/calendar/UIDialogDayChange.h"
#include "story/calendar/UIDialogTimeZoom.h"

namespace game {

// The dialog windows and the screens over everything else: the over-mask, the film mask, the saving
// indicator, the tooltip window, the dialog boxes and the three time screens, on four viewers
// (125 "HoverMask", 124 "Hover", 99 "Dialog", 127 "TimeShow").
// - After Init the over-mask and the dialog screen are open; every other screen is closed.
// - Init subscribes, in this order, the dialog screen's notice countdown and the tooltip window's
//   update to the per-frame hub. They resolve their screens each frame, so a missing screen costs nothing.
// - Init sets the engine's time scale to 1: a dial cut short by a game over leaves nothing slowed.
// - The time screens (dial and day changes) play one at a time: a Show while one is open is logged and
//   refused with its action, so the screen that plays enters the stage once. A day change without its
//   screen calls its action at once, so the day still begins.
class DialogManager : public ModuleManagerBase<DialogManager> {
public:
    Ref<UIViewer> uiviewerHover;
    Ref<UIViewer> uiviewerDialog;
    Ref<UIViewer> uiviewerTime;
    Ref<UIFilmMask> uiFileMask;
    Ref<UIGameAutoSaving> uiAutoSaving;
    Ref<UIHoverMask> uimask;
    Ref<UIHover> uihover;
    Ref<UIDialog> uidialog;
    Ref<UIDialogText> uidialogText;
    Ref<UIDialogCompatible> uidialogCompatible;
    Ref<UIDialogTimeZoom> uiTimeZoom;
    Ref<UIDialogDayChange> uiDayChange;
    Ref<UIDialogCrushingDayChange> uiCrushingDayChange;

    void Init(ModuleType type) override;
    bool TimeScreenPlaying() const;
    void ShowTimeZoom(int startStage, int endStage);
    void ResetTimeZoom();
    void ShowDayChange(int month, int day, int week, std::function<void()> action);
    void ShowDayChange(int changeID, std::function<void()> action);
    void ShowCrushingDayChange(std::function<void()> action);

private:
    // For a day change: the spinners turn forward again.
    void PrepareTimeShow(bool dayChange);
    bool RefuseSecondScreen(const char* what);
    void RegisterViewers();
    void SubscribeUpdates();
};

} // namespace game
