#pragma once
#include "framework/modules/ModuleManagerBase.h"
#include "stage/dialog/UIDialog.h"
#include "stage/dialog/UIDialogCompatible.h"
#include "stage/dialog/UIDialogCrushingDayChange.h"
#include "stage/dialog/UIDialogDayChange.h"
#include "stage/dialog/UIDialogText.h"
#include "stage/dialog/UIDialogTimeZoom.h"
#include "stage/dialog/UIFilmMask.h"
#include "stage/dialog/UIGameAutoSaving.h"
#include "stage/dialog/UIHover.h"
#include "stage/dialog/UIHoverMask.h"

namespace game {

// The dialog windows and the screens over everything else: the over-mask, the film mask, the saving
// indicator, the tooltip window, the dialog boxes and the three time screens, on four viewers
// (125 "HoverMask", 124 "Hover", 99 "Dialog", 127 "TimeShow").
// - After Init the over-mask and the dialog screen are open; every other screen is closed.
// - Init subscribes, in this order, the dialog screen's notice countdown and the tooltip window's
//   update to the per-frame hub. They resolve their screens each frame, so a missing screen costs nothing.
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

private:
    void RegisterViewers();
    void SubscribeUpdates();
};

} // namespace game
