#include "story/choice/ChoiseManager.h"

#include "framework/modules/ModuleScreens.h"

namespace game {

void ChoiseManager::Init(ModuleType type) {
    ModuleBase::Init(type);
    uiviewerBase = Ref<UIViewer>(RegisterUIViewer(81, "Choise", 1, true));
    UIViewer* base = uiviewerBase.Get();
    uiChatNormalChoise = AddScreen<UIChoise>(base, "Choise/ChatNormalChoise", 1);
    uiBBSChoise = AddScreen<UIChoise>(base, "Choise/BBSChoise", 2);
    uichoiseJudge = AddScreen<UIChoiseJudge>(base, "Choise/ChoiseRandom", 5);
    uiSancheck = AddScreen<UIChoiseSanCheck>(base, "Choise/ChioseSanCheck", 6);

    uidynamicView = Ref<UIViewer>(RegisterUIViewer(82, "DynamicChoise", 2, true));
    UIViewer* dynamic = uidynamicView.Get();
    uiChatNormalChoise2 = AddScreen<UIChoise>(dynamic, "Choise/ChatNormalChoise2", 1);
    uiChatKeyChoise = AddScreen<UIChoise>(dynamic, "Choise/ChatKeyChoise", 1);
    uiPhoneChoise = AddScreen<UIChoise>(dynamic, "Choise/PhoneChoise", 3);
    uiObserveChoise = AddScreen<UIChoise>(dynamic, "Choise/ObserveChoise", 4);
    if (UIChoise* phone = uiPhoneChoise.Get()) phone->cursorType = InputCursorType::Phone;

    CloseScreen(uiChatNormalChoise);
    CloseScreen(uiBBSChoise);
    CloseScreen(uichoiseJudge);
    CloseScreen(uiSancheck);
    CloseScreen(uiChatNormalChoise2);
    CloseScreen(uiChatKeyChoise);
    CloseScreen(uiPhoneChoise);
    CloseScreen(uiObserveChoise);
}

} // namespace game
