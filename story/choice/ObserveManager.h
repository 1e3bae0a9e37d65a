#pragma once
#include <memory>
#include <string>

#include "engine/core/OrderedMap.h"
#include "framework/data/ProtoManager.h"
#include "framework/modules/ModuleManagerBase.h"
#include "proto/DataRecords.pb.h"

namespace game {

// The observation state; saved with the chat.
struct ObserveData {
    int id = -1;
    int selectedID = -1;
    bool state = false;
    bool choiseState = false;
    std::string oriChatName;
    int oriChatNum = 0;
    engine::OrderedMap<int, int> observeChoises;
    std::string observeDataName;
    int characterID = 0;
};

// Observation mode: a character looked at closely, with options that open sub-chats.
// FIXME: Init takes the observation table; there is no observation mode yet.
class ObserveManager : public ModuleManagerBase<ObserveManager> {
public:
    std::shared_ptr<ObserveData> observeData = std::make_shared<ObserveData>();
    int currentobserveID = 0;
    std::shared_ptr<DataTable<data::ChatObserveID>> chatObserve;
    engine::OrderedMap<int, std::shared_ptr<data::ChatBase>> chatobserveContent;

    void Init(ModuleType type) override;

    // FIXME: remembers the observation but opens no observation screen yet.
    void ObserveOpen(int id) { currentobserveID = id; }
    void ObserveClose() {}
    void ObserveOver(int id) { (void)id; }
};

} // namespace game
