/*
 * Fills engine::ComponentRegistry with the names under which templates ask for components, tying
 * each name to a C++ type. RegisterGameComponents does it in one pass: the framework's own group
 * first, then engine widgets where no entry exists yet, then the game's types, with two groups
 * handed to functions of their own modules. The include list is long because Register is
 * instantiated here for each type by name. The registration has to run before a template that
 * names one of these types is instantiated.
 */
#include "game/GameComponents.h"

#include "apps/bookshelf/ButtonsManagerBooks.h"
#include "apps/bookshelf/UIBookShelf.h"
#include "apps/bookshelf/UIBookShelfPopup.h"
#include "apps/forum/ButtonsManagerBBSList.h"
#include "apps/forum/UIBBSDetial.h"
#include "apps/forum/UIBBSDetialItem.h"
#include "apps/forum/UIBBSItem.h"
#include "apps/forum/UIBBSList.h"
#include "apps/forum/UIBBSPopup.h"
#include "apps/hub/ButtonsManagerLobby.h"
#include "apps/hub/UIBackGround.h"
#include "apps/hub/UIBackGroundItem.h"
#include "apps/hub/UIChatPopup.h"
#include "apps/hub/UINextStage.h"
#include "apps/hub/UISmokePopup.h"
#include "apps/phone/UIPhoneBG.h"
#include "apps/phone/UIPhoneBook.h"
#include "apps/phone/UIPhoneMsg.h"
#include "apps/secondpart/UIPhoneMsgItemCloseTex.h"
#include "apps/secondpart/UISecoundPart.h"
#include "apps/secondpart/UISecoundPartItem.h"
#include "apps/secondpart/UISecoundPartItemShowTex.h"
#include "apps/secondpart/UISecoundPartSkipButton.h"
#include "apps/secondpart/UISecoundPartTween.h"
#include "apps/tv/UITVPopup.h"
#include "devtools/DebugAutoLoad.h"
#include "devtools/Test_DebugManager.h"
#include "devtools/experiments/ExperimentComponents.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "framework/data/LoadGameData.h"
#include "framework/input/ButtonItem.h"
#include "framework/input/ButtonsManagerUGUI.h"
#include "framework/input/ButtonsManagerUIBase.h"
#include "framework/modules/EngineManager.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UIComponents.h"
#include "framework/ui/UIViewer.h"
#include "frontend/endings/GoodEndOver.h"
#include "frontend/endings/UIGameOver1.h"
#include "frontend/lobby/GameModeChoise.h"
#include "frontend/lobby/OverGameSelect.h"
#include "frontend/lobby/SplashAnimation.h"
#include "frontend/lobby/StartLobby.h"
#include "frontend/save/ButtonsManagerSaveLoad.h"
#include "frontend/save/UISaveLoad.h"
#include "frontend/save/UISaveLoadItem.h"
#include "frontend/settings/ButtonsManagerGameSetting.h"
#include "frontend/settings/UIGameSetting.h"
#include "frontend/settings/UIGameSettingDialog.h"
#include "frontend/settings/UIGameSettingLobby.h"
#include "frontend/settings/UIGameSettingPopup.h"
#include "frontend/settings/UIGameSettingPreviews.h"
#include "investigation/notebook/ButtonsManagerNoteBook.h"
#include "investigation/notebook/UINoteBookClue.h"
#include "investigation/notebook/UINoteBookClueItem.h"
#include "investigation/notebook/UINoteBookPopup.h"
#include "investigation/notebook/UINoteBookPostResult.h"
#include "investigation/notebook/UINoteBookQuestion.h"
#include "investigation/notebook/UINoteBookViewerTween.h"
#include "investigation/notebook/UINotebookShowResult.h"
#include "investigation/relationship/RelationshipComponents.h"
#include "stage/camera/MouseMove.h"
#include "stage/chat/ChatSmokeExpresion.h"
#include "stage/chat/UIChat.h"
#include "stage/chat/UIChatLogView.h"
#include "stage/chat/UIChatQuestion.h"
#include "stage/dialog/UIDialog.h"
#include "stage/dialog/UIDialogCompatible.h"
#include "stage/dialog/UIDialogFixedItem.h"
#include "stage/dialog/UIDialogFreeItem.h"
#include "stage/dialog/UIDialogText.h"
#include "stage/dialog/UIFilmMask.h"
#include "stage/dialog/UIGameAutoSaving.h"
#include "stage/dialog/UIHover.h"
#include "stage/dialog/UIHoverMask.h"
#include "stage/presenter/ChatBackGroundModule.h"
#include "stage/presenter/CloseupBuilder.h"
#include "stage/presenter/UIChatExpression.h"
#include "stage/presenter/UIChatExpressionEffectsFollow.h"
#include "stage/scenes/AllShake.h"
#include "stage/scenes/AutoFillPool.h"
#include "stage/scenes/BGEventTrigger202.h"
#include "stage/scenes/BGEventTrigger208.h"
#include "stage/scenes/BGEventTrigger209.h"
#include "stage/scenes/BGEventTrigger210.h"
#include "stage/scenes/BGEventTrigger215.h"
#include "stage/scenes/BGEventTrigger404.h"
#include "stage/scenes/BGEventTrigger507.h"
#include "stage/scenes/BGEventTrigger508.h"
#include "stage/scenes/BGEventTrigger603.h"
#include "stage/scenes/BGEventTrigger609.h"
#include "stage/scenes/BGEventTrigger613.h"
#include "stage/scenes/BGEventTriggerCH5BBS.h"
#include "stage/scenes/BGEventTriggerCH6Phone.h"
#include "stage/scenes/BGEventTriggerCH6SP.h"
#include "stage/scenes/BlackHoleFilter.h"
#include "stage/scenes/CH5BBSItem.h"
#include "stage/scenes/FaceToCamera.h"
#include "stage/scenes/FilterGIF.h"
#include "stage/scenes/FilterMemory.h"
#include "stage/scenes/PortalScript.h"
#include "stage/scenes/RandomRGBOffset.h"
#include "stage/scenes/RealTimeParticle.h"
#include "stage/scenes/RotateSelf.h"
#include "stage/scenes/ShieldFilter.h"
#include "story/calendar/UICalendarBoard.h"
#include "story/calendar/UICalendarList.h"
#include "story/calendar/UICalendarPopup.h"
#include "story/calendar/UIDialogCrushingDayChange.h"
#include "story/calendar/UIDialogDayChange.h"
#include "story/calendar/UIDialogTimeZoom.h"
#include "story/choice/ButtonsManagerNormalChoise.h"
#include "story/choice/UIChatObserve.h"
#include "story/choice/UIChoise.h"
#include "story/choice/UIChoiseItem.h"
#include "story/choice/UIChoiseJudge.h"
#include "story/choice/UIChoiseSanCheck.h"

namespace game {
namespace {

// Nothing ties `name` to T: a line that pairs one type with another type's name still compiles.
// The lines below therefore repeat the class name letter for letter, and a renamed class needs its
// string and the templates that use it looked at together.
template <typename T> void Register(const char* name) {
    engine::ComponentRegistry::Register<T>(name);
}

// Engine widgets the templates use. The engine's own registration, when it has run, keeps its entries.
template <typename T> void RegisterIfMissing(const char* name) {
    // The check goes by name alone. An entry already present under that name stays, whichever type
    // it was made for, so this must not be used where the game's own type has to win.
    if (!engine::ComponentRegistry::IsRegistered(name)) engine::ComponentRegistry::Register<T>(name);
}

} // namespace

// To add a component, include its header and add a line here; a type left out still compiles, but
// a template naming it finds no entry. Lookup is by name, so a class derived from a registered one
// needs a line of its own. The game's lines use different names and do not depend on one another,
// so their order is free; they are grouped roughly by feature.
void RegisterGameComponents() {
    // Runs before the widgets below, so whatever it registers under one of their names is kept as
    // well.
    RegisterFrameworkUIComponents();
    // These are engine types under their plain names, without the namespace: a template says
    // "Canvas", not "engine::Canvas".
    RegisterIfMissing<engine::Canvas>("Canvas");
    RegisterIfMissing<engine::CanvasScaler>("CanvasScaler");
    RegisterIfMissing<engine::GraphicRaycaster>("GraphicRaycaster");
    RegisterIfMissing<engine::CanvasGroup>("CanvasGroup");
    RegisterIfMissing<engine::Image>("Image");
    RegisterIfMissing<engine::RawImage>("RawImage");
    RegisterIfMissing<engine::Button>("Button");
    RegisterIfMissing<engine::Text>("Text");
    // From here on the plain Register is used, with no check for an earlier entry: these names
    // belong to the game. A second call of this function registers the same pairs again.
    Register<UIDialog>("UIDialog");
    Register<UIDialogFixedItem>("UIDialogFixedItem");
    Register<UIDialogFreeItem>("UIDialogFreeItem");
    Register<UIDialogText>("UIDialogText");
    Register<UIDialogCompatible>("UIDialogCompatible");
    Register<UIHover>("UIHover");
    Register<UIFilmMask>("UIFilmMask");
    Register<UIGameAutoSaving>("UIGameAutoSaving");
    Register<UIHoverMask>("UIHoverMask");
    Register<UIDialogTimeZoom>("UIDialogTimeZoom");
    Register<UIDialogDayChange>("UIDialogDayChange");
    Register<UIDialogCrushingDayChange>("UIDialogCrushingDayChange");
    Register<UICalendarList>("UICalendarList");
    Register<UICalendarBoard>("UICalendarBoard");
    // The items and the event have entries of their own beside the list and the board, because a
    // template names each component separately. No header is included under their names; they come
    // in through the other calendar headers.
    Register<UICalendarListItem>("UICalendarListItem");
    Register<UICalendarBoardItem>("UICalendarBoardItem");
    Register<UICalendarEvent>("UICalendarEvent");
    Register<UICalendarPopup>("UICalendarPopup");
    Register<UIBookShelf>("UIBookShelf");
    Register<UIBookShelfPopup>("UIBookShelfPopup");
    // Like the calendar's items, the two item types here have no include line of their own name,
    // so look for them in the bookshelf headers.
    Register<UIBookShelfItem>("UIBookShelfItem");
    Register<ButtonsManagerBooks>("ButtonsManagerBooks");
    Register<UIBookShelfPopupItem>("UIBookShelfPopupItem");
    Register<UIPhoneBG>("UIPhoneBG");
    Register<UIPhoneBook>("UIPhoneBook");
    Register<UIPhoneMsg>("UIPhoneMsg");
    // The three phone includes bring in more types than their names show: the items, the popup,
    // the choose button and the buttons manager are all registered from them.
    Register<UIPhoneMsgItem>("UIPhoneMsgItem");
    Register<UIPhoneBookItem>("UIPhoneBookItem");
    Register<UIPhoneButtonChoose>("UIPhoneButtonChoose");
    Register<ButtonsManagerPhone>("ButtonsManagerPhone");
    Register<UIPhonePopup>("UIPhonePopup");
    Register<UIPhonePopupItem>("UIPhonePopupItem");
    Register<UIChatExpression>("UIChatExpression");
    Register<ChatBackGroundModule>("ChatBackGroundModule");
    Register<UIChatExpressionEffectsFollow>("UIChatExpressionEffectsFollow");
    Register<CloseupBuilder>("CloseupBuilder");
    // Each trigger is a separate class, not one class with a number as its setting. A new one
    // therefore needs both an include and a line here, and the number is part of the name a
    // template has to give.
    Register<BGEventTrigger202>("BGEventTrigger202");
    Register<BGEventTrigger208>("BGEventTrigger208");
    Register<BGEventTrigger209>("BGEventTrigger209");
    Register<BGEventTrigger210>("BGEventTrigger210");
    Register<BGEventTrigger215>("BGEventTrigger215");
    Register<BGEventTrigger404>("BGEventTrigger404");
    Register<BGEventTrigger507>("BGEventTrigger507");
    Register<BGEventTrigger508>("BGEventTrigger508");
    Register<BGEventTrigger603>("BGEventTrigger603");
    Register<BGEventTrigger609>("BGEventTrigger609");
    Register<BGEventTrigger613>("BGEventTrigger613");
    Register<BGEventTriggerCH5BBS>("BGEventTriggerCH5BBS");
    Register<BGEventTriggerCH6Phone>("BGEventTriggerCH6Phone");
    Register<BGEventTriggerCH6SP>("BGEventTriggerCH6SP");
    Register<CH5BBSItem>("CH5BBSItem");
    Register<BlackHoleFilter>("BlackHoleFilter");
    Register<AllShake>("AllShake");
    Register<AutoFillPool>("AutoFillPool");
    Register<FaceToCamera>("FaceToCamera");
    Register<FilterGIF>("FilterGIF");
    Register<PortalScript>("PortalScript");
    Register<RandomRGBOffset>("RandomRGBOffset");
    Register<RealTimeParticle>("RealTimeParticle");
    Register<RotateSelf>("RotateSelf");
    Register<FilterMemory>("FilterMemory");
    Register<ShieldFilter>("ShieldFilter");
    Register<UIChat>("UIChat");
    Register<UIChatLogView>("UIChatLogView");
    Register<UIChatLogItem>("UIChatLogItem");
    // The spelling is part of the key. "Expresion" here, like "Choise", "Detial" and "Secound" in
    // other names, has to stay the same in the class, the string and the templates.
    Register<ChatSmokeExpresion>("ChatSmokeExpresion");
    Register<UIChatQuestion>("UIChatQuestion");
    Register<UIBBSList>("UIBBSList");
    Register<UIBBSItem>("UIBBSItem");
    Register<UIBBSDetialItem>("UIBBSDetialItem");
    Register<UIBBSPopup>("UIBBSPopup");
    Register<UIBBSPopupItem>("UIBBSPopupItem");
    Register<ButtonsManagerBBSList>("ButtonsManagerBBSList");
    Register<UIBBSDetial>("UIBBSDetial");
    Register<UIChoise>("UIChoise");
    Register<UIChoiseItem>("UIChoiseItem");
    Register<UIChatObserve>("UIChatObserve");
    Register<UIObservePopupItem>("UIObservePopupItem");
    // Registered without any condition, so the name can be used in every run, whether or not the
    // developer overlay is on.
    Register<Test_DrawPointerLine>("Test_DrawPointerLine");
    Register<ButtonsManagerNormalChoise>("ButtonsManagerNormalChoise");
    Register<UIChoiseJudge>("UIChoiseJudge");
    Register<UIChoiseSanCheck>("UIChoiseSanCheck");
    Register<UINoteBookQuestion>("UINoteBookQuestion");
    Register<UINoteBookClue>("UINoteBookClue");
    Register<UINotebookShowResult>("UINotebookShowResult");
    Register<UINoteBookClueItem>("UINoteBookClueItem");
    Register<UINoteBookQuestionItem>("UINoteBookQuestionItem");
    Register<UINoteBookViewerTween>("UINoteBookViewerTween");
    Register<UINoteBookPopup>("UINoteBookPopup");
    Register<UINoteBookPopupItem>("UINoteBookPopupItem");
    Register<UINoteBookPostResult>("UINoteBookPostResult");
    Register<ButtonsManagerNoteBook>("ButtonsManagerNoteBook");
    // The relationship types are listed in their own module; a new one is added there, not here.
    RegisterRelationshipComponents();
    // Runs for every start and not just for --scene 3, since this function does not see the
    // command line options.
    RegisterExperimentComponents();
    Register<UISecoundPart>("UISecoundPart");
    Register<UISecoundPartTween>("UISecoundPartTween");
    Register<UISecoundPartItem>("UISecoundPartItem");
    Register<UISecoundPartItemShowTex>("UISecoundPartItemShowTex");
    Register<UISecoundPartSkipButton>("UISecoundPartSkipButton");
    // Stands with the second-part group because its header is in apps/secondpart, although its
    // name begins like the phone's message item.
    Register<UIPhoneMsgItemCloseTex>("UIPhoneMsgItemCloseTex");
    Register<UIGameSetting>("UIGameSetting");
    Register<UIGameSettingDialog>("UIGameSettingDialog");
    Register<UIGameSettingPopup>("UIGameSettingPopup");
    Register<UIGameSettingPopupItem>("UIGameSettingPopupItem");
    // This type and the next have no include line of their own name either; they come in with the
    // other settings headers.
    Register<UIGameSettingShowSFXVolume>("UIGameSettingShowSFXVolume");
    Register<UIGameSettingShowTextTween>("UIGameSettingShowTextTween");
    Register<ButtonsManagerGameSetting>("ButtonsManagerGameSetting");
    // A separate type from ButtonsManagerGameSetting above, with its own key. The template decides
    // by name which of the two an object gets.
    Register<ButtonsManagerGameSettingLobby>("ButtonsManagerGameSettingLobby");
    Register<UISaveLoad>("UISaveLoad");
    Register<UISaveLoadItem>("UISaveLoadItem");
    Register<ButtonsManagerSaveLoad>("ButtonsManagerSaveLoad");
    Register<UIBackGround>("UIBackGround");
    Register<UINextStage>("UINextStage");
    Register<UIBackGroundItem>("UIBackGroundItem");
    Register<UIChatPopup>("UIChatPopup");
    // The popup's item and its "Chara" part are separate entries, so a template can put each on a
    // different object from the popup itself.
    Register<UIChatPopupItem>("UIChatPopupItem");
    Register<UIChatPopupChara>("UIChatPopupChara");
    Register<UISmokePopup>("UISmokePopup");
    Register<UISmokePopupItem>("UISmokePopupItem");
    // Both managers come in through the one ButtonsManagerLobby.h include; there is no entry under
    // the plain name "ButtonsManagerLobby", so a template has to name the first or the second.
    Register<ButtonsManagerLobbyFirst>("ButtonsManagerLobbyFirst");
    Register<ButtonsManagerLobbySecond>("ButtonsManagerLobbySecond");
    Register<UITVPopup>("UITVPopup");
    Register<UITVPopupItem>("UITVPopupItem");
    Register<GameModeChoise>("GameModeChoise");
    Register<SplashAnimation>("SplashAnimation");
    Register<UIGameOver1>("UIGameOver1");
    Register<GoodEndOver>("GoodEndOver");
    // One more type without an include line of its own name; it comes in with another of the
    // headers above.
    Register<AgeInfo>("AgeInfo");
    Register<LoadGameData>("LoadGameData");
    Register<StartLobby>("StartLobby");
    Register<OverGameSelect>("OverGameSelect");
    Register<MouseMove>("MouseMove");
    Register<UIGameSettingLobby>("UIGameSettingLobby");
    // The two debug types are registered in every run as well, so templates that name them find an
    // entry in a normal game too.
    Register<DebugAutoLoad>("DebugAutoLoad");
    Register<Test_DebugManager>("Test_DebugManager");
    Register<EngineManager>("EngineManager");
    Register<UIViewer>("UIViewer");
    // The base type has an entry too, so a template can name "UIBase" directly, as
    // GameComponentsTest does, and get a screen with only the shared keys.
    Register<UIBase>("UIBase");
    Register<ButtonItem>("ButtonItem");
    Register<ButtonsManagerUGUI>("ButtonsManagerUGUI");
    Register<ButtonsManagerUIBase>("ButtonsManagerUIBase");
}

} // namespace game
