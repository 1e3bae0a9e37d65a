#pragma once
#include <memory>
#include <string>

#include "apps/secondpart/UISecoundPart.h"
#include "apps/secondpart/UISecoundPartTween.h"
#include "framework/modules/ModuleManagerBase.h"

namespace engine {
class RenderTexture;
class Sprite;
} // namespace engine

namespace game {

// SecoundPartManager: the chat-room transcript that breaks away from a chat line in second-content mode.
// - StartSecoundPart freezes the screen into a picture, pauses and locks the chat, plays the intro over
//   the picture and then the transcript from the given message.
// - A table that cannot be read (an unsafe name, no file) or a start message it lacks logs one line and
//   the chat goes on at once, as if the player had quit straight away: it is never left paused and locked.
// - CloseModule (the player quits) unlocks and resumes the chat and advances it once. Closing a module
//   that is not open closes its screens and leaves the chat alone.
// - The second part is never restored from a save: a load leaves it closed and the chat unlocked.
class SecoundPartManager : public ModuleManagerBase<SecoundPartManager> {
public:
    static constexpr int kOpenSound = 1020;
    static constexpr int kCaptureWidth = 1024;
    static constexpr int kCaptureHeight = 576;

    Ref<UISecoundPart> uisecoundPart;
    Ref<UISecoundPartTween> uisecoundPartTween;

    void Init(ModuleType type) override;
    void OpenModule() override;
    void CloseModule() override;
    void StartSecoundPart(const std::string& partName, int startID);
    // Captures the screen, opens the module and starts the intro over the frozen picture.
    void ShowSecoundPart();

private:
    // Keeps the frozen picture's target alive while the intro shows it.
    std::shared_ptr<engine::RenderTexture> m_capture;
};

} // namespace game
