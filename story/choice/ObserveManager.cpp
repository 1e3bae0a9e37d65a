#include "story/choice/ObserveManager.h"

#include "framework/data/DataManager.h"

namespace game {

void ObserveManager::Init(ModuleType type) {
    observeData = std::make_shared<ObserveData>();
    ModuleBase::Init(type);
    chatObserve = DataManager<data::ChatObserveID>::GetDictionary();
    OpenModule();
}

} // namespace game
