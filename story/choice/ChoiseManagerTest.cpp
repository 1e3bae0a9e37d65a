#include "story/choice/ChoiseManager.h"

#include <gtest/gtest.h>

#include "engine/input/VirtualPad.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/input/ButtonsManager.h"
#include "framework/sound/SoundManager.h"
#include "game/GameScenes.h"
#include "stage/camera/CameraManager.h"
#include "stage/presenter/StageTestSupport.h"
#include "story/choice/ButtonsManagerNormalChoise.h"
#include "story/choice/UIChoiseItem.h"

namespace game {
namespace {

using testing::TestLine;

using Table = std::map<int, std::shared_ptr<data::ChatBase>>;

// The table is keyed by line id. An id given twice keeps its first text, since emplace does not
// replace an entry, and an id left out gives a test its missing option line, as 99 does below.
Table Options(const std::vector<std::pair<int, std::string>>& lines) {
    Table table;
    for (const auto& [id, content] : lines) {
        auto line = std::make_shared<data::ChatBase>();
        line->set_id(id);
        line->set_content(content);
        line->set_chattype("Normal");
        table.emplace(id, line);
    }
    return table;
}

// A choice of `kind` at line 10 whose options 11 … lead to lines 21 …, and the way in (1).
std::vector<TestLine> ChoiceTable(const std::string& kind, const std::vector<std::string>& options) {
    std::vector<TestLine> table = {{1, "", -1, "开始。", 10}};
    std::vector<int> ids;
    for (size_t k = 0; k < options.size(); ++k) {
        const int id = 11 + static_cast<int>(k);
        ids.push_back(id);
        table.push_back({id, "", -1, options[k], 21 + static_cast<int>(k)});
        table.push_back({21 + static_cast<int>(k), "", -1, "答" + std::to_string(k) + "。", -1});
    }
    table.push_back({10, "", -1, "怎么办？", -1, kind, ids});
    return table;
}

class ChoiseManagerTest : public testing::StageFixture {
protected:
    void TearDown() override {
        // The pad goes first, while the input it feeds still exists, and the base fixture is torn
        // down last, after what these tests added to it.
        m_pad.reset();
        ButtonsManager::Close();
        CameraManager::Clear();
        StageFixture::TearDown();
    }
    static ChoiseManager& Choices() { return ChoiseManager::Instance(); }
    // at() throws on an index past the screen's rows, so a wrong row number stops the test instead
    // of reading beyond the vector.
    static UIChoiseItem& Row(const Ref<UIChoise>& screen, size_t k) { return *screen.Get()->uichoises.at(k).Get(); }
    // A missing label reads as "?", so it cannot pass for a label that is there but empty.
    static std::string Text(const engine::Ref<engine::Text>& text) { return text.Get() ? text.Get()->text() : "?"; }
    static float X(UIChoiseItem& row) { return row.owner().rectTransform()->anchoredPosition().x; }
    // Starts the chat on the choice and lets it offer its options.
    void Offer(const std::string& kind, const std::vector<std::string>& options) {
        WriteTable("C", ChoiceTable(kind, options));
        Chat().StartChat(ChatType::Conversation, "C", 1);
        Advance();
        Advance();
    }
    void AttachPad() {
        m_pad = std::make_unique<engine::VirtualPad>(0x1234, 0x5678);
        ASSERT_TRUE(m_pad->ok()) << SDL_GetError();
        StepFrames(2);
    }
    void Tap(SDL_GameControllerButton button) {
        // Press and release get a frame each, so two taps of one button are seen as two pushes and
        // not as one button held down.
        m_pad->Button(button, true);
        StepFrames(1);
        m_pad->Button(button, false);
        StepFrames(1);
    }

    std::unique_ptr<engine::VirtualPad> m_pad;
};

TEST_F(ChoiseManagerTest, OptionTextsMarkTakenOptionsAndTurnArrowsIntoAnArrowChoice) {
    const Table table = Options({{11, "甲"}, {12, "乙"}, {13, "↑ 上去"}});
    struct Case {
        const char* name;
        ChoiseType kind;
        std::vector<int> ids;
        std::vector<int> taken;
        const char* currentKind; // the chat's current line, nullptr for none
        std::vector<std::string> texts;
        ChoiseType becomes;
    };
    const Case cases[] = {
        {"taken marked, no current line",
         ChoiseType::Phone,
         {11, 12},
         {1},
         nullptr,
         {"甲", "Selected乙"},
         ChoiseType::Phone},
        {"taken marked on a Select",
         ChoiseType::ChatNormal,
         {11, 12},
         {0},
         "Select",
         {"Selected甲", "乙"},
         ChoiseType::ChatNormal},
        {"LoopSelect2 marks nothing",
         ChoiseType::ChatNormal,
         {11, 12},
         {0, 1},
         "LoopSelect2",
         {"甲", "乙"},
         ChoiseType::ChatNormal},
        {"an arrow makes it an arrow choice",
         ChoiseType::ChatNormal,
         {11, 13},
         {},
         "Select",
         {"甲", "↑ 上去"},
         ChoiseType::ChatNormal2},
        {"other kinds keep their kind", ChoiseType::ChatKey, {13}, {}, "KeySelect", {"↑ 上去"}, ChoiseType::ChatKey},
        {"a missing line is an empty row",
         ChoiseType::ChatNormal,
         {11, 99, 12},
         {},
         nullptr,
         {"甲", "", "乙"},
         ChoiseType::ChatNormal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The current line decides whether taken options are marked, so one left from the previous
        // case would change the cases that want none.
        Chat().currentchat.reset();
        if (c.currentKind) {
            Chat().currentchat = std::make_shared<data::ChatBase>();
            Chat().currentchat->set_chattype(c.currentKind);
        }
        m_data.errors.clear();
        // OptionTexts takes the kind by reference and may turn it into ChatNormal2, so it is
        // handed a copy and the case stays as written.
        ChoiseType kind = c.kind;
        EXPECT_EQ(ChoiseManager::OptionTexts(kind, table, c.ids, c.taken), c.texts);
        EXPECT_EQ(kind, c.becomes);
        // One logged error is expected per empty text. This count works because no option in the
        // table has empty content: the ids {11, 99, 12} give one empty text and one error.
        EXPECT_EQ(m_data.errors.size(), std::count(c.texts.begin(), c.texts.end(), std::string()));
    }
    Chat().currentchat.reset();
}

TEST_F(ChoiseManagerTest, APlainChoiceHidesTakenRowsInPlaceAndAnswersTheChat) {
    Offer("Select", {"甲", "乙", "丙"});
    ASSERT_TRUE(Choices().uiChatNormalChoise.Get()->isactive);
    UIChoise& screen = *Choices().uiChatNormalChoise.Get();
    // Row 2's height is noted on the first offer, when nothing is taken, to show later that hiding
    // row 1 leaves a gap and does not move row 2 up.
    const float y2 = Row(Choices().uiChatNormalChoise, 2).owner().rectTransform()->anchoredPosition().y;
    TakeOption(1);
    EXPECT_FALSE(screen.isactive);
    StepFrames(1);
    EXPECT_EQ(LineId(), 22);
    Chat().ShowChat("C", 10); // back at the choice: option 1 is taken
    Advance();
    ASSERT_TRUE(screen.isactive);
    for (size_t k : {0u, 2u}) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(Row(Choices().uiChatNormalChoise, k).owner().activeSelf());
        EXPECT_FLOAT_EQ(X(Row(Choices().uiChatNormalChoise, k)), UIChoise::kPlainX);
    }
    EXPECT_FALSE(Row(Choices().uiChatNormalChoise, 1).owner().activeSelf());
    EXPECT_FALSE(Row(Choices().uiChatNormalChoise, 3).owner().activeSelf()) << "beyond the options";
    EXPECT_FLOAT_EQ(Row(Choices().uiChatNormalChoise, 2).owner().rectTransform()->anchoredPosition().y, y2);
    EXPECT_EQ(Text(Row(Choices().uiChatNormalChoise, 2).buttonContent), "丙");
    EXPECT_EQ(OfferedOptions(), 2);
}

// The texts go straight into SetContents, with the "Selected" mark already in them, so neither the
// chat nor the staging of a kind takes part. The mark must vanish from the label and disable the
// row, which still stays visible.
TEST_F(ChoiseManagerTest, RowsOfEveryOtherKindKeepTakenOptionsDisabledInPlace) {
    const std::string white = "<color=#ffffffff>";
    struct Case {
        const char* name;
        ChoiseType kind;
        std::vector<std::string> texts;
        // per row: answer, title, third field ("-" for a row not shown)
        std::vector<std::array<std::string, 3>> rows;
        std::vector<bool> enabled;
        std::vector<float> tint; // red channel of the row image
    };
    // A key text is split at "$" into title, answer and third field. "A$B$xyz" gives the title
    // 【A】, the answer B, and xyz with x and z in white and y left plain; "答", without a "$", is
    // all answer and has no title. For phone and forum rows the colour #ff0000ff becomes
    // #8d2e2cff.
    const Case cases[] = {
        {"key fields",
         ChoiseType::ChatKey,
         {"A$B$", "A$B$xyz", "Selected甲$乙$丙丁戊"},
         {{"B", "【A】", ""},
          {"B", "【A】", white + "x</color>y" + white + "z</color>"},
          {"乙", "【甲】", white + "丙</color>丁" + white + "戊</color>"}},
         {true, true, false},
         {1, 1, 0.2f}},
        {"key with fewer fields",
         ChoiseType::ChatKey,
         {"A$", "答"},
         {{"", "【A】", ""}, {"答", "", ""}},
         {true, true},
         {1, 1}},
        {"phone colours",
         ChoiseType::Phone,
         {"<color=#ff0000ff>红</color>", "Selected旧"},
         {{"<color=#8d2e2cff>红</color>", "", ""}, {"旧", "", ""}},
         {true, false},
         {1, 0.2f}},
        {"forum colours",
         ChoiseType::BBS,
         {"x", "<color=#ff0000ff>y</color>"},
         {{"x", "", ""}, {"<color=#8d2e2cff>y</color>", "", ""}},
         {true, true},
         {1, 1}},
        {"observation taken is not tinted",
         ChoiseType::Observe,
         {"看", "Selected问"},
         {{"看", "", ""}, {"问", "", ""}},
         {true, false},
         {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIChoise& screen = *Choices().Screen(c.kind);
        // Row 1 starts out white, so the tint read below is what SetContents did and not a colour
        // the image had before. It matters most for the observation case, where the taken row 1
        // must still be at 1.
        if (UIChoiseItem* row = screen.uichoises[1].Get()) row->image.Get()->color(engine::Color::White());
        screen.OpenUIBase();
        screen.SetContents(c.texts, c.kind);
        for (size_t k = 0; k < screen.uichoises.size(); ++k) {
            SCOPED_TRACE(k);
            UIChoiseItem& row = *screen.uichoises[k].Get();
            if (k >= c.rows.size()) {
                EXPECT_FALSE(row.owner().activeSelf());
                continue;
            }
            EXPECT_EQ(Text(row.buttonContent), c.rows[k][0]);
            if (c.kind == ChoiseType::ChatKey) {
                EXPECT_EQ(Text(row.contentTitle1), c.rows[k][1]);
                EXPECT_EQ(Text(row.contentTitle2), c.rows[k][2]);
            }
            EXPECT_EQ(row.enabled(), c.enabled[k]);
            EXPECT_FLOAT_EQ(row.image.Get()->color().r, c.tint[k]);
        }
        // The key screen serves two cases, so it is closed before the next one opens it.
        screen.CloseUIBase();
    }
}

// The key choice: the partner at bind point 1 stays, the others fade; rows wait for the camera; the
// answer brings everyone back and lets the music go.
TEST_F(ChoiseManagerTest, AKeyChoiceStagesTheStageAndWaitsForTheCamera) {
    BuildCameraRig();
    CameraManager::Instance().Init(ModuleType::NULL_);
    SoundManager::Instance().Init(ModuleType::Sound);
    // The third argument is the bind point: character 4 goes to point 1 and is the partner,
    // character 2 goes to point 3 and has to fade.
    Stage().CharaExpMoveIn("4-1", -1, 1, 0, 0);
    Stage().CharaExpMoveIn("2-1", -1, 3, 0, 0);
    StepSeconds(1.2);
    // The staging tells the partner by this x position, so the test is only meaningful once the
    // move in has ended exactly there.
    ASSERT_FLOAT_EQ(Position("4").x, ChoiseManager::kKeyBindX);
    Offer("KeySelect", {"灯$他知道$雾灯", "船$他不知道$"});
    UIChoise& key = *Choices().uiChatKeyChoise.Get();
    ASSERT_TRUE(key.isactive);
    EXPECT_TRUE(SoundManager::Instance().blurBGMlock);
    EXPECT_FALSE(ChatManager::Instance().uiviewerBase.Get()->canvas()->enabled());
    EXPECT_FALSE(Row(Choices().uiChatKeyChoise, 0).canUse) << "the camera is still moving";
    Row(Choices().uiChatKeyChoise, 0).PointerClick();
    EXPECT_EQ(LineId(), 10) << "a click during the glide is refused";
    // By now the camera has called back, which frees the rows, and the fade has run out.
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(Alpha("2"), 0.0f);
    EXPECT_FLOAT_EQ(Alpha("4"), 1.0f);
    ASSERT_TRUE(Row(Choices().uiChatKeyChoise, 0).canUse);
    TakeOption(1);
    // The music lock goes at the moment of the answer; the screen, the fade back and the chat box
    // are checked only after another second.
    EXPECT_FALSE(SoundManager::Instance().blurBGMlock);
    StepSeconds(1.0);
    EXPECT_FALSE(key.isactive);
    EXPECT_FLOAT_EQ(Alpha("2"), 1.0f);
    EXPECT_EQ(LineId(), 22);
    EXPECT_TRUE(ChatManager::Instance().uiviewerBase.Get()->canvas()->enabled());

    // A chat that ends under a key choice closes it and does not leave the music locked.
    Offer("KeySelect", {"灯$他知道$", "船$他不知道$"});
    ASSERT_TRUE(key.isactive);
    // No time passes between ending the chat and the checks, so closing the screen and freeing the
    // music must both happen inside EndChat.
    Chat().EndChat();
    EXPECT_FALSE(key.isactive);
    EXPECT_FALSE(SoundManager::Instance().blurBGMlock);
}

TEST_F(ChoiseManagerTest, ThePadTakesPlainRowsByConfirmAndArrowRowsByOnePush) {
    AttachPad();
    Offer("Select", {"甲", "乙", "丙"});
    Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(LineId(), 10) << "the screen is still appearing";
    StepSeconds(0.3);
    Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN); // the first push selects row 0
    Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    Tap(SDL_CONTROLLER_BUTTON_A);
    StepFrames(1);
    EXPECT_EQ(LineId(), 22);
    // The first chat is ended so that the second offer starts afresh.
    Chat().EndChat();

    Offer("Select", {"↑ 灯", "→ 礁石", "↓ 船", "← 水"});
    ASSERT_TRUE(Choices().uiChatNormalChoise2.Get()->isactive);
    StepSeconds(0.4);
    Tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    StepFrames(1);
    EXPECT_EQ(LineId(), 22);
}

} // namespace
} // namespace game
