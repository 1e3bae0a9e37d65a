#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"
#include "proto/DataRecords.pb.h"

namespace engine {
class SceneObject;
}

namespace game {

// A choice panel: one row per option, stacked in the middle of the screen.
// - ShowOptions opens the panel with the option lines `selectid` of `chats`, their texts from the
//   script engine (untimed, nothing run). Options whose index is in `selectedChoises` are not offered
//   again. Clicking a row closes the panel and hands the option's index to the chat runner.
// FIXME: the chat choice screens have no staging yet (faded characters, film bars, camera, music
// blur), no arrows or timer and no controller navigation.
class UIChoise : public UIBase {
public:
    void ShowOptions(const std::map<int, std::shared_ptr<data::ChatBase>>& chats, const std::vector<int>& selectid,
                     const std::vector<int>& selectedChoises);
    int optionCount() const { return static_cast<int>(m_rows.size()); }

private:
    void Choose(int index);
    void ClearRows();

    std::vector<engine::Ref<engine::SceneObject>> m_rows;
};

} // namespace game
