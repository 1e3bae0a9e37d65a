#pragma once
#include <fstream>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Paths.h"
#include "engine/assets/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TempFolder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "framework/data/ResourceManager.h"
#include "framework/modules/GameManager.h"
#include "framework/modules/MonoCenter.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIViewer.h"

namespace game::testing {

// A logic-only engine with an install folder of its own: the viewer template and whatever screen
// templates a test writes, the per-frame hub, and fresh game singletons.
class FrameworkFixture : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Paths::SetInstallDir(m_install.path());
        engine::Resources::ClearCache();
        engine::ComponentRegistry::Register<engine::Canvas>("Canvas");
        engine::ComponentRegistry::Register<engine::CanvasScaler>("CanvasScaler");
        engine::ComponentRegistry::Register<engine::GraphicRaycaster>("GraphicRaycaster");
        engine::ComponentRegistry::Register<UIViewer>("UIViewer");
        engine::ComponentRegistry::Register<UIBase>("UIBase");
        WriteFile("UIPrefabs/UIViewer.json", R"({"name": "UIViewer", "rect": {},
            "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}, {"type": "GraphicRaycaster"},
                           {"type": "UIViewer"}]})");
        ResetGameSingletons();
        UIManager::Renew();
        ResourceManager::Renew();
        MonoCenter::CreatMonoCenter();
    }
    void TearDown() override {
        ResetGameSingletons();
        EngineFixture::TearDown();
    }

    // Writes a file under the install folder (creating its folders).
    void WriteFile(const std::string& relative, const std::string& text) {
        const std::string path = m_install / relative;
        engine::Paths::EnsureDirectory(path.substr(0, path.rfind('/')));
        std::ofstream(path) << text;
    }
    // A screen template with a plain UIBase on its root.
    void WriteScreen(const std::string& relative) {
        WriteFile("UIPrefabs/" + relative + ".json", R"({"rect": {}, "components": [{"type": "UIBase"}]})");
    }

private:
    engine::testing::TempFolder m_install;
};

} // namespace game::testing
