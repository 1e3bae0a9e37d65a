/*
 * Lets a pad move through the forum's thread rows and open them. LoadList gives each live row a
 * ButtonItem and links them into a ring; after that Step runs the navigation, lets the pointer and
 * scrollbar follow the focus, and passes on confirm and cancel. The visibility of the system
 * cursor is the switch between mouse and pad: FollowFocus hides it, a mouse movement shows it, and
 * Buttons is called only while it is hidden. LoadList has to run again whenever the rows are
 * replaced, because the ring refers to the rows themselves.
 */
#include "apps/forum/ButtonsManagerBBSList.h"

#include "apps/forum/UIBBSItem.h"
#include "apps/forum/UIBBSList.h"
#include "engine/assets/TemplateFields.h"
#include "engine/input/Controllers.h"
#include "engine/input/Cursor.h"
#include "engine/input/DirectionFilter.h"
#include "engine/input/Input.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UITweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "framework/input/ButtonItem.h"
#include "framework/input/ControllerButtons.h"
#include "framework/modules/ModuleTypes.h"
#include "stage/chat/ChatManager.h"

namespace game {
namespace {

bool ChatRunning() {
    return ChatManager::HasInstance() && ChatManager::Instance().moduleState() != ModuleState::Shutdown;
}

// The row's place among the rows still in the list (rows of the last list are going away).
int PlaceOf(const engine::SceneObject& row, int& rows) {
    // The place counts from 0 and skips children being destroyed: with three children, the first
    // going away, the last one has place 1 of 2 rows. A row without a parent gives 0 rows, which
    // the caller must check before dividing.
    const engine::SceneObject* parent = row.parent();
    rows = 0;
    int place = 0;
    if (!parent) return 0;
    for (size_t i = 0; i < parent->childCount(); ++i) {
        const engine::SceneObject* child = parent->GetChild(i);
        if (!child || child->IsDestroying()) continue;
        if (child == &row) place = rows;
        ++rows;
    }
    return place;
}

} // namespace

void ShowControllerHint(engine::CanvasGroup* hint, bool shown, bool instant) {
    if (!hint) return;
    // An earlier fade is stopped first, or it would go on changing the alpha set below.
    engine::Tweens::Kill(*hint);
    if (instant) {
        // An instant hide only sets the alpha to 0 and leaves the object's active state as it is.
        hint->alpha(shown ? 1.0f : 0.0f);
        if (shown) hint->owner().SetActive(true);
        return;
    }
    if (shown) {
        hint->owner().SetActive(true);
        engine::Tweens::Fade(*hint, 1.0f, kHintFade);
        return;
    }
    // The object stays active until the fade ends, so the fade can be seen. The hint may be
    // destroyed in the meantime, hence the Ref that is tested on completion instead of a raw
    // pointer.
    engine::Tweens::Fade(*hint, 0.0f, kHintFade).OnComplete([ref = engine::Ref<engine::CanvasGroup>(hint)] {
        if (engine::CanvasGroup* h = ref.Get()) h->owner().SetActive(false);
    });
}

void PickHintVariant(engine::SceneObject* ds4, engine::SceneObject* xbox, bool playStation) {
    if (ds4) ds4->SetActive(playStation);
    if (xbox) xbox->SetActive(!playStation);
}

void ButtonsManagerBBSList::Awake() {
    ButtonsManager::Awake();
    // Both callbacks hold a raw `this`, so the tokens are kept and OnDestroy must give them back
    // before the object goes.
    m_attached =
        engine::Controllers::onAttached.Subscribe([this](const engine::ControllerDevice& d) { OnAttached(d); });
    m_detached =
        engine::Controllers::onDetached.Subscribe([this](const engine::ControllerDevice& d) { OnDetached(d); });
}

void ButtonsManagerBBSList::OnDestroy() {
    engine::Controllers::onAttached.Unsubscribe(m_attached);
    engine::Controllers::onDetached.Unsubscribe(m_detached);
    ButtonsManager::OnDestroy();
}

void ButtonsManagerBBSList::SetUp() {
    // Made before the early return below, so that Step has a filter even when no list is bound.
    filteredDirection = std::make_unique<engine::DirectionFilter>(0.5f);
    const engine::ControllerDevice& device = engine::Controllers::activeDevice();
    UIBBSList* screen = list.Get();
    if (!screen) return;
    // Sets the hint for a pad that was attached before Awake subscribed. Without a pad no variant
    // is picked here; OnAttached does that later.
    ShowControllerHint(screen->teach.Get(), device.attached(), true);
    if (device.attached())
        PickHintVariant(screen->ds4teach.Get(), screen->xboxteach.Get(), device.isPlayStationStyle());
}

void ButtonsManagerBBSList::OnAttached(const engine::ControllerDevice& device) {
    UIBBSList* screen = list.Get();
    if (!screen) return;
    ShowControllerHint(screen->teach.Get(), true, false);
    PickHintVariant(screen->ds4teach.Get(), screen->xboxteach.Get(), device.isPlayStationStyle());
}

void ButtonsManagerBBSList::OnDetached(const engine::ControllerDevice&) {
    if (UIBBSList* screen = list.Get()) ShowControllerHint(screen->teach.Get(), false, false);
}

void ButtonsManagerBBSList::LoadList(engine::RectTransform* listRoot) {
    // The old refs and the focus are dropped before the root is checked, so a null root leaves an
    // empty ring and not one of old rows.
    buttons.clear();
    canUseButons.clear();
    currentBtn.Reset();
    if (!listRoot) return;
    const engine::SceneObject& root = listRoot->owner();
    for (size_t i = 0; i < root.childCount(); ++i) {
        engine::SceneObject* child = root.GetChild(i);
        // Rows of the previous list can still hang under the parent while they are being
        // destroyed; taking them in would leave dead entries in the ring.
        UIBBSItem* row = child && !child->IsDestroying() ? child->GetComponent<UIBBSItem>() : nullptr;
        if (row) buttons.emplace_back(row);
    }
    if (buttons.empty()) return;
    hasButton = true;
    for (const engine::Ref<UIBBSItem>& ref : buttons) {
        UIBBSItem* row = ref.Get();
        // An existing ButtonItem is used again, so loading twice over the same rows does not add a
        // second one.
        ButtonItem* item = row->owner().GetComponent<ButtonItem>();
        if (!item) item = &row->owner().AddComponent<ButtonItem>();
        // The row is stored as a plain Behaviour; FollowFocus and Buttons cast it back to
        // UIBBSItem to reach its mark and its click.
        item->button = engine::Ref<engine::Behaviour>(row);
        item->btnmgr = engine::Ref<ButtonsManager>(this);
        canUseButons.emplace_back(item);
    }
    LinkRing();
}

void ButtonsManagerBBSList::Step() {
    ButtonsManager* holder = lastButtonMgr.Get();
    // This comes before the HasFocus test so that focus taken over from a hidden manager counts in
    // the same frame.
    if (holder && holder != this && !holder->owner().activeInHierarchy())
        lastButtonMgr = engine::Ref<ButtonsManager>(this);
    if (!HasFocus() || !owner().activeInHierarchy() || ChatRunning()) return;
    Navigate();
    UIBBSList* screen = list.Get();
    if (screen && filteredDirection && filteredDirection->IsHeld()) FollowFocus(*screen);
    const engine::Vec2 mouse = engine::Input::mousePosition();
    // The mouse is tested after FollowFocus, so if both are used in one frame the mouse wins: the
    // cursor shows again and Buttons is not called. The early return above also skips the update
    // of oriMousePos, so movement during a chat shows up as a difference in the first frame after
    // it.
    if (mouse != oriMousePos && !engine::Cursor::visible()) {
        engine::Cursor::visible(true);
        if (engine::RectTransform* pointer = screen ? screen->virMouse.Get() : nullptr)
            pointer->owner().SetActive(false);
    }
    oriMousePos = mouse;
    if (!engine::Cursor::visible()) Buttons(engine::Controllers::activeDevice());
}

void ButtonsManagerBBSList::FollowFocus(UIBBSList& screen) {
    engine::Cursor::visible(false);
    ButtonItem* current = currentBtn.Get();
    auto* row = current ? dynamic_cast<UIBBSItem*>(current->button.Get()) : nullptr;
    if (!row) return;
    if (engine::RectTransform* pointer = screen.virMouse.Get()) {
        pointer->owner().SetActive(true);
        if (const engine::Image* mark = row->newImage.Get()) pointer->position(mark->transform().position());
    }
    int rows = 0;
    const int place = PlaceOf(row->owner(), rows);
    engine::Scrollbar* bar = screen.vscorll.Get();
    if (!bar || rows == 0) return;
    // The second of five rows gives 1 − 1/5 = 0.8 and the last 1 − 4/5 = 0.2; the target never
    // reaches 0 because the place is always below the number of rows.
    const float target = 1.0f - static_cast<float>(place) / static_cast<float>(rows);
    // While the stick is held this runs every frame, so each new tween has to replace the last one
    // on the same bar.
    engine::Tweens::Kill(*bar);
    engine::Tweens::To(
        *bar, [](engine::Scrollbar& b) { return b.value(); }, [](engine::Scrollbar& b, float v) { b.value(v); }, target,
        kScrollFollow);
}

void ButtonsManagerBBSList::Buttons(const engine::ControllerDevice& device) {
    if (ConfirmPressed(device)) {
        ButtonItem* current = currentBtn.Get();
        if (current) {
            current->PointerClick();
            if (auto* row = dynamic_cast<UIBBSItem*>(current->button.Get())) row->PointerClick();
        }
        // Confirm is reported even when no row has the focus, and it takes precedence over a
        // cancel in the same frame.
        confirmEvent.Invoke();
    } else if (CancelPressed(device) && !autoClose) {
        cancleEvent.Invoke();
    }
}

void ButtonsManagerBBSList::ReadFields(const engine::TemplateFields& f) {
    ButtonsManager::ReadFields(f);
    f.Bind("list", list);
}

} // namespace game
