#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/OrderedMap.h"
#include "framework/modules/ModuleTypes.h"
#include "framework/modules/Singleton.h"
#include "framework/util/Ref.h"

namespace game {

class UIViewer;

// What every module manager has: a state machine, its viewers (one canvas per sorting layer), and a
// live record (ModuleData) that shares each viewer's own record, so a save taken at any moment holds
// the states, layers and open screens of that moment.
//
// - Init(type) leaves the module in Shutdown with an empty viewer map; a type other than NULL puts
//   the record into the game manager's module table.
// - Open/Close/PauseModule set the state and then run the matching one-shot action, if set.
// - RefeshModuleState reapplies a saved record: the state first (Pause opens, then pauses), then each
//   saved viewer's layer and each saved screen's open state, in the saved order.
// - ShutDown destroys the module's viewers (a viewer shared with another module goes with whichever
//   module shuts down first; the other skips it).
class ModuleBase {
public:
    virtual ~ModuleBase() = default;

    Ref<UIViewer> uiviewerBase;
    std::vector<Ref<UIViewer>> overViewers;
    std::shared_ptr<ModuleData> moduleData;
    ModuleType type = ModuleType::NULL_;
    std::function<void()> closeAction;
    std::function<void()> openAction;
    std::function<void()> pauseAction;
    engine::OrderedMap<std::string, Ref<UIViewer>> uiviewers;

    virtual void Init(ModuleType moduleType);
    // Render modes: 0 screen-space overlay, 1 screen-space camera, 2 world space.
    virtual UIViewer* RegisterUIViewer(int uiViewerLayer, const std::string& uiname, int canvasRenderMode,
                                       bool canSelect);
    virtual void OpenModule();
    virtual void CloseModule();
    virtual void PauseModule();
    virtual void SetModuleState(ModuleState state);
    virtual void ShutDown();

    ModuleState moduleState();
    void moduleState(ModuleState state);
    void HideModule(bool isHide);
    void RefeshModuleState(const ModuleData& target);

    // The module's record, created on first use.
    ModuleData& EnsureModuleData();
};

// A module manager: a lazily created singleton with the module base.
template <typename T> class ModuleManagerBase : public ModuleBase, public Singleton<T> {};

} // namespace game
