/*
 * Runs the second part from the armed chat line to the quit. A start request has its name, table,
 * first message and screens checked before anything is captured or paused, and a failed check only
 * moves the chat on. A good request captures the screen, opens the module, which locks chat and
 * settings, and gives the picture to the intro and the table to the transcript. Closing releases
 * the same locks.
 */
#include "apps/secondpart/SecoundPartManager.h"

#include "engine/assets/Paths.h"
#include "engine/core/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "framework/data/CustomDataManager.h"
#include "framework/modules/ModuleScreens.h"
#include "frontend/settings/GameSettingManager.h"
#include "frontend/settings/UIGameSettingPopup.h"
#include "stage/chat/ChatManager.h"
#include "story/script/CallManager.h"

namespace game {

namespace {

// The chat goes on past the armed line as though the second part had been seen and quit.
void GoOnWithChat() {
    if (ChatManager::HasInstance()) ChatManager::Instance().SkipChat();
}

} // namespace

void SecoundPartManager::Init(ModuleType type) {
    ModuleBase::Init(type);
    uiviewerBase = Ref<UIViewer>(RegisterUIViewer(126, "SecoundPart", 1, true));
    uisecoundPart = AddScreen<UISecoundPart>(uiviewerBase.Get(), "SecoundPart/UISecoundPart", 1);
    uisecoundPartTween = AddScreen<UISecoundPartTween>(uiviewerBase.Get(), "SecoundPart/UISecondPartTween", 2);
    // Both screens start closed; OpenModule later opens the intro alone.
    CloseScreen(uisecoundPart);
    CloseScreen(uisecoundPartTween);
}

void SecoundPartManager::StartSecoundPart(const std::string& partName, int startID) {
    if (!engine::Paths::SafeName(partName)) {
        engine::Log::Warning("SecoundPartManager: '" + partName + "' is not a plain table name; the chat goes on");
        GoOnWithChat();
        return;
    }
    std::shared_ptr<DataTable<data::SecondPart>> table =
        CustomDataManager<data::SecondPart>::GetDataDictionary(partName);
    if (!table || !table->Contains(startID)) {
        engine::Log::Warning("SecoundPartManager: table '" + partName + "' has no message " + std::to_string(startID) +
                             "; the chat goes on");
        GoOnWithChat();
        return;
    }
    UISecoundPart* screen = uisecoundPart.Get();
    // This check must stay ahead of ShowSecoundPart, which locks the chat: returning after it
    // would leave the lock on until CloseModule runs.
    if (!screen || !uisecoundPartTween.Get()) {
        engine::Log::Warning("SecoundPartManager: the second part's screens are missing; the chat goes on");
        GoOnWithChat();
        return;
    }
    ShowSecoundPart();
    screen->ShowSecoundPart(std::move(table), startID);
}

void SecoundPartManager::ShowSecoundPart() {
    std::shared_ptr<engine::Sprite> frozen;
    // The capture comes before OpenModule so that the intro is not in its own picture. If it
    // yields nothing, the sprite stays null and the intro is still started.
    m_capture = GameSettingManager::Instance().CaptureScreen({kCaptureWidth, kCaptureHeight});
    if (m_capture)
        frozen = engine::Sprite::Create(
            m_capture->texture(),
            engine::Rect{0, 0, static_cast<float>(m_capture->width()), static_cast<float>(m_capture->height())},
            {0, 0});
    OpenModule();
    CallManager::Instance().PlayMenuSFX(kOpenSound);
    if (UISecoundPartTween* intro = uisecoundPartTween.Get()) intro->ShowSecoundPart(frozen);
}

void SecoundPartManager::OpenModule() {
    ModuleBase::OpenModule();
    CallManager::Instance().CallOverMask(0, 1);
    UIGameSettingPopup::SetActive(false);
    UIGameSettingPopup::settingLock = true;
    ChatManager& chat = ChatManager::Instance();
    chat.PauseChat(true, true);
    chat.lockChat = true;
    OpenScreen(uisecoundPartTween);
}

void SecoundPartManager::CloseModule() {
    // Read before the base class closes the module, since the state changes there and the locks
    // below would then never be released.
    const bool wasOpen = moduleState() == ModuleState::Start;
    ModuleBase::CloseModule();
    CloseScreen(uisecoundPart);
    CloseScreen(uisecoundPartTween);
    m_capture.reset();
    if (!wasOpen) return;
    CallManager::Instance().CallOverMask(0, 1);
    UIGameSettingPopup::settingLock = false;
    UIGameSettingPopup::SetActive(true);
    ChatManager& chat = ChatManager::Instance();
    // SkipChat comes last, once the chat is unlocked and running again, and moves it past the
    // armed line.
    chat.lockChat = false;
    chat.PauseChat(false, false);
    chat.SkipChat();
}

} // namespace game
