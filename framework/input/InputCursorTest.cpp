/*
 * Checks the cursor against a table built in memory, comparing texture pointers to tell which
 * picture is shown. SetUp builds the table, and MakeCursor hands it to a new cursor before that
 * cursor wakes, so the tests using it need no asset files. The last test leaves the cursor out and
 * loads tables from files it writes itself. Instance is static and shared by all tests, so
 * TearDown clears it.
 */
#include "framework/input/InputCursor.h"

#include <gtest/gtest.h>

#include "engine/assets/Paths.h"
#include "engine/assets/Resources.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/PointerEventData.h"
#include "framework/testing/FrameworkFixture.h"
#include "framework/ui/UIBase.h"

namespace game {
namespace {

// Each call makes a separate texture, so two pictures never compare equal even though they are
// made alike. The pixels are kept because Show falls back to the default pointer for a texture
// without them.
std::shared_ptr<engine::Texture> Picture() {
    engine::TextureOptions options;
    options.keepPixels = true;
    return engine::Texture::FromPixels(2, 2, nullptr, options);
}

// A cursor table of three families with four pictures each; pictures[type][mode].
class InputCursorTest : public testing::FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        table = std::make_shared<InputCursorAsset>();
        for (int type = 0; type < 3; ++type) {
            CursorUnit& unit = table->cursors.emplace_back();
            unit.cursorType = static_cast<InputCursorType>(type);
            for (int mode = 0; mode < 4; ++mode)
                unit.cursours.push_back(Picture());
        }
    }
    void TearDown() override {
        // Cleared before the base fixture tears down, so no later test finds this cursor as the
        // first one and destroys its own. A cursor destroyed after this point also fails the
        // Instance check in OnDestroy.
        InputCursor::Instance.Reset();
        FrameworkFixture::TearDown();
    }
    InputCursor& MakeCursor(const std::string& name) {
        engine::SceneObject& obj = engine::SceneObject::Create(name, nullptr);
        // While the object is inactive, adding the component does not wake it. That leaves time to
        // set cursorData; otherwise Awake would look for the default asset instead of using this
        // table.
        obj.SetActive(false);
        InputCursor& cursor = obj.AddComponent<InputCursor>();
        cursor.cursorData = table;
        obj.SetActive(true);
        return cursor;
    }
    // The indices are not checked, so ask only for cells that the table still holds.
    const std::shared_ptr<engine::Texture>& At(InputCursorType type, InputCursorMode mode) const {
        return table->cursors[static_cast<int>(type)].cursours[static_cast<int>(mode)];
    }
    std::shared_ptr<InputCursorAsset> table;
};

TEST_F(InputCursorTest, StartsNormalAndPutsThePreviousPictureBack) {
    InputCursor& cursor = MakeCursor("Cursor");
    EXPECT_EQ(cursor.shownCursor(), At(InputCursorType::Normal, InputCursorMode::Normal));

    // Awake has already made Normal/Normal current. This call moves it to oriCursor, and the next
    // one replaces it there with Phone/Click.
    cursor.SetCursor(InputCursorType::Phone, InputCursorMode::Click);
    cursor.SetCursor(InputCursorType::Phone, InputCursorMode::Normal);
    EXPECT_EQ(cursor.oriCursor, At(InputCursorType::Phone, InputCursorMode::Click));
    EXPECT_EQ(cursor.shownCursor(), At(InputCursorType::Phone, InputCursorMode::Normal));
    cursor.SetOriCursor();
    EXPECT_EQ(cursor.shownCursor(), At(InputCursorType::Phone, InputCursorMode::Click));
    EXPECT_EQ(cursor.currentCursor, At(InputCursorType::Phone, InputCursorMode::Normal)) << "fields stay";
}

TEST_F(InputCursorTest, ALockedCursorIgnoresEveryChange) {
    InputCursor& cursor = MakeCursor("Cursor");
    cursor.SetCursor(InputCursorType::BBS, InputCursorMode::Hover);
    cursor.lockState = true;
    cursor.SetCursor(InputCursorType::Phone, InputCursorMode::Drag);
    // oriCursor holds Normal/Normal here, so without the lock this call would visibly change the
    // pointer.
    cursor.SetOriCursor();
    EXPECT_EQ(cursor.shownCursor(), At(InputCursorType::BBS, InputCursorMode::Hover));
    EXPECT_EQ(cursor.currentCursor, At(InputCursorType::BBS, InputCursorMode::Hover));
}

TEST_F(InputCursorTest, APictureOutsideTheTableChangesNothing) {
    InputCursor& cursor = MakeCursor("Cursor");
    // The cursor shares this table, so the cut takes effect at once: the BBS row is left with mode
    // 0 only.
    table->cursors[2].cursours.resize(1);
    // One pair for each bound: a row past the three families, a negative row, a column past the
    // shortened row and a column past a full row of four.
    for (auto [type, mode] : {std::pair{3, 0}, std::pair{-1, 0}, std::pair{2, 1}, std::pair{0, 4}}) {
        cursor.SetCursor(static_cast<InputCursorType>(type), static_cast<InputCursorMode>(mode));
        EXPECT_EQ(cursor.shownCursor(), At(InputCursorType::Normal, InputCursorMode::Normal)) << type << "," << mode;
        // Only Awake has set a picture so far, with nothing current before it. A refused call
        // returns before oriCursor is assigned, so it stays null.
        EXPECT_EQ(cursor.oriCursor, nullptr);
    }
}

TEST_F(InputCursorTest, ASecondCursorDestroysItselfAndTheFirstStays) {
    InputCursor& first = MakeCursor("First");
    // Awake has already asked for the destruction when MakeCursor returns. The Ref is what lets
    // the test see, a frame later, that the object is gone.
    engine::Ref<InputCursor> second(MakeCursor("Second"));
    StepFrames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(InputCursor::Instance.Get(), &first);
}

TEST_F(InputCursorTest, AScreenSetsItsCursorFamilyForThePrimaryPointerOnly) {
    InputCursor& cursor = MakeCursor("Cursor");
    engine::SceneObject& obj = engine::SceneObject::CreateUI("Forum", nullptr);
    UIBase& screen = obj.AddComponent<UIBase>();
    screen.cursorType = InputCursorType::BBS;
    engine::PointerEventData second;
    // Id 1 stands for a further pointer, which must not change the cursor; the default-constructed
    // event below counts as the primary one.
    second.pointerId = 1;
    screen.OnPointerEnter(second);
    EXPECT_EQ(cursor.shownCursor(), At(InputCursorType::Normal, InputCursorMode::Normal));
    engine::PointerEventData primary;
    screen.OnPointerEnter(primary);
    EXPECT_EQ(cursor.shownCursor(), At(InputCursorType::BBS, InputCursorMode::Normal));
}

TEST_F(InputCursorTest, TheTableAssetReadsRowsAndKeepsMissingPicturesEmpty) {
    WriteFile("UITexture/Cursor/Table.json",
              R"({"cursors": [{"cursorType": 0, "cursours": ["UITexture/Cursor/Missing", "UITexture/Cursor/Gone"]}]})");
    // Valid JSON, but an array at the top level, so Load gets past reading and stops at its object
    // check. The path None is never written and fails one step earlier.
    WriteFile("UITexture/Cursor/Broken.json", R"([1, 2])");
    std::shared_ptr<InputCursorAsset> asset = InputCursorAsset::Load("UITexture/Cursor/Table");
    ASSERT_NE(asset, nullptr);
    ASSERT_EQ(asset->cursors.size(), 1u);
    // Neither PNG exists, yet both entries count: a missing picture takes up its column as
    // nullptr.
    EXPECT_EQ(asset->cursors[0].cursours.size(), 2u);
    EXPECT_EQ(asset->cursors[0].cursours[0], nullptr);
    EXPECT_EQ(InputCursorAsset::Load("UITexture/Cursor/Broken"), nullptr);
    EXPECT_EQ(InputCursorAsset::Load("UITexture/Cursor/None"), nullptr);
}

} // namespace
} // namespace game
