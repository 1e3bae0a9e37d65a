#pragma once
#include <vector>

#include "stage/scenes/BackGroundEvent.h"

namespace engine {
class RectTransform;
class TemplateFields;
} // namespace engine

namespace game {

// The chat room at night (the chapter-6 message list): ShowMessage reveals the rows one by one on the
// per-frame hub, each sliding up out of the screen's depth while the list scrolls up to make room
// (122 units a row; the tall rows 13 and 14 520 and 760). Row i is followed by a pause of cds[i]
// seconds (none without an entry).
class BGEventTriggerCH6SP : public BackGroundEvent {
public:
    std::vector<engine::Ref<engine::RectTransform>> items;
    engine::Ref<engine::RectTransform> content;
    std::vector<float> cds;

    BGEventTriggerCH6SP();
    void AddItem(int num);
    engine::Routine IE_AddItems();

    void ReadFields(const engine::TemplateFields& fields) override;
};

} // namespace game
