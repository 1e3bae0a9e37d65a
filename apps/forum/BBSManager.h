#pragma once
#include <memory>
#include <string>

#include "apps/forum/BBSHistory.h"
#include "apps/forum/UIBBSDetial.h"
#include "apps/forum/UIBBSList.h"
#include "framework/modules/ModuleManagerBase.h"
#include "proto/DataRecords.pb.h"

namespace game {

// The forum: the day's thread list and one thread, on layer 40 with the forum cursor. Closed after Init.
// - Opening clears the forum badge, hides the hub and hides, then locks, the settings buttons; closing
//   (refused while a chat runs) releases the lock, shows the buttons and the hub again, unless a close
//   action (the forum lesson) takes over the rest of the closing.
// - ShowBBSDetial opens a thread from its row: the history is made or taken and marked read, then the
//   thread view shows it under the loading animation.
// - The reading history lives in bbshistoryDic and is saved with the game, with the thread shown and
//   the name of the list last loaded.
// - RefreshAnim: both screens hide their content for 0.5 s under "正在加载..." while their loading bars
//   fill; each screen then shows the label it wants at that moment.
class BBSManager : public ModuleManagerBase<BBSManager> {
public:
    static constexpr float kRefreshSeconds = 0.5f;
    static constexpr const char* kLoadingText = "正在加载...";

    Ref<UIBBSList> uibbs;
    Ref<UIBBSDetial> uibbsdetial;
    bool refreshState = false;
    BBSHistoryTable bbshistoryDic;
    int currentDetialID = -1;
    std::string dataName;

    void Init(ModuleType type) override;
    void OpenModule() override;
    void CloseModule() override;
    void LoadBBSList(const std::string& listDataName);
    void ShowBBSDetial(std::shared_ptr<data::BBSList> listitem, const std::string& title);
    // Reopens thread `id` of the list last loaded (a restored save whose thread view was open).
    void ShowDetial(int id);
    void RefreshAnim();
    // A restored game's reading history and the name of the list it showed last; that list's rows are
    // built when the hub next shows the second floor, and the next list of another name replaces it.
    void LoadHistory(BBSHistoryTable history, const std::string& listName);
    // The name of the list last shown, "" before the first.
    const std::string& listName() const;
    // Whether the thread view is the screen shown.
    bool isShowingDetial() const;
};

} // namespace game
