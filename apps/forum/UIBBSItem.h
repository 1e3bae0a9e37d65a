#pragma once
#include <memory>

#include "engine/core/Object.h"
#include "framework/ui/UIItem.h"
#include "proto/DataRecords.pb.h"

namespace engine {
class Image;
class SceneObject;
class Text;
} // namespace engine

namespace game {

// One row of the forum's thread list: title, writer and post time, and the new mark.
// - InitData names the row's object "Thread" + the thread id.
// - SetNew(true) shows the mark and makes the row its parent's last child, so new threads sit at the
//   bottom of the list.
// - A click hides the mark and opens the thread with the title the row shows.
class UIBBSItem : public UIItem {
public:
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> writer;
    engine::Ref<engine::Text> postTime;
    engine::Ref<engine::Image> newImage; // the new mark's picture; the pad's pointer sits on it
    engine::Ref<engine::SceneObject> newitem;
    std::shared_ptr<data::BBSList> listItem;

    void InitData(std::shared_ptr<data::BBSList> item);
    void SetNew(bool isnew);
    void PointerClick() override;

    void ReadFields(const engine::TemplateFields& fields) override;
};

} // namespace game
