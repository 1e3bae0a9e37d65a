/*
 * Collects the chat's lines as backlog entries and scrolls through them. AddLog filters a line by
 * its text, takes an entry object from NextItem, fills it and records the line in logChats. The
 * order of the board's children is the age of the entries, and both the reuse in NextItem and the
 * layout in ResetAllMsgRect depend on it. AddLog does not position anything: that happens in
 * ShowMsg, which opening calls and which also starts the glide to the bottom. The glide and the
 * controller input in Update move the same scrollbar.
 */
#include "stage/chat/UIChatLogView.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Time.h"
#include "engine/assets/TemplateFields.h"
#include "engine/core/Log.h"
#include "engine/input/Controllers.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UIButtonChoose.h"
#include "framework/util/Extensions.h"
#include "story/script/CallManager.h"

namespace game {
namespace {

// The speaker plate's variant ("周砚$1") is a look of the chat box, not part of the name.
std::string ShownTitle(const std::string& title) {
    // The variant is cut off before the names are compared, so "我$1" also becomes "店主".
    std::string name = title.substr(0, title.find('$'));
    if (name == "店长" || name == "我") name = "店主";
    return name;
}

// A null sprite keeps the picture that is already there.
void SetPicture(engine::Image* image, const std::shared_ptr<engine::Sprite>& sprite) {
    if (image && sprite) image->sprite(sprite);
}

} // namespace

// Title has to be set before InitMsgItem runs, because the lift of the text depends on it.
void UIChatLogItem::Init(const std::string& title, const std::string& str) {
    owner().transform().localRotation(engine::Quat{});
    Title = title.empty() ? std::string() : ShownTitle(title);
    // Set both ways, since a reused entry may have had its plate hidden by an untitled line.
    if (engine::Image* plate = titleBG.Get()) plate->owner().SetActive(!Title.empty());
    if (engine::Text* label = titletext.Get()) label->text(Title);
    InitMsgItem(str);
    Content = str;
}

void UIChatLogItem::InitMsgItem(const std::string& str) {
    int lines = 1;
    const std::string wrapped = StringExtension::SplitByLength(str, kWrap, lines);
    if (engine::Text* label = content.Get()) label->text(wrapped);
    height = kHeight;
    // Measured from the resting place every time: the entry object is reused for later lines.
    engine::Vec2 place = kTextHome;
    // An untitled text of 3 lines rises by 2 × 30 = 60, from y -85.3 to -25.3. The entry's height
    // stays 216 whatever the number of lines.
    if (Title.empty() && lines > 1) place.y += static_cast<float>(lines - 1) * kLineLift;
    if (engine::RectTransform* block = contentRoot.Get()) block->anchoredPosition(place);
}

void UIChatLogItem::SetCurrent() {
    SetPicture(titleBG.Get(), currentTitlesprite);
    SetPicture(contentBG.Get(), currentContentsprite);
}

void UIChatLogItem::Reset() {
    SetPicture(titleBG.Get(), oriTitlesprite);
    SetPicture(contentBG.Get(), oriContentsprite);
}

void UIChatLogItem::ReadFields(const engine::TemplateFields& f) {
    UIItem::ReadFields(f);
    f.Bind("titletext", titletext);
    f.Bind("content", content);
    f.Bind("contentRoot", contentRoot);
    f.Bind("titleBG", titleBG);
    f.Bind("contentBG", contentBG);
    oriTitlesprite = f.Sprite("oriTitlesprite");
    oriContentsprite = f.Sprite("oriContentsprite");
    currentTitlesprite = f.Sprite("currentTitlesprite");
    currentContentsprite = f.Sprite("currentContentsprite");
    spacing = f.Float("spacing", spacing);
}

void UIChatLogView::ReadFields(const engine::TemplateFields& f) {
    UIBase::ReadFields(f);
    f.Bind("contentBoard", contentBoard);
    f.Bind("scrollbarV", scrollbarV);
    f.Bind("closeBtn", closeBtn);
}

void UIChatLogView::Init() {
    UIBase::Init();
    logChats.clear();
    logs.clear();
    if (UIButtonChoose* button = closeBtn.Get())
        button->action = [] { CallManager::Instance().CallChatFuncLog(false); };
    filteredDirection = std::make_unique<engine::DirectionFilter>(0.5f);
}

// ShowMsg comes last because it starts a routine on this screen's object, which the base class has
// to open first.
void UIChatLogView::OpenUIBase() {
    if (UIViewer* viewer = uiViewer())
        if (engine::Canvas* canvas = viewer->canvas()) canvas->sortingOrder(kLogLayer);
    if (SoundManager::HasInstance()) {
        SoundManager& sound = SoundManager::Instance();
        sound.PauseSFX(true);
        sound.PlaySoundEFX(SoundType::BGM, SoundManager::kBlurOn, true);
    }
    UIBase::OpenUIBase();
    ShowMsg();
}

// Undoes the steps of OpenUIBase. The glide is stopped so that it no longer moves the bar of a
// closed log.
void UIChatLogView::CloseUIBase() {
    UIBase::CloseUIBase();
    engine::Routines::Stop(m_glide);
    if (UIViewer* viewer = uiViewer())
        if (engine::Canvas* canvas = viewer->canvas()) canvas->sortingOrder(viewer->oriLayer);
    if (SoundManager::HasInstance()) {
        SoundManager& sound = SoundManager::Instance();
        sound.PauseSFX(false);
        sound.PlaySoundEFX(SoundType::BGM, SoundManager::kBlurOff, true);
    }
}

void UIChatLogView::AddLog(const std::string& title, const std::string& content) {
    if (content.empty() || content == "Next") return;
    // Compares the unbroken text with the remembered ones. A line can enter again once 101 newer
    // ones have pushed it out of logs.
    if (std::find(logs.begin(), logs.end(), content) != logs.end()) return;
    if (logs.size() >= kMaxLogs) logs.pop_back();
    logs.insert(logs.begin(), content);
    // Has to happen before lastOne is replaced below, otherwise two entries would show the current
    // pictures.
    if (UIChatLogItem* previous = lastOne.Get()) previous->Reset();
    UIChatLogItem* item = NextItem();
    if (item) {
        item->Init(title, content);
        item->SetCurrent();
        lastOne = engine::Ref<UIChatLogItem>(item);
        logChats.push_back({item->Title, item->Content});
    } else {
        // No object to show it on (no board or no template): the entry is still kept for the save.
        logChats.push_back({title.empty() ? std::string() : ShownTitle(title), content});
    }
}

// Creates entries until the board holds 100, then takes child 0, the oldest. Null, from a missing
// board, object or UIChatLogItem component, makes AddLog record the line without showing it.
UIChatLogItem* UIChatLogView::NextItem() {
    engine::RectTransform* board = contentBoard.Get();
    if (!board) return nullptr;
    engine::SceneObject& root = board->owner();
    engine::SceneObject* object = nullptr;
    if (root.childCount() < kMaxItems) {
        object = AddItem(kItemTemplate, &board->owner().transform(), -1);
        if (object) ++m_itemsMade;
    } else {
        object = root.GetChild(0);
    }
    if (!object) return nullptr;
    // Keeps the children in order of age: after child 0 is reused and moved to the end, the former
    // child 1 is the oldest and next in turn.
    object->SetAsLastSibling();
    return object->GetComponent<UIChatLogItem>();
}

size_t UIChatLogView::itemCount() const {
    const engine::RectTransform* board = contentBoard.Get();
    return board ? board->owner().childCount() : 0;
}

UIChatLogItem* UIChatLogView::Item(size_t index) const {
    const engine::RectTransform* board = contentBoard.Get();
    engine::SceneObject* object = board ? board->owner().GetChild(index) : nullptr;
    return object ? object->GetComponent<UIChatLogItem>() : nullptr;
}

void UIChatLogView::ShowMsg() {
    ResetAllMsgRect();
    // Ends a glide still running, so that two routines never pull at one bar.
    engine::Routines::Stop(m_glide);
    m_glide = engine::Routines::Start(owner(), SetScrollbarValue(engine::Ref<UIChatLogView>(this)), true);
}

// Stacks the entries downwards from 108: the first three sit at y -108, -324 and -540, and the
// board becomes 108 + 3 × 216 = 756 high.
void UIChatLogView::ResetAllMsgRect() {
    height = kLayoutTop;
    // The board's children are the last entries (at most 100), oldest first.
    for (size_t i = 0, n = itemCount(); i < n; ++i) {
        UIChatLogItem* item = Item(i);
        if (!item) continue;
        if (engine::RectTransform* rect = item->owner().rectTransform()) rect->anchoredPosition3D({0, -height, 0});
        height += item->height;
    }
    if (engine::RectTransform* board = contentBoard.Get()) board->sizeDelta({0, height});
}

void UIChatLogView::Clear() {
    if (engine::RectTransform* board = contentBoard.Get()) {
        engine::SceneObject& root = board->owner();
        // Runs backwards so that removing a child cannot shift the ones still to come.
        for (size_t i = root.childCount(); i-- > 0;)
            if (engine::SceneObject* child = root.GetChild(i)) {
                child->SetActive(false);
                child->Destroy();
            }
    }
    // Clears the reference itself; this is not UIChatLogItem::Reset, which would act on an entry
    // just destroyed.
    lastOne.Reset();
    logChats.clear();
}

// Takes a Ref and looks the view and bar up again after each wait, as either may be gone by then.
engine::Routine UIChatLogView::SetScrollbarValue(engine::Ref<UIChatLogView> self) {
    // The scroll view takes the board's new size in its LateUpdate: wait until it has, whether the log
    // opened inside a frame (a click) or outside one.
    co_await engine::WaitFrames(2);
    UIChatLogView* view = self.Get();
    engine::Scrollbar* bar = view ? view->scrollbarV.Get() : nullptr;
    if (!bar) co_return;
    // The step is an eighth of the starting value and stays fixed: from 0.8 the bar goes to 0.7,
    // 0.6 and so on. A bar already at 0 is left alone.
    const float step = bar->value() * kGlideShare;
    float shown = bar->value();
    // Ends at the bottom, or as soon as the player scrolls (the bar no longer reads what it was set to).
    while (shown > 0) {
        shown = std::max(0.0f, shown - step);
        bar->value(shown);
        if (shown <= 0) co_return;
        co_await engine::WaitFrames(1);
        view = self.Get();
        bar = view ? view->scrollbarV.Get() : nullptr;
        // Set to 0.7 and now reading 0.75, the bar was moved by something else, and the glide
        // gives way.
        if (!bar || std::abs(bar->value() - shown) > kGlideSlack) co_return;
    }
}

void UIChatLogView::Update() {
    const engine::ControllerDevice& device = engine::Controllers::activeDevice();
    // Refreshed even while the log is closed, so it comes before the early return.
    controllerAttached = device.attached();
    if (!controllerAttached || !filteredDirection || !isactive) return;
    const float dt = engine::Time::deltaTime();
    filteredDirection->Update(device.direction(), dt);
    engine::Scrollbar* bar = scrollbarV.Get();
    if (!bar) return;
    const engine::Direction d = filteredDirection->direction();
    // The step grows with the bar's size and the frame time: size 0.2, 0.02 s and up() at 1 give
    // 0.2 × 0.02 × 1.8 = 0.0072. That is more than kGlideSlack, so it also ends a running glide.
    if (engine::Points(d, engine::Direction::Up))
        bar->value(std::clamp(bar->value() + bar->size() * dt * kStickScroll * filteredDirection->up(), 0.0f, 1.0f));
    if (engine::Points(d, engine::Direction::Down))
        bar->value(std::clamp(bar->value() - bar->size() * dt * kStickScroll * filteredDirection->down(), 0.0f, 1.0f));
}

} // namespace game
