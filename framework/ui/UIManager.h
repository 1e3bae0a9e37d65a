#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/core/OrderedMap.h"
#include "framework/modules/Singleton.h"

namespace game {

class UIViewer;

// Exactly one viewer per sorting layer: modules that register the same layer share one canvas.
// A fresh manager is installed at every game start.
class UIManager : public Singleton<UIManager> {
public:
    engine::OrderedMap<int, engine::Ref<UIViewer>> uiviewers;

    // The viewer of layer `id`, made from "UIPrefabs/UIViewer" on first request; later requests
    // ignore the other arguments. Returns nullptr (logged) if the template cannot be made.
    UIViewer* CreatViewer(int id, const std::string& name, int rendermode, bool canSelect);
    UIViewer* GetViewer(int id) const;
};

} // namespace game
