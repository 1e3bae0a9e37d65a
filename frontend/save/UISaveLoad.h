#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/TemplateFields.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Image.h"
#include "proto/SaveRecords.pb.h"

namespace engine {
class Button;
class CanvasGroup;
class RectTransform;
class SceneObject;
class Sprite;
class Text;
} // namespace engine

namespace game {

class ButtonsManagerSaveLoad;
class UIButtonChoose;
class UIButtonChooseGroup;
class UISaveLoadItem;

// The panel's mode. `Delete` is the delete mode ("delete" is a keyword).
enum class SaveLoadType { save = 0, load = 1, chapter = 2, Delete = 3, Null = 4 };

// The save/load panel: slots 0 … 44 as nine pages of five cards, four mode tabs (存档, 读取, 章节,
// 删除), nine page buttons of which five show, two arrows, and the chapter panel. It is a plain scene
// component (no viewer); `Instance` is the panel of the running scene. Its full-screen cover `topMask`
// is what game over fades in: the cover lies outside `panel`, so game over shows it without the slots.
// - OpenUIBase always shows page 1 without animation. The chapter tab shows only when some slot holds
//   "98"; the chapter panel lists only the chapters whose start save the install carries.
// - Slot names are read through SaveManager each time (the list is replaced by a reload); the panel
//   keeps no copy.
// - Loading a slot or a chapter names the save (`currentDataName`) and starts the game scene afresh:
//   game over to scene 2 in the game, the lobby's start in the lobby.
// - Tabs ignore clicks while the page content or the slot panel slides, and for a whole animated page
//   change; the cards take input once they are filled.
// - Delete mode: every named slot but "0" wobbles and shows its cross; a cross deletes at once.
// - The lobby's instance: the lobby sets `isInLobby` (a template field, false by default) on its nested
//   copy before the panel first opens, and `onLobbyStart`, `onLobbyBack` and `onLobbyClosed` (its
//   StartGame, BTN_OpenLobby and the continue button's refresh). There the save tab takes no clicks, a
//   save is refused, the Menu button leaves delete mode into load, and the delete tab works from the
//   chapter panel too.
// - The template binds controls by role, not by method name: triggerButtons[i] run BTN_SetState(i)
//   (index 2 BTN_ActiveLoadChapter), child i of `pages` runs BTN_ShowPage(i + 1), the arrows
//   BTN_SelectPage(∓1), storyList entry i BTN_OpenChapter(91 + i), `loadChapter` BTN_LoadChapterData,
//   each card's cross BTN_DeleteData(card). The close control calls BTN_Close by name ("clickEvent"),
//   which is BTN_Quitebutton in the lobby and BTN_GameQuite in the game.
class UISaveLoad : public engine::Behaviour {
public:
    static inline engine::Ref<UISaveLoad> Instance;
    static constexpr int maxPage = 9;
    static constexpr int kPageSize = 5;
    static constexpr int kPageSound = 1007;
    static constexpr float kSlide = 0.75f;
    static constexpr float kItemRise = 0.2f;
    static constexpr float kItemStep = 0.1f;
    static constexpr float kItemDepth = -1000.0f;
    static constexpr float kPanelDrop = -1080.0f;
    static constexpr float kChapterSwap = 0.5f;
    static constexpr int kFirstChapter = 91;
    static constexpr int kChapterCount = 6;
    static constexpr const char* kAllClearSlot = "98";

    bool isInLobby = false;
    engine::Ref<engine::SceneObject> panel; // everything but topMask: shown while the panel is open
    engine::Ref<engine::RectTransform> root;
    SaveLoadType isSave = SaveLoadType::Null;
    int currentPage = 1;
    engine::Ref<engine::Button> leftPage;
    engine::Ref<engine::Button> rightPage;
    std::vector<engine::Ref<UISaveLoadItem>> items;
    engine::Ref<UIButtonChoose> triggerButton;
    std::vector<engine::Ref<UIButtonChoose>> triggerButtons;
    engine::Ref<UIButtonChoose> deleteButton;
    engine::Ref<engine::SceneObject> pages;
    engine::Ref<engine::RectTransform> pageMark;
    engine::Ref<engine::Image> topMask;
    engine::Ref<UIButtonChooseGroup> btnsGroup;
    engine::Ref<ButtonsManagerSaveLoad> btnsMgrSaveLoad;
    engine::Ref<engine::RectTransform> saveLoadContent;
    engine::Ref<engine::SceneObject> loadChapterContent;
    engine::Ref<engine::SceneObject> button_LoadChapter;
    engine::Ref<engine::Image> image_Chapter;
    std::vector<std::shared_ptr<engine::Sprite>> chapterSprites;
    engine::Ref<engine::Text> text_ChapterContent;
    std::vector<std::string> chapterContents;
    engine::Ref<UIButtonChoose> loadChapter;
    engine::Ref<engine::CanvasGroup> teach;
    engine::Ref<engine::SceneObject> xboxteach;
    engine::Ref<engine::SceneObject> ds4teach;
    engine::Ref<UIButtonChooseGroup> storyList;
    int chapterNum = kFirstChapter;
    SaveLoadType oriType = SaveLoadType::load;

    std::function<void()> onLobbyStart;  // the lobby starts the game scene
    std::function<void()> onLobbyBack;   // the lobby menu comes back
    std::function<void()> onLobbyClosed; // the panel closed in the lobby (the continue button's refresh)

    bool isOpen() const;
    // Some slot of the list holds "98": the chapter tab shows.
    static bool HasAllClear();

    void OpenUIBase(SaveLoadType type);
    void CloseUIBase();
    void ShowPage(int page, bool showAnim, bool isSet);
    void PageView(int page);
    void BTN_SetState(int state);
    void BTN_ActiveLoadChapter();
    void BTN_OpenChapter(int num);
    void BTN_LoadChapterData();
    void BTN_ShowPage(int index);
    void BTN_SelectPage(int dir);
    void BTN_DeleteData(UISaveLoadItem& item);
    void BTN_LobbyQuite();
    void BTN_Quitebutton();
    void BTN_GameQuite();
    // The panel's one close control: BTN_Quitebutton in the lobby, BTN_GameQuite in the game.
    void BTN_Close();
    std::shared_ptr<const save::GameSaveData> RefeshItemData(const std::string& num);

    // Names the save for the next game scene and starts it (game over to scene 2, or the lobby's start).
    void StartGameWith(const std::string& name);
    // A save may be made here: not in the lobby, and only while a game scene runs (else logged).
    bool CanSave() const;
    // The page content or the slot panel is sliding.
    bool IsSliding() const;
    // All four tabs take clicks, or none (the delete tab stays off in chapter mode).
    void SetTabsUsable(bool usable);

    void ReadFields(const engine::TemplateFields& f) override;
    void OnTemplateReady() override;

protected:
    void OnDestroy() override;

private:
    engine::Routine IE_ShowItems(int page, std::vector<std::string> names, bool showAnim);
    void FillItem(UISaveLoadItem& item, int slot, const std::string& name);
    void LabelItem(UISaveLoadItem& item, int slot);
    void ShowChapterEntries();
    void ChooseChapter(int num, bool animate);
    void WireControls();

    engine::RoutineHandle m_showItems;
};

} // namespace game
