/*
 * Plays a table of messages onto a scrolling board, one bubble per advance. ShowSecoundPart resets
 * the screen and registers the click handler; a click only arms clickState, and Update turns its
 * release, or a confirm, into Play. Play closes the `state` gate, adds the bubble for currentID,
 * moves currentID on and starts routines that scroll to the bottom and reopen the gate after
 * waitCD. A currentID of -1 means that no messages are left, and Play then shows the quit button.
 * Skip mode calls Play every frame and relies on the same gate for its pace.
 */
#include "apps/secondpart/UISecoundPart.h"

#include <SDL_keycode.h>

#include <algorithm>
#include <cmath>

#include "apps/secondpart/SecoundPartManager.h"
#include "apps/secondpart/UISecoundPartItem.h"
#include "apps/secondpart/UISecoundPartItemShowTex.h"
#include "apps/secondpart/UISecoundPartSkipButton.h"
#include "engine/app/Application.h"
#include "engine/app/Time.h"
#include "engine/assets/TemplateFields.h"
#include "engine/core/Log.h"
#include "engine/input/Controllers.h"
#include "engine/input/Input.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UITweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "framework/data/DataManager.h"
#include "framework/input/ControllerButtons.h"
#include "framework/input/InputCenter.h"
#include "story/script/CallManager.h"

namespace game {

namespace {

constexpr int kFirstGroupCharacter = 101;
constexpr float kSettleTime = 0.4f;
// A new bubble rises to these values and stays there, slightly enlarged, until the next one comes
// and SettleLastBubble moves it to the settle values.
constexpr float kRiseTime = 0.2f;
constexpr float kRiseScale = 1.07f;
constexpr float kRiseLeftX = 10.0f;
constexpr float kRiseRightX = -125.0f;
constexpr float kSettleSystemX = 65.8f;
constexpr float kSettleLeftX = 115.6f;
constexpr float kSettleRightX = 1540.0f;
constexpr float kSystemBackgroundY = 19.5f;
constexpr float kBoardMargin = 300.0f;
constexpr int kScrollFrames = 8;
constexpr float kRingDelay = 0.1f;
constexpr float kRingTime = 0.5f;

void SetActive(const engine::Ref<engine::SceneObject>& ref, bool on) {
    if (engine::SceneObject* obj = ref.Get()) obj->SetActive(on);
}

bool IsRight(int side) {
    return side == 1;
}

} // namespace

const engine::ControllerDevice& UISecoundPart::inputDevice() const {
    return engine::Controllers::activeDevice();
}

// Readies the screen without showing a message; the first bubble comes with the first Play.
// `state` starts true so that this Play need not wait, and a startID of -1 leads it straight to
// the quit button.
void UISecoundPart::ShowSecoundPart(std::shared_ptr<DataTable<data::SecondPart>> contents, int startID) {
    filteredDirection = std::make_unique<engine::DirectionFilter>();
    showoutViewOnetime = true;
    state = true;
    waitCD = kWaitCD;
    autoSkipState = false;
    isInTex = false;
    clickState = false;
    height = kTopHeight;
    SetActive(skip, true);
    SetActive(quite, false);
    SetActive(topImage, false);
    RemoveAllmsg();
    currentID = startID;
    currentContent = nullptr;
    secoundPartCotents = std::move(contents);
    // The handler of an earlier showing goes first; otherwise one click would reach LeftClick
    // twice.
    UnregisterClick();
    m_clickToken = InputCenter::Instance().RegisterClickLeft([this] { LeftClick(); });
    scrollValue = ScrollbarValue();
}

// Clears the board by its children rather than by `items`, and drops both last-bubble refs so that
// the next ADDMsgItem has nothing to settle.
void UISecoundPart::RemoveAllmsg() {
    if (engine::RectTransform* board = contentBoard.Get())
        for (const engine::Ref<engine::SceneObject>& child : board->owner().ChildRefs())
            if (engine::SceneObject* obj = child.Get()) obj->Destroy();
    items.clear();
    lastOneRect = {};
    lastOneContentRect = {};
}

void UISecoundPart::LeftClick() {
    TakePress(false);
}

// Records only where the press began; Update judges it at the release. On a 1920-pixel-wide screen
// a pointer at x 96 gives 0.05, below 0.06, and is refused, while x 960 is taken.
void UISecoundPart::TakePress(bool fromPad) {
    // During the intro the transcript is closed and presses do nothing.
    if (!isActiveAndEnabled()) return;
    const engine::Vec2 pointer = PointerViewport();
    if (!fromPad && (pointer.x < kEdge || pointer.x > 1.0f - kEdge)) return;
    clickState = true;
    scrollValue = ScrollbarValue();
    mousePos = pointer;
}

engine::Vec2 UISecoundPart::PointerViewport() {
    const engine::Vec2 screen = engine::Application::screenSize();
    const engine::Vec2 pos = engine::Input::mousePosition();
    if (screen.x <= 0 || screen.y <= 0) return {0.5f, 0.5f};
    return {pos.x / screen.x, pos.y / screen.y};
}

float UISecoundPart::ScrollbarValue() const {
    const engine::Scrollbar* bar = scrollbarV.Get();
    // While every bubble fits the room nothing scrolls; the bar's value then only tells which edge the
    // board rests on.
    return bar && bar->size() < 1.0f ? bar->value() : 0.0f;
}

void UISecoundPart::ScrollBy(float delta) {
    if (engine::Scrollbar* bar = scrollbarV.Get()) bar->value(std::clamp(bar->value() + delta, 0.0f, 1.0f));
}

void UISecoundPart::UnregisterClick() {
    if (m_clickToken && InputCenter::HasInstance()) InputCenter::Instance().UnRegisterClickLeft(m_clickToken);
    m_clickToken = 0;
}

void UISecoundPart::Update() {
    const engine::ControllerDevice& device = inputDevice();
    controllerAttached = device.attached();
    const bool padConfirm = ConfirmPressed(device);
    // The pad does not wait for a release: TakePress sets clickState here and the check below
    // consumes it in the same frame.
    if (padConfirm) {
        TakePress(true);
        if (UISecoundPartSkipButton* button = SkipButton()) button->PointerUp();
    }
    if (clickState) {
        if (engine::Input::GetMouseButtonUp(0)) {
            const engine::Vec2 pointer = PointerViewport();
            const engine::Vec2 moved{pointer.x - mousePos.x, pointer.y - mousePos.y};
            // A press at (0.50, 0.50) released at (0.52, 0.51) moved about 0.022 and may advance;
            // released at (0.54, 0.50) it moved 0.04 and counts as a drag. Either way the press is
            // used up.
            const bool still = std::sqrt(moved.x * moved.x + moved.y * moved.y) <= kReleaseDistance;
            if (still && ScrollbarValue() - scrollValue < kScrollGain) Play();
            clickState = false;
        } else if (engine::Input::GetKeyDown(SDLK_RETURN) || engine::Input::GetKeyDown(SDLK_KP_ENTER) || padConfirm) {
            Play();
            clickState = false;
        }
    }
    if (UISecoundPartSkipButton* button = SkipButton()) {
        if (device.attached() && device.WasPressed(engine::ControllerButton::LT)) button->PointerDown();
        if (device.attached() && device.WasReleased(engine::ControllerButton::LT)) button->PointerUp();
    }
    const engine::SceneObject* quitButton = quite.Get();
    if (quitButton && quitButton->activeInHierarchy() && CancelPressed(device)) {
        Quite();
        return;
    }
    if (!device.attached() || !filteredDirection) return;
    filteredDirection->Update(device.direction(), engine::Time::deltaTime());
    const engine::Scrollbar* bar = scrollbarV.Get();
    if (!bar) return;
    // With a bar size of 0.5 and a frame of 1/60 s, full stick moves the value by 0.015. A longer
    // list has a smaller handle and so smaller steps, which keeps the content's pace roughly even.
    const float step = bar->size() * engine::Time::deltaTime() * kStickSpeed;
    if (engine::Points(filteredDirection->direction(), engine::Direction::Up)) ScrollBy(step * filteredDirection->up());
    if (engine::Points(filteredDirection->direction(), engine::Direction::Down))
        ScrollBy(-step * filteredDirection->down());
}

// `state` is the gate: closed here and reopened by IE_Skip after waitCD. After the last message
// IE_Skip is not started, so the gate stays closed and later calls return at once.
void UISecoundPart::Play() {
    if (!isActiveAndEnabled() || !state || isInTex) return;
    CallManager::Instance().PlayMenuSFX(kClickSound);
    state = false;
    if (currentID != -1) {
        ADDMsgItem();
        // The next id comes from the message really shown, which may lie beyond currentID when
        // empty ones were passed over. If none was found, the transcript ends.
        currentID = currentContent ? currentContent->nextid() : -1;
        // Looking ahead lets the quit button appear together with the last bubble instead of after
        // one more press.
        if (currentID != -1 && !MessageFrom(currentID)) {
            engine::Log::Warning("UISecoundPart: message " +
                                 std::to_string(currentContent ? currentContent->id() : -1) +
                                 " leads to a message the table lacks; the transcript ends there");
            currentID = -1;
        }
        // The previous scroll may still be running, and two at once would both lower the bar.
        engine::Routines::Stop(m_scrollRoutine);
        m_scrollRoutine = engine::Routines::Start(owner(), SetScrollbarValue(), true);
        if (currentID != -1) engine::Routines::Start(owner(), IE_Skip(), true);
    }
    if (currentID == -1) ShowQuitButton();
}

// Can run twice at the end, from Play and again from IE_AutoSkip; showoutViewOnetime keeps the
// ring to one showing.
void UISecoundPart::ShowQuitButton() {
    UnregisterClick();
    SetActive(skip, false);
    SetActive(quite, true);
    if (!showoutViewOnetime) return;
    showoutViewOnetime = false;
    // Invoke goes by the name registered in Awake, so the two strings must match.
    Invoke("SetQuiteOutView", kRingDelay);
}

// If 5 is empty and leads to 6, asking for 5 returns 6. A chain without repeats meets at most
// size() empty messages, so size() + 1 lookups are enough to reach its end.
std::shared_ptr<data::SecondPart> UISecoundPart::MessageFrom(int id) const {
    if (!secoundPartCotents) return nullptr;
    // Empty messages are passed over; the walk is bounded by the table's size, so a loop of empty
    // messages cannot hang it.
    for (size_t guard = 0; guard <= secoundPartCotents->size(); ++guard) {
        std::shared_ptr<data::SecondPart> record = secoundPartCotents->GetValue(id);
        if (!record || !record->content().empty()) return record;
        engine::Log::Warning("UISecoundPart: message " + std::to_string(id) + " is empty; passed over");
        id = record->nextid();
    }
    return nullptr;
}

// Speaker 101 maps to index 0 and 107 to index 6, which needs at least seven groups. The pointer
// aims into `groups` and holds only until ReadFields refills it.
const UISecoundPart::SpriteGroup* UISecoundPart::GroupOf(int talkerID) const {
    const int index = talkerID - kFirstGroupCharacter;
    if (index < 0 || index >= static_cast<int>(groups.size())) {
        engine::Log::Warning("UISecoundPart: speaker " + std::to_string(talkerID) +
                             " has no bubble sprites; the message shows with the default look");
        return nullptr;
    }
    return &groups[static_cast<size_t>(index)];
}

// Must run before ADDMsgItem adds the new bubble: items.front() and both last-bubble refs still
// name the previous one here.
void UISecoundPart::SettleLastBubble() {
    engine::RectTransform* last = lastOneRect.Get();
    if (!last) return;
    // It was laid out in the frames since it came; only the newest bubble keeps a live layout.
    if (!items.empty())
        if (UISecoundPartItem* previous = items.front().Get()) previous->FreezeLayout();
    if (engine::RectTransform* bg = lastOneContentRect.Get()) {
        const engine::Vec2 at = bg->anchoredPosition();
        float x = kSettleRightX;
        // The side is read back from the sign of the rise position, 10 for left and -125 for
        // right, so it is known even when the rise is cut short.
        if (last->anchoredPosition().x > 0) x = at.y == kSystemBackgroundY ? kSettleSystemX : kSettleLeftX;
        engine::Tweens::AnchorPos(*bg, {x, at.y}, kSettleTime);
    }
    engine::Tweens::AnchorPos3D(*last, {0, last->anchoredPosition().y, 0}, kSettleTime);
    engine::Tweens::Scale(*last, 1.0f, kSettleTime);
}

void UISecoundPart::ADDMsgItem() {
    SettleLastBubble();
    currentContent = MessageFrom(currentID);
    engine::RectTransform* board = contentBoard.Get();
    if (!currentContent || !board) return;
    const data::SecondPart& message = *currentContent;
    engine::SceneObject* made = AddItem("SecoundPartItem", &board->owner().transform(), 0);
    UISecoundPartItem* item = made ? made->GetComponent<UISecoundPartItem>() : nullptr;
    if (!item) return;
    const std::shared_ptr<data::Characters> speaker = DataManager<data::Characters>::GetData(message.talkerid());
    if (!speaker)
        engine::Log::Warning("UISecoundPart: message " + std::to_string(message.id()) + " names speaker " +
                             std::to_string(message.talkerid()) + ", who is not a character; shown without a name");
    static const SpriteGroup kNoSprites;
    const SpriteGroup* group = GroupOf(message.talkerid());
    if (!group) group = &kNoSprites;
    item->InitItem(message.side(), message.talkerid(), speaker ? speaker->chatroomname() : "", message.content(),
                   group->face, group->bottom, group->bottom1);
    items.insert(items.begin(), engine::Ref<UISecoundPartItem>(item));
    // Sets the y position first, since the tween below keeps y and changes only x.
    SetMsgItemRect(*item);
    engine::RectTransform* rect = item->rect();
    lastOneRect = engine::Ref<engine::RectTransform>(rect);
    engine::Image* bg = item->contentbg.Get();
    lastOneContentRect = engine::Ref<engine::RectTransform>(bg ? bg->owner().rectTransform() : nullptr);
    if (rect) {
        const float x = IsRight(message.side()) ? kRiseRightX : kRiseLeftX;
        engine::Tweens::AnchorPos3D(*rect, {x, rect->anchoredPosition().y, 0}, kRiseTime);
        engine::Tweens::Scale(*rect, kRiseScale, kRiseTime);
    }
    board->sizeDelta({0, height + kBoardMargin});
}

void UISecoundPart::SetMsgItemRect(UISecoundPartItem& item) {
    engine::RectTransform* rect = item.rect();
    if (!rect) return;
    rect->anchorMin({0, 1});
    rect->anchorMax({0, 1});
    // With height 100, a first bubble 120 tall goes to y -100 and the next one to -220. A system
    // message sits 20 higher, at -80 in first place, yet still adds its full height.
    rect->anchoredPosition({0, item.isSystemMsg ? -(height - 20) : -height});
    height += item.height;
}

void UISecoundPart::ResetAllMsgRect() {
    height = kTopHeight;
    // Oldest first, because each position is the sum of the heights before it.
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (UISecoundPartItem* item = it->Get()) SetMsgItemRect(*item);
    if (engine::RectTransform* board = contentBoard.Get()) board->sizeDelta({0, height});
}

void UISecoundPart::Quite() {
    clickState = false;
    SecoundPartManager::Instance().CloseModule();
}

// Each call flips skip mode. Switching it off only clears the flag; IE_AutoSkip ends itself at its
// next check.
void UISecoundPart::BTN_Skip() {
    if (!autoSkipState) {
        waitCD = kSkipWaitCD;
        autoSkipState = true;
        // After a quick off and on, the old routine would find the flag set again and run beside
        // the new one.
        engine::Routines::Stop(m_autoSkip);
        m_autoSkip = engine::Routines::Start(owner(), IE_AutoSkip(), true);
    } else {
        waitCD = kWaitCD;
        autoSkipState = false;
    }
}

void UISecoundPart::SetQuiteOutView() {
    engine::Image* ring = quiteOutView.Get();
    if (!ring) return;
    ring->owner().SetActive(true);
    ring->owner().transform().localScale({1, 1, 1});
    engine::Tweens::Scale(ring->owner().transform(), 2.0f, kRingTime);
    // The callback runs half a second later, when the ring may be gone, so it holds a Ref and
    // checks it.
    engine::Ref<engine::Image> ref(ring);
    engine::Tweens::Fade(*ring, 0.0f, kRingTime).OnComplete([ref] {
        if (engine::Image* done = ref.Get()) {
            done->color(engine::Color::White());
            done->owner().SetActive(false);
        }
    });
}

UISecoundPartSkipButton* UISecoundPart::SkipButton() const {
    engine::SceneObject* obj = skip.Get();
    return obj && obj->activeInHierarchy() ? obj->GetComponent<UISecoundPartSkipButton>() : nullptr;
}

engine::Routine UISecoundPart::IE_Skip() {
    // waitCD is read as the wait begins, so a change of mode affects the next wait, not the one
    // running.
    co_await engine::WaitSeconds(waitCD);
    state = true;
}

engine::Routine UISecoundPart::SetScrollbarValue() {
    co_await engine::WaitFrames(1); // the room has measured the grown board by now
    const engine::Scrollbar* bar = scrollbarV.Get();
    if (!bar || bar->size() >= 1.0f) co_return;
    // The step is fixed at the start: a bar at 0.8 drops by 0.1 a frame and reaches the bottom in
    // about eight frames. ScrollBy clamps at 0, which ends the loop.
    const float t = bar->value() / kScrollFrames;
    while (t > 0) {
        bar = scrollbarV.Get();
        if (!bar || bar->value() <= 0) co_return;
        ScrollBy(-t);
        co_await engine::WaitFrames(1);
    }
}

engine::Routine UISecoundPart::IE_AutoSkip() {
    while (autoSkipState) {
        if (currentID == -1) {
            // The messages ran out while skipping: Play has shown the quit button and its ring.
            autoSkipState = false;
            waitCD = kWaitCD;
            ShowQuitButton();
            co_return;
        }
        // Play returns at once until the gate reopens, so at 0.1 s a message and 60 frames a
        // second about six calls go to each bubble.
        Play();
        co_await engine::WaitFrames(1);
    }
}

void UISecoundPart::ShowHint(const engine::ControllerDevice& device) {
    SetActive(ds4teach, device.attached() && device.isPlayStationStyle());
    SetActive(xboxteach, device.attached() && !device.isPlayStationStyle());
    SetActive(keyboardteach, !device.attached());
}

void UISecoundPart::SwitchHint(bool attached, const engine::ControllerDevice& device) {
    engine::CanvasGroup* group = teach.Get();
    if (!group) return;
    engine::Tweens::Kill(*group);
    // The style is copied now because the callback runs only after the fade and should not depend
    // on the device reference.
    const bool playStation = attached && device.isPlayStationStyle();
    engine::Ref<UISecoundPart> self(this);
    engine::Tweens::Fade(*group, 0.0f, kHintFade).OnComplete([self, attached, playStation] {
        UISecoundPart* screen = self.Get();
        if (!screen) return;
        SetActive(screen->ds4teach, attached && playStation);
        SetActive(screen->xboxteach, attached && !playStation);
        SetActive(screen->keyboardteach, !attached);
        if (engine::CanvasGroup* hint = screen->teach.Get()) engine::Tweens::Fade(*hint, 1.0f, kHintFade);
    });
}

void UISecoundPart::Awake() {
    UIBase::Awake();
    RegisterMethod("Quite", [this] { Quite(); });
    RegisterMethod("BTN_Skip", [this] { BTN_Skip(); });
    RegisterMethod("SetQuiteOutView", [this] { SetQuiteOutView(); });
}

void UISecoundPart::OnEnable() {
    UIBase::OnEnable();
    if (engine::CanvasGroup* group = teach.Get()) {
        engine::Tweens::Kill(*group);
        group->alpha(1.0f);
    }
    ShowHint(inputDevice());
    if (!m_attachToken)
        m_attachToken = engine::Controllers::onAttached.Subscribe(
            [this](const engine::ControllerDevice& device) { SwitchHint(true, device); });
    if (!m_detachToken)
        m_detachToken = engine::Controllers::onDetached.Subscribe(
            [this](const engine::ControllerDevice& device) { SwitchHint(false, device); });
}

void UISecoundPart::OnDisable() {
    // The subscribed lambdas hold a raw `this`, so both end when the screen is disabled. The click
    // handler may stay registered until OnDestroy; TakePress ignores it while the screen is
    // disabled.
    if (m_attachToken) engine::Controllers::onAttached.Unsubscribe(m_attachToken);
    if (m_detachToken) engine::Controllers::onDetached.Unsubscribe(m_detachToken);
    m_attachToken = 0;
    m_detachToken = 0;
    // Routines of the screen end with it; skip mode ends with them.
    autoSkipState = false;
    waitCD = kWaitCD;
    clickState = false;
    UIBase::OnDisable();
}

void UISecoundPart::OnDestroy() {
    UnregisterClick();
    UIBase::OnDestroy();
}

void UISecoundPart::ReadFields(const engine::TemplateFields& f) {
    UIBase::ReadFields(f);
    f.Bind("contentBoard", contentBoard);
    f.Bind("scrollbarV", scrollbarV);
    f.Bind("topImage", topImage);
    f.Bind("quite", quite);
    f.Bind("quiteOutView", quiteOutView);
    f.Bind("skip", skip);
    f.Bind("teach", teach);
    f.Bind("keyboardteach", keyboardteach);
    f.Bind("xboxteach", xboxteach);
    f.Bind("ds4teach", ds4teach);
    // "groups": [{"face": picture, "bottom": picture, "bottom1": picture}, ...] for characters 101, 102, ...
    groups.clear();
    for (const engine::TemplateFields& g : f.FieldsList("groups"))
        groups.push_back({g.Sprite("face"), g.Sprite("bottom"), g.Sprite("bottom1")});
}

} // namespace game
