#pragma once
#include <string>
#include <vector>

#include "framework/modules/ModuleManagerBase.h"
#include "story/choice/UIChoise.h"
#include "story/choice/UIChoiseJudge.h"
#include "story/choice/UIChoiseSanCheck.h"

namespace engine {
class SceneObject;
}

namespace game {

enum class ChoiseType : int32_t { ChatNormal = 0, ChatKey = 1, BBS = 2, Phone = 3, Observe = 4, ChatNormal2 = 5 };

// The choice screens of every kind on two viewers (81 "Choise", 82 "DynamicChoise"), all closed after
// Init. Its module record is never restored from a save.
// FIXME: least form: Init; offering and answering choices comes with the choice work.
class ChoiseManager : public ModuleManagerBase<ChoiseManager> {
public:
    Ref<UIChoise> uiChatNormalChoise;
    Ref<UIChoise> uiChatNormalChoise2;
    Ref<UIChoise> uiChatKeyChoise;
    Ref<UIChoise> uiObserveChoise;
    Ref<UIChoise> uiPhoneChoise;
    Ref<UIChoise> uiBBSChoise;
    Ref<UIChoiseSanCheck> uiSancheck;
    Ref<UIChoiseJudge> uichoiseJudge;
    Ref<UIViewer> uidynamicView;
    std::vector<Ref<engine::SceneObject>> activedCharacterExp;
    std::string observeOriExp;
    bool observeOriHilight = false;

    void Init(ModuleType type) override;
};

} // namespace game
