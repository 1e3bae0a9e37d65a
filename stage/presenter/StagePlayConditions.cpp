/*
 * Publishes the state of the stage and the camera rig to play scripts as named conditions.
 * Registration only stores small functions; each one looks up its stage or camera when it is
 * evaluated, so registering does not need either to exist yet. A missing owner gives an
 * unavailable value with a reason, which keeps it apart from real answers such as -1 or an empty
 * string. The two families take the rest of the name as a key and add a second function that
 * rejects malformed keys with an explanation.
 */
#include "stage/presenter/StagePlayConditions.h"

#include <string>

#include "engine/render/Camera.h"
#include "game/PlayConditions.h"
#include "stage/camera/CameraManager.h"
#include "stage/chat/ChatManager.h"
#include "stage/presenter/ExpressionId.h"
#include "stage/presenter/UIChatExpression.h"

namespace game {
namespace {

const UIChatExpression* Stage() {
    // HasInstance is asked first, so reading a condition does not call Instance without a chat
    // manager. The result may be null and is meant for one evaluation only, since the stage can be
    // replaced between two of them.
    return ChatManager::HasInstance() ? ChatManager::Instance().uichatExpression.Get() : nullptr;
}

} // namespace

void RegisterStagePlayConditions() {
    PlayConditions::Register("stage.bg", [] {
        const UIChatExpression* stage = Stage();
        if (!stage) return PlayValue::Unavailable("no stage");
        return PlayValue::Of(stage->currentBackground());
    });
    PlayConditions::Register("stage.bg2", [] {
        const UIChatExpression* stage = Stage();
        if (!stage) return PlayValue::Unavailable("no stage");
        return PlayValue::Of(stage->incomingBackground());
    });
    PlayConditions::Register("stage.speaker", [] {
        const UIChatExpression* stage = Stage();
        if (!stage) return PlayValue::Unavailable("no stage");
        return PlayValue::Of(stage->Speaker());
    });
    // For "stage.char.2" both functions receive "2": the first reads the value, the second decides
    // whether the name is well formed.
    PlayConditions::RegisterFamily(
        "stage.char.", "",
        [](std::string_view key) {
            const UIChatExpression* stage = Stage();
            if (!stage) return PlayValue::Unavailable("no stage");
            // A well-formed key of a character that was not registered is no error: it reads as
            // "hidden".
            return PlayValue::Of(stage->ShownExpression(std::string(key)));
        },
        [](std::string_view key, std::string& why) {
            if (ParseWholeNumber(key)) return true;
            why = "a character key is a whole number, not '" + std::string(key) + "'";
            return false;
        });
    PlayConditions::Register("stage.closeups", [] {
        const UIChatExpression* stage = Stage();
        if (!stage) return PlayValue::Unavailable("no stage");
        return PlayValue::Of(stage->CloseUpCount());
    });
    PlayConditions::RegisterFamily(
        "stage.filter.", "",
        [](std::string_view key) {
            const UIChatExpression* stage = Stage();
            if (!stage) return PlayValue::Unavailable("no stage");
            // The whole key, bar included, is the key in filtersState.
            return PlayValue::Of(stage->filtersState.GetValue(std::string(key)));
        },
        [](std::string_view key, std::string& why) {
            // Splits at the first bar and wants a whole number before it and at least one
            // character after it. "2|blur" passes; "|blur" fails because the bar is at 0, and "2|"
            // fails because 1 + 1 is not below its length of 2. Later bars belong to the name.
            const size_t bar = key.find('|');
            if (bar != std::string_view::npos && bar > 0 && ParseWholeNumber(std::string(key.substr(0, bar))) &&
                bar + 1 < key.size())
                return true;
            why = "a filter is named layer|name, not '" + std::string(key) + "'";
            return false;
        });
    PlayConditions::Register("stage.eventid", [] {
        const UIChatExpression* stage = Stage();
        if (!stage) return PlayValue::Unavailable("no stage");
        return PlayValue::Of(stage->eventid);
    });
    PlayConditions::Register("stage.eventid2", [] {
        const UIChatExpression* stage = Stage();
        if (!stage) return PlayValue::Unavailable("no stage");
        return PlayValue::Of(stage->eventid2);
    });
    PlayConditions::Register("camera.fov", [] {
        // A missing rig and a rig without its background camera end in the same null, and so in
        // the same answer.
        const engine::Camera* bg = CameraManager::HasInstance() ? CameraManager::Instance().bgcam.Get() : nullptr;
        if (!bg) return PlayValue::Unavailable("no background camera");
        return PlayValue::Of(bg->fieldOfView());
    });
    PlayConditions::Register("camera.move", [] {
        if (!CameraManager::HasInstance()) return PlayValue::Unavailable("no camera rig");
        return PlayValue::Of(CameraManager::Instance().RememberedMove());
    });
}

} // namespace game
