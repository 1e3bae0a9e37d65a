// The stage's backgrounds, transitions, effect images and CG picture.
#include <algorithm>

#include "engine/anim/UIParticles.h"
#include "engine/assets/Paths.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/UITweens.h"
#include "engine/ui/Image.h"
#include "framework/data/DataManager.h"
#include "framework/data/ResourceManager.h"
#include "framework/util/Extensions.h"
#include "frontend/settings/UIGameSettingPopup.h"
#include "proto/DataRecords.pb.h"
#include "stage/chat/ChatManager.h"
#include "stage/presenter/ChatBackGroundModule.h"
#include "stage/presenter/UIChatExpression.h"
#include "stage/scenes/BlackHoleFilter.h"

namespace game {
namespace {

// Draw orders handed to InitBGModule. A cross-faded background keeps 55 until the next change; a
// plain change puts its new background at 50.
constexpr int kIncomingLayer = 35;
constexpr int kCurrentLayer = 50;
constexpr int kCrossFadedLayer = 55;
// Shown first when a cross-fade is asked for while slot 1 is empty, so that there is something to
// fade from.
constexpr int kNeutralBackground = 1;
constexpr int kMask613 = 613;
constexpr int kMask614 = 614;
// White with alpha 0: tinting a particle material towards it fades the particles out along with
// the pictures.
const engine::Color kParticlesGone{1, 1, 1, 0};

void SetActive(const engine::Ref<engine::SceneObject>& ref, bool active) {
    if (engine::SceneObject* object = ref.Get()) object->SetActive(active);
}

// The wipe material of an effect image; nullptr (logged) when the image has none of its own.
engine::Material* WipeOf(engine::Image& image) {
    if (!image.material()) {
        engine::Log::Warning("UIChatExpression: effect image " + image.owner().name() + " has no wipe material");
        return nullptr;
    }
    return image.material().get();
}

} // namespace

// While a cross-fade runs this is still the id of the background fading out; it turns to the new
// id only when FinishCrossFade moves slot 2 into slot 1.
int UIChatExpression::currentBackground() const {
    const ChatBackGroundModule* current = bg1Module.Get();
    return current ? current->ID : -1;
}

int UIChatExpression::incomingBackground() const {
    const ChatBackGroundModule* incoming = bg2Module.Get();
    return incoming ? incoming->ID : -1;
}

// Being on this list also blocks the id: LoadBG turns it away in its first check, without looking
// up the record or the template again.
void UIChatExpression::ReportMissingBackground(int id, const std::string& why) {
    if (std::find(m_missingBackgrounds.begin(), m_missingBackgrounds.end(), id) != m_missingBackgrounds.end()) return;
    m_missingBackgrounds.push_back(id);
    engine::Log::Warning("UIChatExpression: background " + std::to_string(id) + " " + why +
                         "; the current background stays");
}

// Fills slot 2 with background `id` and leaves slot 1 to the caller. The record and the name are
// checked before anything on stage is touched, so those failures disturb nothing. A failing
// template is noticed later, when a running cross-fade has been ended and slot 2 emptied. With
// `init` the new background gets the incoming layer here; without it the caller must initialise
// it, as MakeCurrent does.
bool UIChatExpression::LoadBG(int id, bool init) {
    if (std::find(m_missingBackgrounds.begin(), m_missingBackgrounds.end(), id) != m_missingBackgrounds.end())
        return false;
    std::shared_ptr<data::TEXBackGround> record = DataManager<data::TEXBackGround>::GetData(id);
    if (!record) {
        ReportMissingBackground(id, "has no TEXBackGround record");
        return false;
    }
    if (!engine::Paths::SafeName(record->texname())) {
        ReportMissingBackground(id, "names the template '" + record->texname() + "', which is not a plain name");
        return false;
    }
    engine::SceneObject* slot = backGround2Root.Get();
    // A missing slot is not reported, so the id is not blocked and can be tried again later.
    if (!slot) return false;
    // A change during a cross-fade wins: the one fading out goes, the one fading in is current for now.
    FinishCrossFade();
    // Event ids belong to the background being replaced, so both go back to -1, meaning none.
    eventid = -1;
    eventid2 = -1;
    // Slot 2 can still hold a background that never became current, for example one loaded by
    // ChatBGChangeCrossScroll. It has to leave before the new one is spawned.
    for (const engine::Ref<engine::SceneObject>& child : slot->ChildRefs())
        ResourceManager::Instance().RemoveChatBackGround(child.Get());
    bg2Module = {};
    engine::SceneObject* spawned = ResourceManager::Instance().InstantiateChatBackGround(record->texname(), slot);
    ChatBackGroundModule* module = spawned ? spawned->GetComponent<ChatBackGroundModule>() : nullptr;
    if (!module) {
        if (spawned) ResourceManager::Instance().RemoveChatBackGround(spawned);
        ReportMissingBackground(id, "has no template with a ChatBackGroundModule ('" + record->texname() + "')");
        return false;
    }
    // A reused instance may still have the place, turn and size its last use left it with, so the
    // transform is put back to neutral.
    if (engine::RectTransform* rect = spawned->rectTransform()) rect->anchoredPosition3D({0, 0, 0});
    spawned->transform().localPosition({0, 0, 0});
    spawned->transform().localRotation({});
    spawned->transform().localScale({1, 1, 1});
    bg2Module = engine::Ref<ChatBackGroundModule>(module);
    if (init) module->InitBGModule(kIncomingLayer);
    module->ID = id;
    return true;
}

// Moves the background of slot 2 to slot 1 and draws it at `layer`. It does not remove what
// bg1Module held, so callers get rid of the old background first. With slot 2 empty it does
// nothing.
void UIChatExpression::MakeCurrent(int layer) {
    ChatBackGroundModule* incoming = bg2Module.Get();
    engine::SceneObject* slot = backGround1Root.Get();
    if (!incoming || !slot) return;
    bg1Module = bg2Module;
    bg2Module = {};
    incoming->owner().SetParent(slot, false);
    incoming->InitBGModule(layer);
}

// Each mask belongs to one background id: 613 shows the first and hides the second, 614 the
// reverse, and any other id hides both.
void UIChatExpression::ShowMasks(int id) {
    SetActive(bgMask613, id == kMask613);
    SetActive(bgMask614, id == kMask614);
}

// Swaps at once. The old background is removed only after the new one has loaded, so a failed load
// never leaves the stage empty. Initialising is left to MakeCurrent, hence the false.
void UIChatExpression::ChatBGChange(int changeid) {
    if (!LoadBG(changeid, false)) return;
    // Read only after LoadBG, which may have ended a cross-fade and so put a different background
    // in slot 1.
    if (ChatBackGroundModule* current = bg1Module.Get())
        ResourceManager::Instance().RemoveChatBackGround(&current->owner());
    bg1Module = {};
    MakeCurrent(kCurrentLayer);
    ShowMasks(changeid);
}

engine::Image* UIChatExpression::GetEffectImage(const std::string& name) {
    const engine::Ref<engine::Image>* ref = effectImages.Find(name);
    engine::Image* image = ref ? ref->Get() : nullptr;
    if (!image) {
        engine::Log::Warning("UIChatExpression: no effect image '" + name + "'");
        return nullptr;
    }
    // An inactive image is shown alone, with the other effect images hidden first. One that is
    // already active is returned untouched, so a transition can carry on from its present colour
    // or fill.
    if (!image->owner().activeSelf()) {
        ResetEffectImage();
        image->owner().SetActive(true);
    }
    return image;
}

void UIChatExpression::ResetEffectImage() {
    for (auto& [name, ref] : effectImages)
        if (engine::Image* image = ref.Get()) image->owner().SetActive(false);
}

void UIChatExpression::ShowOutline(bool show) {
    SetActive(outlineEffect, show);
}

void UIChatExpression::ChatBGFade(engine::Color color, int tweentime, int delayTime) {
    engine::Image* mask = GetEffectImage("Mask");
    if (!mask) return;
    engine::Tweens::Kill(*mask, true);
    // Without a duration the colour is set immediately and delayTime plays no part. Otherwise the
    // delay is in milliseconds: 500 waits 0.5 s before the tween.
    if (tweentime <= 0) {
        mask->color(color);
        return;
    }
    engine::Tweens::ColorTo(*mask, color, IntExternsion::Except(tweentime, 1000)).SetDelay(delayTime / 1000.0f);
}

void UIChatExpression::ChatBGChangeFade(engine::Color color, int changeID, int tweentime) {
    engine::Image* mask = GetEffectImage("Mask");
    if (!mask) return;
    engine::Tweens::Kill(*mask, true);
    engine::Sequence& sequence = engine::Tweens::NewSequence();
    // Ties the whole sequence to the mask, so that the Kill at the start of the next transition on
    // the mask reaches it too.
    sequence.SetTarget(*mask);
    sequence.Append(engine::Tweens::ColorTo(*mask, color, tweentime / 1000.0f));
    // The change happens once the mask has reached its colour, which hides the swap if that colour
    // is opaque. The mask then keeps the colour; a later ChatBGFade can clear it.
    sequence.AppendCallback([this, changeID] { ChatBGChange(changeID); });
}

void UIChatExpression::ChatBGChangeFadeLoop(engine::Color color, int changeID, int tweentime) {
    engine::Image* mask = GetEffectImage("Mask");
    if (!mask) return;
    engine::Tweens::Kill(*mask, true);
    // Must be read before the new tweens start, because the second leg returns the mask to this
    // colour.
    const engine::Color earlier = mask->color();
    // The time covers both legs: 2000 gives 1 s to the colour, the change, then 1 s back. The way
    // back runs even when the background could not be loaded, so the mask does not stay over the
    // stage.
    const float leg = tweentime / 1000.0f * 0.5f;
    engine::Sequence& sequence = engine::Tweens::NewSequence();
    sequence.SetTarget(*mask);
    sequence.Append(engine::Tweens::ColorTo(*mask, color, leg));
    sequence.AppendCallback([this, changeID] { ChatBGChange(changeID); });
    sequence.Append(engine::Tweens::ColorTo(*mask, earlier, leg));
}

// Puts the new background under the current one and fades the current one out; the new one needs
// no fade because it is uncovered. FinishCrossFade then makes it current, either when the fade
// ends or earlier if another load comes in between.
void UIChatExpression::ChatBGChangeCrossFade(int changeID, int time) {
    if (!bg1Module.Get()) ChatBGChange(kNeutralBackground);
    if (const ChatBackGroundModule* current = bg1Module.Get(); current && current->ID == changeID) return;
    if (!LoadBG(changeID, true)) return;
    // Fetched again because LoadBG can replace bg1Module by ending an earlier cross-fade. If there
    // is still no current background, the new one takes slot 1 without a fade.
    ChatBackGroundModule* current = bg1Module.Get();
    if (!current) {
        MakeCurrent(kCrossFadedLayer);
        return;
    }
    const float d = time / 1000.0f;
    m_fadingOut = bg1Module;
    // The swap remembers its own number. FinishCrossFade raises the counter, so a callback left
    // over from an ended fade finds a different number and does nothing. If fade 5 is cut short,
    // the counter moves to 6 and the callback holding 5 is ignored.
    const int serial = ++m_crossFadeSerial;
    auto swap = [this, serial] {
        if (serial == m_crossFadeSerial) FinishCrossFade();
    };
    bool swapSet = false;
    for (const engine::Ref<engine::Image>& ref : current->images) {
        engine::Image* image = ref.Get();
        if (!image) continue;
        engine::Tween& fade = engine::Tweens::Fade(*image, 0.0f, d);
        // All pictures fade for the same time, so one callback, on the first picture that exists,
        // is enough.
        if (!swapSet) fade.OnComplete(swap);
        swapSet = true;
    }
    // Without pictures nothing would ever swap: the swap then waits the fade's time on its own.
    if (!swapSet) {
        engine::Sequence& wait = engine::Tweens::NewSequence();
        wait.SetTarget(*current);
        wait.AppendInterval(d).AppendCallback(swap);
    }
    std::vector<engine::UIParticles*> particles;
    current->owner().GetComponentsInChildren(particles, true);
    std::vector<engine::Material*> faded;
    for (engine::UIParticles* graphic : particles) {
        engine::Material* material = graphic->material().get();
        // Several particle graphics can share a material; each distinct material is tweened only
        // once.
        if (!material || std::find(faded.begin(), faded.end(), material) != faded.end()) continue;
        faded.push_back(material);
        engine::Tweens::MaterialColor(*graphic, "_TintColor", kParticlesGone, d);
    }
}

// Ends a cross-fade, whether it ran out or was interrupted. The reference is cleared and the
// counter raised before the early return, so calling it with no fade running is harmless and a
// second call finds nothing to do.
void UIChatExpression::FinishCrossFade() {
    ChatBackGroundModule* old = m_fadingOut.Get();
    m_fadingOut = {};
    ++m_crossFadeSerial;
    if (!old) return;
    // Its pictures and particles are transparent now: it is destroyed, not pooled.
    if (bg1Module.Get() == old) bg1Module = {};
    old->owner().SetActive(false);
    old->owner().Destroy();
    MakeCurrent(kCrossFadedLayer);
}

void UIChatExpression::ChatBGScroll(const std::string& inout, float angle, int time) {
    engine::Image* scroll = GetEffectImage("Scroll");
    engine::Material* wipe = scroll ? WipeOf(*scroll) : nullptr;
    if (!wipe) return;
    engine::Tweens::Kill(*scroll, true);
    wipe->SetFloat("_Angle", angle);
    const float d = time / 1000.0f;
    // "in" runs the fill from 1 to 0 and "out" from 0 to 1, each from a fixed start whatever the
    // fill was. Any other text sets just the angle.
    if (inout == "in") {
        wipe->SetFloat("_Fill", 1.0f);
        engine::Tweens::MaterialFloat(*scroll, "_Fill", 0.0f, d);
    } else if (inout == "out") {
        wipe->SetFloat("_Fill", 0.0f);
        engine::Tweens::MaterialFloat(*scroll, "_Fill", 1.0f, d);
    }
}

void UIChatExpression::ChatBGChangeScroll(const std::string&, float angle, int changeID, int time) {
    engine::Image* scroll = GetEffectImage("Scroll");
    engine::Material* wipe = scroll ? WipeOf(*scroll) : nullptr;
    if (!wipe) return;
    engine::Tweens::Kill(*scroll, true);
    wipe->SetFloat("_Angle", angle);
    engine::Sequence& sequence = engine::Tweens::NewSequence();
    sequence.SetTarget(*scroll);
    // Starts from the present fill and stays at 1 after the change; ChatBGScroll with "in" brings
    // it back to 0.
    sequence.Append(engine::Tweens::MaterialFloat(*scroll, "_Fill", 1.0f, time / 1000.0f));
    sequence.AppendCallback([this, changeID] { ChatBGChange(changeID); });
}

void UIChatExpression::ChatBGChangeScrollLoop(float angle, int changeID, int time) {
    engine::Image* scroll = GetEffectImage("Scroll");
    engine::Material* wipe = scroll ? WipeOf(*scroll) : nullptr;
    if (!wipe) return;
    engine::Tweens::Kill(*scroll, true);
    wipe->SetFloat("_Angle", angle);
    const float leg = (time / 2) / 1000.0f * 0.5f;
    engine::Sequence& sequence = engine::Tweens::NewSequence();
    sequence.SetTarget(*scroll);
    sequence.Append(engine::Tweens::MaterialFloat(*scroll, "_Fill", 1.0f, leg));
    sequence.AppendCallback([this, changeID] { ChatBGChange(changeID); });
    sequence.Append(engine::Tweens::MaterialFloat(*scroll, "_Fill", 0.0f, leg));
}

void UIChatExpression::ChatBGChangeCrossScroll(float value, float angle, int changeID, int time) {
    // The new background is loaded first, so an id that cannot be shown leaves the current one whole.
    if (!LoadBG(changeID, true)) return;
    // The new background is initialised at the incoming layer straight away, since it comes into
    // view below the current one while that scrolls.
    if (ChatBackGroundModule* current = bg1Module.Get()) current->Scroll(angle, value, time);
}

void UIChatExpression::ChatBGChangeHole(int changid, int eventID) {
    if (BlackHoleFilter* hole = holeChangeBG.Get()) {
        hole->ShowChange(changid, eventID);
        return;
    }
    engine::Log::Warning("UIChatExpression: the stage has no wormhole; background " + std::to_string(changid) +
                         " shows at once");
    // The change comes before the event because ChatBGEventListener triggers it on whatever
    // background is current at that moment. An eventID of -1 means no event.
    ChatBGChange(changid);
    if (eventID != -1) ChatBGEventListener(eventID);
}

int UIChatExpression::ChatBGEventTime(int eventID) {
    const ChatBackGroundModule* current = bg1Module.Get();
    return current ? current->GetEventTime(eventID) : 0;
}

void UIChatExpression::ChatBGEventListener(int eventID) {
    ChatBackGroundModule* current = bg1Module.Get();
    if (!current) return;
    // The close-ups and the settings popup are put away before the event starts on the background.
    SetActive(closeUpRoot, false);
    UIGameSettingPopup::SetActive(false);
    current->TriggerEvent(eventID);
}

// Both slots are switched, so an incoming background disappears along with the current one. The
// chat interface receives the opposite flag.
void UIChatExpression::ChatBGHide(bool hide) {
    BGState = hide;
    SetActive(backGround1Root, !hide);
    SetActive(backGround2Root, !hide);
    if (ChatManager::HasInstance())
        if (UIChat* chat = ChatManager::Instance().uichat.Get()) chat->HideOteherInterface(!hide);
}

void UIChatExpression::SetCG(const std::string& cgname) {
    engine::Image* image = cgImage.Get();
    if (!image) return;
    if (cgname.empty()) {
        image->owner().SetActive(false);
        return;
    }
    // The name becomes part of a resource path, so only a plain name is accepted. A refused name
    // leaves the CG picture as it was, whereas an empty one hides it.
    if (!engine::Paths::SafeName(cgname)) {
        engine::Log::Warning("UIChatExpression: CG name '" + cgname + "' is not a plain name; no CG shown");
        return;
    }
    image->sprite(ResourceManager::Instance().LoadUITexture("CG/" + cgname));
    image->owner().SetActive(true);
}

// Works only while a CG is showing. The time is in seconds here, unlike the milliseconds of the
// background transitions, and the colour always goes to white so that only the alpha alters the
// picture.
void UIChatExpression::SetCGAlpha(float alpha, float tweentime) {
    engine::Image* image = cgImage.Get();
    if (!image || !image->owner().activeSelf()) return;
    engine::Tweens::Kill(*image);
    const engine::Color target{1, 1, 1, alpha};
    if (tweentime > 0)
        engine::Tweens::ColorTo(*image, target, tweentime);
    else
        image->color(target);
}

} // namespace game
