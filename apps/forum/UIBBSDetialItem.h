#pragma once
#include "engine/core/Object.h"
#include "framework/ui/UIItem.h"
#include "proto/DataRecords.pb.h"

namespace engine {
class Image;
class Text;
} // namespace engine

namespace game {

// One floor of a forum thread: the poster's portrait and name, the post text wrapped at 72 width units
// and the floor number ("3#").
// - InitData places the floor at the running height h and lowers h by the floor's height: 400 for up
//   to four lines, 65 more for each line after.
class UIBBSDetialItem : public UIItem {
public:
    engine::Ref<engine::Image> portrait;
    engine::Ref<engine::Text> name;
    engine::Ref<engine::Text> postcontent;
    engine::Ref<engine::Text> floor;

    void InitData(const data::BBSFormData& formdata, int floorNumber, float& h);

    void ReadFields(const engine::TemplateFields& fields) override;
};

} // namespace game
