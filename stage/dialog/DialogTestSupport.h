/*
 * Gives dialog tests a running dialog module with known data: the shipped templates, one clue, one
 * question and one picture of 40 by 30 pixels. SetUp puts files and records in place before the
 * module's Init, which builds its screens from them, and TearDown releases the loaded tables
 * before the base fixture goes. The accessors at the end reach into the live screen, so they hold
 * good just between the two.
 */
#pragma once
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/assets/Paths.h"
#include "engine/assets/Resources.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "framework/data/DataManager.h"
#include "framework/data/DataTestSupport.h"
#include "framework/input/InputCenter.h"
#include "framework/testing/FrameworkFixture.h"
#include "game/GameComponents.h"
#include "proto/DataRecords.pb.h"
#include "stage/dialog/DialogManager.h"

namespace game::testing {

namespace fs = std::filesystem;

// The dialog module on the shipped templates, with a clue, a question and one free picture (id 12).
class DialogFixture : public FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        const fs::path install = engine::Paths::installDir();
        fs::copy(fs::path(MISTLIGHT_CONTENT_DIR) / "UIPrefabs", install / "UIPrefabs",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        WritePicture(install / "UITexture/Dialog/Free/Letter.png", 40, 30);
        // Resources kept from an earlier test would hide the files just written, so the cache is
        // emptied before anything is loaded.
        engine::Resources::ClearCache();
        // The templates name game components, which must be registered before Init creates objects
        // from them.
        RegisterGameComponents();
        WriteRecords();
        DialogManager::Instance().Init(ModuleType::Dialog);
        StepFrames(1);
    }
    void TearDown() override {
        // These tables are static and would carry their records over into the next test.
        DataManager<data::NoteClue>::Release();
        DataManager<data::NoteQuestion>::Release();
        DataManager<data::TEXDialogItem>::Release();
        FrameworkFixture::TearDown();
    }

    // Returns void because the ASSERT macros leave the function with a plain return. The missing
    // folders are made first, since saving the image does not create them.
    static void WritePicture(const fs::path& path, int w, int h) {
        fs::create_directories(path.parent_path());
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
        ASSERT_NE(surface, nullptr);
        SDL_FillRect(surface, nullptr, 0xff8080ff);
        ASSERT_EQ(IMG_SavePNG(surface, path.c_str()), 0);
        SDL_FreeSurface(surface);
    }
    void WriteRecords() {
        data::NoteClue clue;
        clue.set_id(7);
        clue.set_content("门把手上的泥");
        data::NoteQuestion question;
        question.set_id(3);
        question.set_content("谁在撒谎？");
        data::TEXDialogItem picture;
        picture.set_id(12);
        picture.set_texname("Letter");
        m_data.WriteData("NoteClue", ListBytes({clue.SerializeAsString()}));
        m_data.WriteData("NoteQuestion", ListBytes({question.SerializeAsString()}));
        m_data.WriteData("TEXDialogItem", ListBytes({picture.SerializeAsString()}));
    }

    // The accessors dereference without a check, so a test needs a successful SetUp before it uses
    // them.
    static UIDialog& Dialog() { return *DialogManager::Instance().uidialog.Get(); }
    static UIDialogFixedItem& Notice() { return *Dialog().uidialogFixedItem.Get(); }
    static engine::Vec3 NoticePosition() { return Notice().owner().transform().localPosition(); }
    static engine::SceneObject& FreeRoot() { return Dialog().uidialogFreeItemRoot.Get()->owner(); }
    // Gives null both for a key that is not listed and for a listed item that no longer exists.
    static UIDialogFreeItem* FreeItem(const std::string& key) {
        const engine::Ref<UIDialogFreeItem>* entry = Dialog().uidialogFreeItems.Find(key);
        return entry ? entry->Get() : nullptr;
    }
    static engine::Vec2 Anchored(const engine::Component& c) { return c.owner().rectTransform()->anchoredPosition(); }

    DataFolder m_data;
};

} // namespace game::testing
