#pragma once
#include "apps/forum/UIBBSDetial.h"
#include "apps/forum/UIBBSList.h"
#include "framework/modules/ModuleManagerBase.h"

namespace game {

// The forum: the day's thread list and one thread, on layer 40 with the forum cursor. Closed after Init.
// FIXME: opens and closes; shows no threads yet.
class BBSManager : public ModuleManagerBase<BBSManager> {
public:
    Ref<UIBBSList> uibbsList;
    Ref<UIBBSDetial> uibbsDetial;

    void Init(ModuleType type) override;
    void OpenModule() override;
    void CloseModule() override;
};

} // namespace game
