/*
 * Gives script tests a known starting state and turns what the tested code reports into string
 * lists a test can assert on. SetUp installs hooks on static members of CallManager and
 * TextInstruction and subscribes to the log; TearDown removes them, so a derived fixture that
 * overrides either one must call it.
 */
#pragma once
#include <string>
#include <vector>

#include "apps/bookshelf/BookShelfManager.h"
#include "apps/forum/BBSManager.h"
#include "apps/hub/BackGroundManager.h"
#include "apps/phone/PhoneManager.h"
#include "apps/secondpart/SecoundPartManager.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "framework/input/InputCenter.h"
#include "framework/sound/SoundManager.h"
#include "framework/testing/FrameworkFixture.h"
#include "frontend/settings/GameSettingManager.h"
#include "investigation/notebook/NoteBookManager.h"
#include "investigation/relationship/RelationshipManager.h"
#include "stage/camera/CameraManager.h"
#include "stage/chat/ChatManager.h"
#include "stage/dialog/DialogManager.h"
#include "story/calendar/CalendarManager.h"
#include "story/characters/CharacterManager.h"
#include "story/choice/ChoiseManager.h"
#include "story/choice/ObserveManager.h"
#include "story/script/CallManager.h"
#include "story/script/FlagStateManager.h"
#include "story/script/TextInstruction.h"

namespace game::testing {

// The per-frame hub, fresh script singletons, and recorders for the façade's operations and the
// parser's failure lines.
class ScriptFixture : public FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        engine::Log::SetEcho(false);
        // With this setting on, Parse empties the text of a line holding D,CompatibleDialog or
        // N,SkillJudge; a test of the other case must switch it off after SetUp.
        GameSettingManager::Instance().secoundContent(true);
        GameSettingManager::Instance().textSpeed(1.0f);
        engine::Tweens::globalTimeScale(1.0f);
        TextInstruction::dialogIsTexture = false;
        // Both hooks capture `this` but live in static members, so TearDown has to clear them
        // before the fixture goes away.
        CallManager::onOperation = [this](const std::string& op) { calls.push_back(op); };
        TextInstruction::onParseError = [this](const std::string& line) { errors.push_back(line); };
        m_warnings = engine::Log::Subscribe([this](const std::string& m, const std::string&, engine::LogType type) {
            if (type == engine::LogType::Warning) warnings.push_back(m);
        });
    }
    void TearDown() override {
        engine::Log::Unsubscribe(m_warnings);
        CallManager::onOperation = nullptr;
        CallManager::rollDice = nullptr;
        TextInstruction::onParseError = nullptr;
        engine::Tweens::KillAll();
        engine::Tweens::globalTimeScale(1.0f);
        engine::Log::SetEcho(true);
        FrameworkFixture::TearDown();
    }

    // At the default speed the line types 0.05 s per visible character: Line("abcd") takes 0.2 s.
    static data::ChatBase Line(const std::string& content, float speed = 1.0f, int id = 1, int next = 2) {
        data::ChatBase line;
        line.set_id(id);
        line.set_content(content);
        line.set_speed(speed);
        line.set_nextid(next);
        line.set_chattype("Normal");
        return line;
    }
    // Matches the whole recorded string, not a prefix, and tells nothing about order or repeats;
    // compare `calls` itself for those.
    bool Called(const std::string& op) const {
        for (const std::string& c : calls)
            if (c == op) return true;
        return false;
    }

    std::vector<std::string> calls;
    std::vector<std::string> errors;
    std::vector<std::string> warnings;

private:
    int m_warnings = 0;
};

} // namespace game::testing
