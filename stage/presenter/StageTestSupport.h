/*
 * Extends the chat fixture to a stage that loads real templates, pictures and tables, so that
 * tests can drive characters and backgrounds and then inspect the outcome. SetUp lets the base
 * class build the chat module first, then swaps in the install folder's content and adds the
 * pools. The static helpers find a character by its key and answer with a null or an impossible
 * value when it is absent, so a test can check for absence without a crash.
 */
#pragma once
#include <filesystem>
#include <string>

#include "engine/assets/Paths.h"
#include "engine/assets/Pool.h"
#include "engine/assets/Resources.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "framework/data/CustomDataManager.h"
#include "framework/data/DataManager.h"
#include "framework/data/PoolManager.h"
#include "framework/data/ResourceManager.h"
#include "framework/modules/EngineManager.h"
#include "proto/DataRecords.pb.h"
#include "stage/chat/ChatTestSupport.h"
#include "stage/presenter/UIChatExpression.h"

namespace game::testing {

// The chat module's stage on the built install folder (templates, placeholder pictures, background
// templates) with the shipped characters, expression tables and backgrounds, and a background pool.
class StageFixture : public ChatFixture {
protected:
    // The base class must run first: m_data and the chat module that Stage() reaches through come
    // from there.
    void SetUp() override {
        ChatFixture::SetUp();
        engine::Paths::SetInstallDir(MISTLIGHT_INSTALL_DATA_DIR);
        engine::Resources::ClearCache();
        // Both caches are emptied after the folder change, or assets loaded under the previous
        // folder could still be served.
        ResourceManager::Instance().ClearCache();
        namespace fs = std::filesystem;
        for (const fs::directory_entry& entry :
             fs::directory_iterator(std::string(MISTLIGHT_INSTALL_DATA_DIR) + "/Data")) {
            const std::string name = entry.path().filename().string();
            // Only these tables are taken from the install folder, replacing files of the same
            // name; other tables stay as the chat fixture left them.
            if (name == "Characters.dat" || name == "TEXBackGround.dat" || name == "CH5BBSItemsList.dat" ||
                name.starts_with("CharExp_"))
                fs::copy_file(entry.path(), m_data.folder() / ("Data/" + name), fs::copy_options::overwrite_existing);
        }
        // Comes after the copy, so that tables are next read from the new files.
        ReleaseTables();
        engine::SceneObject& root = engine::SceneObject::Create("EngineManager");
        root.SetActive(false);
        EngineManager* engineManager = &root.AddComponent<EngineManager>();
        EngineManager::Instance = engine::Ref<EngineManager>(engineManager);
        engine::SceneObject& poolsObj = engine::SceneObject::Create("Pools");
        poolsObj.SetActive(false);
        PoolManager* pools = &poolsObj.AddComponent<PoolManager>();
        // The object is switched on only once its component is attached, and before ActivePool is
        // asked for a pool.
        poolsObj.SetActive(true);
        engineManager->backGroundPools = engine::Ref<PoolManager>(pools);
        engineManager->backGroundPool = pools->ActivePool(1);
        engineManager->closeUpPool = std::make_unique<engine::Pool>("CloseUps");
        Stage().OpenUIBase();
        Stage().HideAllFaceExpressions(false);
    }
    void TearDown() override {
        EngineManager::Instance.Reset();
        ReleaseTables();
        ChatFixture::TearDown();
    }
    static void ReleaseTables() {
        DataManager<data::Characters>::Release();
        DataManager<data::TEXBackGround>::Release();
        CustomDataManager<data::CharactersExpression>::Release();
    }

    // Dereferences without a check, so it may be used only between SetUp and TearDown.
    static UIChatExpression& Stage() { return *ChatManager::Instance().uichatExpression.Get(); }
    static engine::Image* Character(const std::string& key) { return Stage().CharacterImage(key); }
    static engine::RectTransform* Rect(const std::string& key) {
        engine::Image* image = Character(key);
        return image ? image->owner().rectTransform() : nullptr;
    }
    // -1 lies outside the alpha range, which tells a missing character from a fully transparent
    // one at 0.
    static float Alpha(const std::string& key) { return Character(key) ? Character(key)->color().a : -1.0f; }
    static engine::Vec3 Position(const std::string& key) {
        // A point far off the stage stands for "no such character", so a comparison with a real
        // position fails instead of passing by chance at zero.
        return Rect(key) ? Rect(key)->anchoredPosition3D() : engine::Vec3{-9999, -9999, -9999};
    }
};

} // namespace game::testing
