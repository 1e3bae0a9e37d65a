#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/modules/ModuleManagerBase.h"
#include "proto/DataRecords.pb.h"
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
// FIXME: offers the chat's choices as plain rows only (see GetChoise); no other choice screens yet.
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

    // FIXME: the checks below are accepted and do nothing yet.
    // FIXME: the chat's plain and key choices show as rows on the plain panel (the key panel has no
    // world-space layout yet); no staging.
    void GetChoise(ChoiseType type, const std::map<int, std::shared_ptr<data::ChatBase>>& chats,
                   const std::vector<int>& selectid, const std::vector<int>& selectedChoises, int layer) {
        (void)layer;
        UIChoise* panel = uiChatNormalChoise.Get();
        if (panel && (type == ChoiseType::ChatNormal || type == ChoiseType::ChatKey))
            panel->ShowOptions(chats, selectid, selectedChoises);
    }
    void SanCheck(int characterid, int san, bool resultSan, const std::string& xdy1, const std::string& xdy2,
                  int result) {
        (void)characterid, (void)san, (void)resultSan, (void)xdy1, (void)xdy2, (void)result;
    }
    void ChoiseJudgeRandom(int characterid, int skillid, int big, int success, int failed) {
        (void)characterid, (void)skillid, (void)big, (void)success, (void)failed;
    }
    void ChoiseJudgeSuccess(int characterid, int skillid, bool isbig, int result) {
        (void)characterid, (void)skillid, (void)isbig, (void)result;
    }
    void ChoiseJudgeFailed(int characterid, int skillid, int result) { (void)characterid, (void)skillid, (void)result; }
    void ChoiseJudgeBigFailed(int characterid, int skillid, int min, int result, const std::string& resultContent) {
        (void)characterid, (void)skillid, (void)min, (void)result, (void)resultContent;
    }
};

} // namespace game
