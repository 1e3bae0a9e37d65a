/*
 * Shows the story's choices and checks, stages the scene around them and carries the taken row
 * back to the chat, phone, forum thread or observation that asked. Init builds the screens,
 * closed, under two viewers; GetChoise turns option lines into row texts and opens the screen of
 * their kind, and ReplyChoise takes the answer. The key and observation kinds also fade
 * characters, hide the chat's canvases, blur the music and move the camera, and what they changed
 * is kept in members until a reply or a close puts it back. The later half of such a staging runs
 * in a camera callback, or at once when there is no camera manager, so callbacks look up again
 * whatever may be gone by then.
 */
#include "story/choice/ChoiseManager.h"

#include <algorithm>
#include <cmath>

#include "apps/forum/BBSManager.h"
#include "apps/phone/PhoneManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UITweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/modules/GameManager.h"
#include "framework/modules/ModuleScreens.h"
#include "framework/sound/SoundManager.h"
#include "frontend/settings/GameSettingManager.h"
#include "stage/camera/CameraManager.h"
#include "stage/chat/ChatBtnHoverShow.h"
#include "stage/chat/ChatManager.h"
#include "stage/chat/UIChat.h"
#include "stage/dialog/DialogManager.h"
#include "stage/presenter/UIChatExpression.h"
#include "story/choice/ButtonsManagerNormalChoise.h"
#include "story/choice/ObserveManager.h"
#include "story/choice/UIChatObserve.h"
#include "story/choice/UIChoiseItem.h"
#include "story/script/CallManager.h"
#include "story/script/TextInstruction.h"

namespace game {
namespace {

constexpr float kFadeTime = 0.5f;
// The two ends of the key panel's glide: OfferKey places it here and moves it to the shown
// position, ReplyKey moves it back.
constexpr engine::Vec3 kKeyPanelRest{0, 0, 0};
constexpr engine::Vec3 kKeyPanelShown{-150, 100, 100};
// Set in one step when the observation screen opens, not glided to like the key panel.
constexpr engine::Vec3 kObservePanel{105, -30, 60};
constexpr engine::Vec3 kObserveCamera{5, -3, 0};
constexpr float kKeyPanelTime = 0.5f;
constexpr float kKeyResetTime = 0.4f;
constexpr engine::Vec2 kPhonePanelUp{0, 15};
constexpr float kPhonePanelTime = 0.25f;
constexpr int kObservedSwitch = 4; // the character whose expression changes when observed

// Kept as strings because an arrow takes several bytes in UTF-8 and can't be compared as a single
// char.
constexpr std::string_view kArrows[] = {"←", "↑", "→", "↓"};

// One arrow anywhere in the text is enough: "go → north" counts, an empty text does not.
bool HasArrow(const std::string& text) {
    return std::any_of(std::begin(kArrows), std::end(kArrows),
                       [&](std::string_view arrow) { return text.find(arrow) != std::string::npos; });
}

// Null when there is no chat manager or it has no stage; callers then leave out that part of the
// staging.
UIChatExpression* Stage() {
    return ChatManager::HasInstance() ? ChatManager::Instance().uichatExpression.Get() : nullptr;
}

engine::SceneObject* ExpressionsRoot() {
    UIChatExpression* stage = Stage();
    return stage ? stage->expressionsRoot.Get() : nullptr;
}

// An object without an image is left as it is.
void FadeImage(engine::SceneObject& object, float alpha) {
    if (engine::Image* image = object.GetComponent<engine::Image>()) engine::Tweens::Fade(*image, alpha, kFadeTime);
}

// A staging's callback that arrives after play stopped (game over kills every tween) does nothing.
bool Playing() {
    return GameManager::HasInstance() && GameManager::Instance().gameState;
}

UIChat* ChatScreen() {
    return ChatManager::HasInstance() ? ChatManager::Instance().uichat.Get() : nullptr;
}

} // namespace

// A choice has to wait for the player, so skip and auto play end and their buttons are released.
// Used before the two chat kinds and the sanity check are shown.
void ChoiseManager::StopSkipAuto() {
    CallManager::Instance().CallChatFuncSkipAuto(ChatState::Null, false);
    if (UIChat* screen = ChatScreen())
        if (ChatBtnHoverShow* row = screen->btnhover.Get()) row->ReleaseModeButtons();
}

// The screens are split over two viewers so that each group has its own layer order and the base
// group's canvas can be switched off while an observation from the other group stays visible.
void ChoiseManager::Init(ModuleType type) {
    ModuleBase::Init(type);
    uiviewerBase = Ref<UIViewer>(RegisterUIViewer(81, "Choise", 1, true));
    UIViewer* base = uiviewerBase.Get();
    uiChatNormalChoise = AddScreen<UIChoise>(base, "Choise/ChatNormalChoise", 1);
    uiBBSChoise = AddScreen<UIChoise>(base, "Choise/BBSChoise", 2);
    uichoiseJudge = AddScreen<UIChoiseJudge>(base, "Choise/ChoiseRandom", 5);
    uiSancheck = AddScreen<UIChoiseSanCheck>(base, "Choise/ChioseSanCheck", 6);

    uidynamicView = Ref<UIViewer>(RegisterUIViewer(82, "DynamicChoise", 2, true));
    UIViewer* dynamic = uidynamicView.Get();
    uiChatNormalChoise2 = AddScreen<UIChoise>(dynamic, "Choise/ChatNormalChoise2", 1);
    uiChatKeyChoise = AddScreen<UIChoise>(dynamic, "Choise/ChatKeyChoise", 1);
    uiPhoneChoise = AddScreen<UIChoise>(dynamic, "Choise/PhoneChoise", 3);
    uiObserveChoise = AddScreen<UIChoise>(dynamic, "Choise/ObserveChoise", 4);
    if (UIChoise* phone = uiPhoneChoise.Get()) phone->cursorType = InputCursorType::Phone;

    // All screens start closed. Most kinds ignore a request while their screen is active, so one
    // left open here would swallow its first choice.
    CloseScreen(uiChatNormalChoise);
    CloseScreen(uiBBSChoise);
    CloseScreen(uichoiseJudge);
    CloseScreen(uiSancheck);
    CloseScreen(uiChatNormalChoise2);
    CloseScreen(uiChatKeyChoise);
    CloseScreen(uiPhoneChoise);
    CloseScreen(uiObserveChoise);
}

// Null when the screen was not created or the value is no known kind; callers have to check.
UIChoise* ChoiseManager::Screen(ChoiseType type) const {
    switch (type) {
    case ChoiseType::ChatNormal:
        return uiChatNormalChoise.Get();
    case ChoiseType::ChatKey:
        return uiChatKeyChoise.Get();
    case ChoiseType::BBS:
        return uiBBSChoise.Get();
    case ChoiseType::Phone:
        return uiPhoneChoise.Get();
    case ChoiseType::Observe:
        return uiObserveChoise.Get();
    case ChoiseType::ChatNormal2:
        return uiChatNormalChoise2.Get();
    }
    return nullptr;
}

// Returns the first active screen in the listed order. The arrow kind comes last, so a new choice
// opened while an answered arrow screen is still up is the one reported.
std::optional<ChoiseType> ChoiseManager::OpenKind() const {
    // The arrow screen stays up, dimmed, after its answer: only rows that can still be taken count there.
    for (ChoiseType type : {ChoiseType::ChatKey, ChoiseType::ChatNormal, ChoiseType::Phone, ChoiseType::BBS,
                            ChoiseType::Observe, ChoiseType::ChatNormal2}) {
        const UIChoise* screen = Screen(type);
        if (!screen || !screen->isactive) continue;
        if (type == ChoiseType::ChatNormal2 && screen->optionCount() == 0) continue;
        return type;
    }
    return std::nullopt;
}

bool ChoiseManager::RowsReady() const {
    const std::optional<ChoiseType> kind = OpenKind();
    const UIChoise* screen = kind ? Screen(*kind) : nullptr;
    // Covers both no open choice and a screen that is up but has nothing to take.
    if (!screen || screen->optionCount() == 0) return false;
    // The observation's targets catch the pointer only once they have popped in.
    if (const UIChatObserve* overlay = screen->owner().GetComponent<UIChatObserve>();
        overlay && !overlay->buttonsActive())
        return false;
    // The pad answers a screen only once it has appeared.
    const auto* pad = dynamic_cast<const ButtonsManagerNormalChoise*>(screen->buttonManagers.Get());
    // A screen with another kind of navigation, or with none, has no pad to wait for and counts as
    // ready.
    return !pad || pad->btnState;
}

// Returns one text for each id in selectid, in the same order, and may change type on the way, so
// the caller must pick the screen after this call.
std::vector<std::string> ChoiseManager::OptionTexts(ChoiseType& type,
                                                    const std::map<int, std::shared_ptr<data::ChatBase>>& chats,
                                                    const std::vector<int>& selectid,
                                                    const std::vector<int>& selectedChoises) {
    // Under this line type, options taken before are offered again without the taken mark.
    const data::ChatBase* current = ChatManager::HasInstance() ? ChatManager::Instance().currentchat.get() : nullptr;
    const bool loopSelect2 = current && current->chattype() == "LoopSelect2";
    std::vector<std::string> texts;
    texts.reserve(selectid.size());
    for (size_t k = 0; k < selectid.size(); ++k) {
        const auto it = chats.find(selectid[k]);
        if (it == chats.end() || !it->second) {
            engine::Log::Error("ChoiseManager: option line " + std::to_string(selectid[k]) +
                               " is missing; its row is not offered");
            texts.emplace_back();
            continue;
        }
        std::string text = TextInstruction::ContentAnalysis(*it->second, false, ModuleType::Chat);
        // A single option with an arrow moves the whole set to the arrow screen. Only the plain
        // kind is switched; the others keep their screen whatever their texts hold.
        if (type == ChoiseType::ChatNormal && HasArrow(text)) type = ChoiseType::ChatNormal2;
        const bool taken =
            std::find(selectedChoises.begin(), selectedChoises.end(), static_cast<int>(k)) != selectedChoises.end();
        if (taken && !loopSelect2) text = std::string(UIChoise::kSelected) + text;
        texts.push_back(std::move(text));
    }
    return texts;
}

// Raises the viewer, prepares the row texts and opens the screen of the resulting kind. A repeated
// request while a plain, key, phone or observation screen is up leaves its rows untouched; the
// arrow and forum kinds are filled anew.
void ChoiseManager::GetChoise(ChoiseType type, const std::map<int, std::shared_ptr<data::ChatBase>>& chats,
                              const std::vector<int>& selectid, const std::vector<int>& selectedChoises, int layer) {
    const bool dynamic = type == ChoiseType::ChatKey || type == ChoiseType::Phone || type == ChoiseType::Observe;
    if (UIViewer* viewer = dynamic ? uidynamicView.Get() : uiviewerBase.Get()) viewer->SetLayerOrder(layer);
    // Undone by ReleaseBlur, which runs when either kind is answered or closed.
    if ((type == ChoiseType::Observe || type == ChoiseType::ChatKey) && SoundManager::HasInstance())
        SoundManager::Instance().BlurBGM(true, true);
    // A copy, because OptionTexts may turn the plain kind into the arrow kind.
    ChoiseType kind = type;
    const std::vector<std::string> texts = OptionTexts(kind, chats, selectid, selectedChoises);
    // Tweens go back to normal speed, so the stagings below run at their own length even if play
    // was sped up before.
    engine::Tweens::globalTimeScale(1.0f);

    UIChoise* screen = Screen(kind);
    if (!screen) {
        engine::Log::Error("ChoiseManager: no screen for choice kind " + std::to_string(static_cast<int>(kind)));
        return;
    }
    switch (kind) {
    case ChoiseType::ChatNormal:
        if (screen->isactive) return;
        StopSkipAuto();
        screen->OpenUIBase();
        screen->SetContents(texts, kind);
        return;
    case ChoiseType::ChatNormal2:
        StopSkipAuto();
        // The arrow screen stays up after an answer, so the next set is usually put into the open
        // screen; opening is only needed the first time or after a close.
        if (!screen->isactive) screen->OpenUIBase();
        screen->SetContents(texts, kind);
        return;
    case ChoiseType::ChatKey:
        if (screen->isactive) return;
        OfferKey(texts);
        return;
    case ChoiseType::Phone:
        if (screen->isactive) return;
        if (PhoneManager::HasInstance()) {
            PhoneManager& phone = PhoneManager::Instance();
            // Paused while the panel is up. ReplyChoise sets the module back to its started state;
            // CloseChoise opens it again instead.
            phone.PauseModule();
            screen->OpenUIBase();
            screen->SetContents(texts, kind);
            // The message screen moves up by 15 while the choice panel is shown.
            if (UIPhoneMsg* msg = phone.uiphonemsg.Get())
                if (engine::RectTransform* rect = msg->owner().rectTransform())
                    engine::Tweens::AnchorPos(*rect, kPhonePanelUp, kPhonePanelTime);
        } else {
            screen->OpenUIBase();
            screen->SetContents(texts, kind);
        }
        return;
    case ChoiseType::BBS:
        screen->OpenUIBase();
        screen->SetContents(texts, kind);
        // Row 0 is filled but hidden, so the rows a player can take begin at 1. ReplyChoise relies
        // on this when it turns row 1 into a thread's reply 0.
        if (!screen->uichoises.empty())
            if (UIChoiseItem* first = screen->uichoises.front().Get()) first->owner().SetActive(false);
        // The pad walks the rows that are left.
        if (ButtonsManagerUIBase* navigation = screen->buttonManagers.Get()) navigation->InitButtons();
        return;
    case ChoiseType::Observe:
        if (screen->isactive) return;
        OfferObserve(texts);
        return;
    }
}

// Clears the stage around the key choice, glides the panel in and keeps its rows locked until the
// camera has arrived. ReplyKey and the key case of CloseChoise undo each of these steps, so a step
// added here needs its counterpart in both.
void ChoiseManager::OfferKey(const std::vector<std::string>& texts) {
    UIChoise* screen = uiChatKeyChoise.Get();
    if (!screen) return;
    if (UIChat* chat = ChatScreen())
        if (UIItem* popup = chat->uinotebookPopup.Get()) {
            // Remembered so that only a badge that was showing before the offer is brought back
            // after it.
            m_notebookPopupShown = popup->owner().activeSelf();
            popup->owner().SetActive(false);
        }
    // Characters of an earlier offer must go from the list, or the fade back would also bring up
    // ones this offer never touched.
    activedCharacterExp.clear();
    if (engine::SceneObject* root = ExpressionsRoot())
        for (size_t i = 0; i < root->childCount(); ++i) {
            engine::SceneObject* child = root->GetChild(i);
            // A character that is already hidden is not recorded, so it is not faded in
            // afterwards.
            if (!child || !child->activeSelf()) continue;
            const engine::RectTransform* rect = child->rectTransform();
            // The character standing at the key position stays visible. The tolerance absorbs
            // small offsets: 0.4 away from it still counts, 3 away is faded out.
            if (rect && std::abs(rect->anchoredPosition().x - kKeyBindX) < 1.0f) continue;
            activedCharacterExp.emplace_back(child);
            FadeImage(*child, 0.0f);
        }
    StageFilter("00000088-500");
    FilmAndDialog(true);
    SetChatCanvas(false);
    if (engine::RectTransform* rect = screen->owner().rectTransform()) {
        // A glide still running from an earlier reply would keep pulling the panel towards its
        // rest position, so it is stopped before the panel is placed.
        engine::Tweens::Kill(*rect);
        rect->anchoredPosition3D(kKeyPanelRest);
        engine::Tweens::AnchorPos3D(*rect, kKeyPanelShown, kKeyPanelTime);
    }
    screen->SetContents(texts, ChoiseType::ChatKey);
    screen->OpenUIBase();
    if (engine::Animator* anim = screen->anim.Get()) anim->SetTrigger("In");
    // Has to follow SetContents, as it walks the rows that are there now. They stay locked during
    // the glide, so a row can't be taken before the scene is set.
    SetRowsUsable(*screen, false);
    // The callback may run after the screen is gone, so it holds a reference it can test rather
    // than the raw pointer.
    Ref<UIChoise> ref(screen);
    const auto ready = [ref] {
        if (UIChoise* s = ref.Get()) SetRowsUsable(*s, true);
    };
    if (CameraManager::HasInstance())
        CameraManager::Instance().CameraMoveAction(1, ready);
    else
        ready();
}

// Fades everyone but the observed character, brightens that one and opens the screen only once the
// camera has arrived. What the character looked like is kept for BackObserve.
void ChoiseManager::OfferObserve(const std::vector<std::string>& texts) {
    // FIXME: the settings button popup is not hidden during an observation (there is no such popup yet).
    UIViewer* base = uiviewerBase.Get();
    // Hides every screen under the base viewer; the observation screen hangs under the other
    // viewer and stays visible.
    if (engine::Canvas* canvas = base ? base->canvas() : nullptr) canvas->enabled(false);
    if (SoundManager::HasInstance()) SoundManager::Instance().PauseSFX(true);
    // 0 stands for no open observation. Unless some child is named expression0, all active
    // characters are then faded.
    const int observed = ObserveManager::HasInstance() && ObserveManager::Instance().observeData
                             ? ObserveManager::Instance().observeData->characterID
                             : 0;
    const std::string observedName = "expression" + std::to_string(observed);
    activedCharacterExp.clear();
    if (engine::SceneObject* root = ExpressionsRoot())
        for (size_t i = 0; i < root->childCount(); ++i) {
            engine::SceneObject* child = root->GetChild(i);
            if (!child) continue;
            if (child->name() != observedName) {
                if (!child->activeSelf()) continue;
                activedCharacterExp.emplace_back(child);
                FadeImage(*child, 0.0f);
                continue;
            }
            engine::Image* image = child->GetComponent<engine::Image>();
            if (!image) continue;
            // Kept by name, so that BackObserve can ask the stage for the same picture again.
            if (image->sprite()) observeOriExp = image->sprite()->name();
            const engine::Color c = image->color();
            // Only pure white counts as highlighted, whatever the alpha. A character tinted 0.5,
            // 0.5, 0.5 is brought to white here and sent back to grey by BackObserve.
            observeOriHilight = c.r == 1.0f && c.g == 1.0f && c.b == 1.0f;
            if (!observeOriHilight) engine::Tweens::ColorTo(*image, engine::Color::White(), kFadeTime);
        }
    // Must come after the loop above, which records the sprite on show; changed earlier, the
    // replacement picture would be remembered as the original.
    if (observed == kObservedSwitch)
        if (UIChatExpression* stage = Stage()) stage->ChangeExpressionImage("4-2");
    FilmAndDialog(true);
    StageFilter("00000088-1000");
    SetChatCanvas(false);
    Ref<UIChoise> ref = uiObserveChoise;
    // The texts are captured by value because the camera's move outlasts this call and the
    // caller's vector.
    const auto open = [ref, texts] {
        UIChoise* screen = ref.Get();
        if (!Playing()) return;
        if (!screen) return;
        screen->OpenUIBase();
        if (engine::RectTransform* rect = screen->owner().rectTransform()) rect->anchoredPosition3D(kObservePanel);
        screen->SetContents(texts, ChoiseType::Observe);
        // From here RowsReady waits for the overlay: it reports false until the overlay's buttons
        // are active.
        if (UIChatObserve* overlay = screen->owner().GetComponent<UIChatObserve>()) overlay->Init();
    };
    if (CameraManager::HasInstance())
        CameraManager::Instance().CameraMoveAction(kObserveCamera, open);
    else
        open();
}

// Takes the row number, counted from 0. The chat, forum and phone kinds pass it on at once; the
// key and observation kinds first play their way out and pass it on when the camera is back.
void ChoiseManager::ReplyChoise(int i, ChoiseType choiseType) {
    switch (choiseType) {
    case ChoiseType::ChatNormal:
    case ChoiseType::ChatNormal2:
        // The screen is not closed here. BackChoise holds the closing of the plain screen and the
        // dimming of the arrow one.
        ChatManager::Instance().SelectChoise(i);
        return;
    case ChoiseType::ChatKey:
        ReplyKey(i);
        return;
    case ChoiseType::BBS:
        // Closed before the answer is passed on, so that a choice brought up by the answer isn't
        // closed by this line.
        CloseScreen(uiBBSChoise);
        // A thread's chat answers its own choices; with no chat, the thread waits at a reply point,
        // whose option k stands on row k + 1.
        if (ChatManager::Instance().moduleState() != ModuleState::Shutdown) {
            ChatManager::Instance().SelectChoise(i);
        } else if (BBSManager::HasInstance()) {
            if (UIBBSDetial* thread = BBSManager::Instance().uibbsdetial.Get()) thread->Reply(i - 1);
        }
        return;
    case ChoiseType::Phone:
        // Closing first matters here: if the answer brings up another phone choice, GetChoise
        // would ignore it while the old panel is still active.
        CloseScreen(uiPhoneChoise);
        if (PhoneManager::HasInstance()) {
            PhoneManager& phone = PhoneManager::Instance();
            phone.SelectChoise(i);
            phone.SetModuleState(ModuleState::Start); // back from the pause the panel set, screens untouched
        }
        return;
    case ChoiseType::Observe:
        ReplyObserve(i);
        return;
    }
}

// Starts the panel, filter and camera on their way back together and hands over the answer only
// when the camera has arrived.
void ChoiseManager::ReplyKey(int i) {
    ReleaseBlur();
    StageFilter("00000000-200");
    UIChoise* screen = uiChatKeyChoise.Get();
    if (!screen) return;
    if (engine::Animator* anim = screen->anim.Get()) anim->SetTrigger("Out");
    if (engine::RectTransform* rect = screen->owner().rectTransform()) {
        // The player may answer before the glide in has ended; the old tween must not pull against
        // the new one.
        engine::Tweens::Kill(*rect);
        engine::Tweens::AnchorPos3D(*rect, kKeyPanelRest, kKeyPanelTime);
    }
    FilmAndDialog(false);
    // Locked while the panel leaves, so that the same choice isn't answered twice.
    SetRowsUsable(*screen, false);
    Ref<UIChoise> ref(screen);
    // Copied now, because the member may hold the state of a later offer by the time the callback
    // runs.
    const bool popup = m_notebookPopupShown;
    // Doesn't capture this: the manager may have been cleared before the camera arrives, so it is
    // looked up again below.
    const auto done = [ref, i, popup] {
        if (!Playing()) return;
        // The chat box first: the answer's line shows on it.
        SetChatCanvas(true);
        if (UIChoise* s = ref.Get()) {
            s->CloseUIBase();
            // The screen is used again for the next key choice, so its rows are unlocked and reset
            // once it is closed.
            SetRowsUsable(*s, true);
            for (const Ref<UIChoiseItem>& row : s->uichoises)
                if (UIChoiseItem* item = row.Get()) item->ResetItem();
        }
        if (!ChoiseManager::HasInstance()) return;
        ChoiseManager& manager = ChoiseManager::Instance();
        manager.FadeBackCharacters();
        if (popup)
            if (UIChat* chat = ChatScreen())
                if (UIItem* badge = chat->uinotebookPopup.Get()) badge->owner().SetActive(true);
        // Last on purpose: the answer may lead straight to another choice, which must find the
        // screen closed and the characters on their way back.
        if (ChatManager::HasInstance()) ChatManager::Instance().SelectChoise(i);
    };
    if (CameraManager::HasInstance())
        CameraManager::Instance().CameraResetAction(kKeyResetTime, done);
    else
        done();
}

// The characters, filter and screen go back at once through BackObserve; the canvases, sound
// effects and the answer wait for the camera.
void ChoiseManager::ReplyObserve(int i) {
    BackObserve();
    // Recorded right away, not in the callback, so the observation already counts as answered
    // while the camera is still returning.
    if (ObserveManager::HasInstance() && ObserveManager::Instance().observeData)
        ObserveManager::Instance().observeData->choiseState = true;
    Ref<UIViewer> base = uiviewerBase;
    const auto done = [base, i] {
        if (!Playing()) return;
        SetChatCanvas(true);
        if (SoundManager::HasInstance()) SoundManager::Instance().PauseSFX(false);
        if (UIViewer* viewer = base.Get())
            if (engine::Canvas* canvas = viewer->canvas()) canvas->enabled(true);
        // The answer goes last, when the chat's canvases, the sound effects and the base viewer
        // are back for whatever it starts.
        if (ObserveManager::HasInstance()) ObserveManager::Instance().SelectChoise(i);
    };
    if (CameraManager::HasInstance())
        CameraManager::Instance().CameraMoveAction(engine::Vec3{0, 0, 0}, done);
    else
        done();
}

void ChoiseManager::BackChoise(ChoiseType type) {
    switch (type) {
    case ChoiseType::ChatNormal:
        if (UIChoise* screen = uiChatNormalChoise.Get()) {
            for (const Ref<UIChoiseItem>& ref : screen->uichoises)
                if (UIChoiseItem* row = ref.Get()) {
                    // The row and its pointer target are both switched off before the screen
                    // closes, so it takes no further click on its way out.
                    row->enabled(false);
                    if (engine::Image* image = row->image.Get()) image->raycastTarget(false);
                }
            screen->CloseUIBase();
        }
        return;
    case ChoiseType::ChatNormal2:
        // The arrow screen stays, dimmed, until the chat shows its next line with text.
        if (UIChoise* screen = uiChatNormalChoise2.Get())
            for (const Ref<UIChoiseItem>& ref : screen->uichoises)
                if (UIChoiseItem* row = ref.Get()) {
                    // With the rows off, the screen remains only as a picture. A new arrow choice
                    // fills it again through GetChoise.
                    row->enabled(false);
                    if (engine::Image* image = row->image.Get()) image->raycastTarget(false);
                }
        return;
    case ChoiseType::Phone:
        CloseScreen(uiPhoneChoise);
        return;
    case ChoiseType::ChatKey:
    case ChoiseType::BBS:
    case ChoiseType::Observe:
        CloseScreen(uiChatNormalChoise);
        return;
    }
}

// Takes a choice away without an answer: nothing is reported to the chat, the phone or the
// observation.
void ChoiseManager::CloseChoise(ChoiseType type) {
    switch (type) {
    case ChoiseType::ChatNormal:
    case ChoiseType::ChatNormal2:
    case ChoiseType::BBS:
        if (UIChoise* screen = Screen(type)) screen->CloseUIBase();
        return;
    case ChoiseType::ChatKey:
        CloseScreen(uiChatKeyChoise);
        // The blur set by GetChoise would otherwise stay on, as no reply will come to release it.
        ReleaseBlur();
        // Closed without an answer (its chat ended): the staging goes too, or the next chat would run
        // without its chat box and with its characters faded.
        if (UIChoise* screen = uiChatKeyChoise.Get()) SetRowsUsable(*screen, true);
        FadeBackCharacters();
        StageFilter("00000000-200");
        FilmAndDialog(false);
        SetChatCanvas(true);
        // Nothing waits for the camera here, so there is no callback; the steps above have already
        // been taken.
        if (CameraManager::HasInstance()) CameraManager::Instance().CameraResetAction(kKeyResetTime, nullptr);
        if (UIChat* chat = ChatScreen())
            if (UIItem* popup = chat->uinotebookPopup.Get(); popup && m_notebookPopupShown)
                popup->owner().SetActive(true);
        return;
    case ChoiseType::Phone:
        CloseScreen(uiPhoneChoise);
        // Brings back the module that GetChoise paused when the panel opened.
        if (PhoneManager::HasInstance()) PhoneManager::Instance().OpenModule();
        return;
    case ChoiseType::Observe:
        // Its chat ended under it: the staging goes, the observation itself is closed by its manager.
        BackObserve();
        LeaveObserve(nullptr);
        return;
    }
}

// Leaves an open observation without taking an option and lets the chat go on. Does nothing while
// the screen is not up, which includes the time the camera is still moving in.
void ChoiseManager::QutiteObserve() {
    if (!uiObserveChoise.Get() || !uiObserveChoise.Get()->isactive) return;
    BackObserve();
    LeaveObserve([] {
        if (DialogManager::HasInstance())
            if (UIDialog* dialog = DialogManager::Instance().uidialog.Get()) dialog->OpenUIBase();
        if (UIChatExpression* stage = Stage()) stage->SetBGBlur(0);
        if (ChatManager::HasInstance()) ChatManager::Instance().PauseChat(false, true);
    });
}

// Sends the camera back and then restores sound effects and canvases. The given step may be empty;
// it runs before those are restored, unlike the answer in ReplyObserve, which comes after them.
void ChoiseManager::LeaveObserve(std::function<void()> then) {
    // The callback holds the viewer by reference object instead of going through this, as it may
    // run after the manager is gone.
    Ref<UIViewer> base = uiviewerBase;
    const auto done = [base, then] {
        if (!Playing()) return;
        if (then) then();
        if (SoundManager::HasInstance()) SoundManager::Instance().PauseSFX(false);
        SetChatCanvas(true);
        if (UIViewer* viewer = base.Get())
            if (engine::Canvas* canvas = viewer->canvas()) canvas->enabled(true);
    };
    if (CameraManager::HasInstance())
        CameraManager::Instance().CameraMoveAction(engine::Vec3{0, 0, 0}, done);
    else
        done();
}

// The part of leaving an observation that needs no camera, shared by reply, close and quit. The
// canvases, the base viewer and the paused sound effects are not restored here; the caller's
// camera callback does that.
void ChoiseManager::BackObserve() {
    ReleaseBlur();
    const int observed = ObserveManager::HasInstance() && ObserveManager::Instance().observeData
                             ? ObserveManager::Instance().observeData->characterID
                             : 0;
    // Without an open observation there is no character to put back, but the faded ones, the film,
    // the filter and the screen below still are.
    if (UIChatExpression* stage = Stage(); stage && observed != 0) {
        stage->CharaExpMove(std::to_string(observed), 4, "direct", "", 1000);
        // Empty when the observed character had no sprite to remember; the picture is then left as
        // it is.
        if (!observeOriExp.empty()) stage->ChangeExpressionImage(observeOriExp);
        // Only a character that was dimmed before is dimmed again. The alpha is taken from the
        // image as it is now, so the tint doesn't change how transparent it is.
        if (!observeOriHilight && observed != 0)
            if (engine::SceneObject* root = ExpressionsRoot())
                if (engine::SceneObject* child = root->FindChild("expression" + std::to_string(observed)))
                    if (engine::Image* image = child->GetComponent<engine::Image>())
                        engine::Tweens::ColorTo(*image, engine::Color{0.5f, 0.5f, 0.5f, image->color().a}, kFadeTime);
    }
    FadeBackCharacters();
    // Cleared after the fade has been started, so that a second call doesn't fade the same
    // characters again.
    activedCharacterExp.clear();
    FilmAndDialog(false);
    StageFilter("00000000-1000");
    CloseScreen(uiObserveChoise);
}

// Characters removed in the meantime are skipped. The list is left as it is: BackObserve clears it
// afterwards, and both offers clear it before filling it.
void ChoiseManager::FadeBackCharacters() {
    for (const Ref<engine::SceneObject>& ref : activedCharacterExp)
        if (engine::SceneObject* object = ref.Get()) FadeImage(*object, 1.0f);
}

void ChoiseManager::SetRowsUsable(UIChoise& screen, bool usable) {
    for (const Ref<UIChoiseItem>& ref : screen.uichoises)
        if (UIChoiseItem* row = ref.Get()) row->canUse = usable;
}

// Hides the chat's canvases or shows them again. Only those that were on are recorded and brought
// back: with A and C on and B off, hiding records A and C, and showing leaves B off. It goes
// through Instance because the camera callbacks call it without a manager at hand.
void ChoiseManager::SetChatCanvas(bool on) {
    if (!HasInstance()) return;
    std::vector<Ref<engine::Canvas>>& hidden = Instance().m_hiddenChatCanvases;
    if (on) {
        for (const Ref<engine::Canvas>& ref : hidden)
            if (engine::Canvas* canvas = ref.Get()) canvas->enabled(true);
        hidden.clear();
        return;
    }
    // A non-empty list means the chat is hidden already. Keeping the first list lets one call with
    // true undo repeated calls with false.
    if (!hidden.empty() || !ChatManager::HasInstance()) return;
    UIViewer* viewer = ChatManager::Instance().uiviewerBase.Get();
    if (!viewer) return;
    // Every canvas of the chat viewer goes, nested ones too: a nested canvas left on would become a root
    // canvas of its own while its parent is off and be laid out over the whole screen.
    std::vector<engine::Canvas*> canvases;
    viewer->owner().GetComponentsInChildren(canvases, true);
    for (engine::Canvas* canvas : canvases) {
        if (!canvas->enabled()) continue;
        canvas->enabled(false);
        hidden.emplace_back(canvas);
    }
}

// All stagings set the same mask through here, so the one set on leaving takes the place of the
// one set on entering. Does nothing without a stage.
void ChoiseManager::StageFilter(const std::string& param) {
    if (UIChatExpression* stage = Stage()) stage->SetFilter(3, "Mask", param);
}

// The film and the dialog box take turns: the box closes as the film comes in and opens again as
// it leaves. Either screen may be missing without stopping the other.
void ChoiseManager::FilmAndDialog(bool in) {
    if (!DialogManager::HasInstance()) return;
    DialogManager& dialog = DialogManager::Instance();
    if (UIDialog* screen = dialog.uidialog.Get()) {
        if (in)
            screen->CloseUIBase();
        else
            screen->OpenUIBase();
    }
    if (UIFilmMask* film = dialog.uiFileMask.Get()) film->Show(in);
}

// Clears the lock as well as the blur, since a key or observation choice asks for both when it is
// offered.
void ChoiseManager::ReleaseBlur() {
    if (!SoundManager::HasInstance()) return;
    SoundManager& sound = SoundManager::Instance();
    sound.blurBGMlock = false;
    sound.BlurBGM(false, false);
}

// Checks.

void ChoiseManager::ChoiseJudgeRandom(int characterid, int skillid, int bigSuccessResult, int successResult,
                                      int failedResult) {
    // The check screens hang under the base viewer, so that viewer is raised, not the one of the
    // key and phone choices. The four skill checks share this order: raise, open, then set the
    // values on the open screen.
    if (UIViewer* base = uiviewerBase.Get()) base->SetLayerOrder(kCheckLayer);
    UIChoiseJudge* judge = uichoiseJudge.Get();
    if (!judge) return;
    judge->OpenUIBase();
    judge->SetRandomValue(characterid, skillid, bigSuccessResult, successResult, failedResult);
}

// For a check whose success is already settled: the caller says whether it is a big one and gives
// the single result that goes with it.
void ChoiseManager::ChoiseJudgeSuccess(int characterid, int skillid, bool isbig, int result) {
    if (UIViewer* base = uiviewerBase.Get()) base->SetLayerOrder(kCheckLayer);
    UIChoiseJudge* judge = uichoiseJudge.Get();
    if (!judge) return;
    judge->OpenUIBase();
    judge->SetSuccessValue(characterid, skillid, isbig, result);
}

// The counterpart for a settled failure, with one result and no grade.
void ChoiseManager::ChoiseJudgeFailed(int characterid, int skillid, int result) {
    if (UIViewer* base = uiviewerBase.Get()) base->SetLayerOrder(kCheckLayer);
    UIChoiseJudge* judge = uichoiseJudge.Get();
    if (!judge) return;
    judge->OpenUIBase();
    judge->SetFailedValue(characterid, skillid, result);
}

// Unlike the plain failure, this one also carries a lower bound and a text of its own to the
// screen.
void ChoiseManager::ChoiseJudgeBigFailed(int characterid, int skillid, int min, int result,
                                         const std::string& resultContent) {
    if (UIViewer* base = uiviewerBase.Get()) base->SetLayerOrder(kCheckLayer);
    UIChoiseJudge* judge = uichoiseJudge.Get();
    if (!judge) return;
    judge->OpenUIBase();
    judge->SetBigFailedValue(characterid, skillid, min, result, resultContent);
}

void ChoiseManager::SanCheck(int characterid, int san, bool resultSan, const std::string& xdy1, const std::string& xdy2,
                             int result) {
    // With this setting off the check is not shown at all: the chat is unlocked and resumed at
    // once, and none of the check's values or results are used. Without the unlock and the resume
    // the story would stay where it is.
    if (!GameSettingManager::Instance().secoundContent()) {
        ChatManager& chat = ChatManager::Instance();
        chat.lockChat = false;
        chat.PauseChat(false, true);
        return;
    }
    // The sanity check waits for the player like a choice does, so skip and auto play end before
    // it opens.
    StopSkipAuto();
    if (UIViewer* base = uiviewerBase.Get()) base->SetLayerOrder(kCheckLayer);
    UIChoiseSanCheck* screen = uiSancheck.Get();
    if (!screen) return;
    screen->OpenUIBase();
    screen->StartSanCheck(characterid, san, xdy1, xdy2, resultSan, result);
}

} // namespace game
