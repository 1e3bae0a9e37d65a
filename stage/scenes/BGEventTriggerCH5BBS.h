#pragma once
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "stage/scenes/BackGroundEvent.h"

namespace engine {
class TemplateFields;
} // namespace engine

namespace game {

namespace data {
class CH5BBSItemsList;
} // namespace data

class CH5BBSItem;

// The forum thread filling up (the chapter-5 forum background). Its rows are recycled from the bottom:
// the last row is refilled and moved to the top.
// - At its first frame the feed shows posts 1 to 16 of the CH5BBSItemsList table, 16 on top.
// - AddMessage asks for 11 more. They come one at a time: a row grows open over 0.2 s, and the next
//   follows 0.2 to 2 s after the start of the growth. Once the records are used up the feed adds
//   nothing more for the life of the template; a record missing in between is passed over.
class BGEventTriggerCH5BBS : public BackGroundEvent {
public:
    std::vector<engine::Ref<CH5BBSItem>> items;
    int num = 16;
    bool state = true;
    int index = 0;
    std::map<int, std::shared_ptr<data::CH5BBSItemsList>> itemsContent;

    BGEventTriggerCH5BBS();
    void InitItem(const std::string& content, const std::string& name);
    CH5BBSItem* GetItem(const std::string& content, const std::string& name);
    void AddItem();

    void ReadFields(const engine::TemplateFields& fields) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    CH5BBSItem* Recycle(const std::string& content, const std::string& name);

    std::mt19937 m_random{20261229u};
};

} // namespace game
