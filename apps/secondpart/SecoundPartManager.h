#pragma once
#include <string>

#include "apps/secondpart/UISecoundPart.h"
#include "apps/secondpart/UISecoundPartTween.h"
#include "framework/modules/ModuleManagerBase.h"

namespace game {

// The second part: message scenes played over the chat, which stays locked while they show.
// FIXME: opens and closes; plays no part yet.
class SecoundPartManager : public ModuleManagerBase<SecoundPartManager> {
public:
    Ref<UISecoundPart> uisecoundPart;
    Ref<UISecoundPartTween> uisecoundPartTween;

    void Init(ModuleType type) override;
    void OpenModule() override;
    void CloseModule() override;
    void StartSecoundPart(const std::string& partName, int startID);
};

} // namespace game
