// The stage's screen filters on their three layers, and the observation blur.
#include <array>
#include <charconv>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/UITweens.h"
#include "engine/ui/Image.h"
#include "framework/modules/MonoCenter.h"
#include "framework/util/Extensions.h"
#include "stage/dialog/DialogManager.h"
#include "stage/dialog/UIHover.h"
#include "stage/presenter/UIChatExpression.h"
#include "stage/scenes/FilterMemory.h"
#include "stage/scenes/ShieldFilter.h"

namespace game {

// A filter's parameter text, read: which fields mean something depends on the filter.
struct FilterArgs {
    // Mask, Fill and Blink use color and ms; Blur uses a as size, and ms; Hole a as amount, with x
    // and y; Shield x and y; RGBOffset ms, a and mode; Openeye a, b and ms; the others only mode.
    engine::Color color;
    int ms = 0;
    float a = 0, b = 0, x = 0, y = 0;
    // A view into the caller's parameter text, valid only while that text lives, so it must not be
    // captured by a tween callback.
    std::string_view mode;
};

namespace {

// Used when Blur's text gives a size but no time.
constexpr int kBlurDefaultMs = 500;
constexpr int kShortWait = 10;
constexpr float kHoleSeconds = 0.25f;
constexpr float kDuangSeconds = 0.3f;
constexpr float kMovieSeconds = 0.5f;
constexpr float kMovieAmount = 0.265f;
constexpr float kShieldSeconds = 2.0f;
constexpr float kBlurSeconds = 0.5f;
// Turns Hole's 0 to 1 position into an offset from the centre.
constexpr float kReferenceWidth = 1920.0f;
constexpr float kReferenceHeight = 1080.0f;
const engine::Color kClearWhite{1, 1, 1, 0};

// The parts of a text split at "-", at most four (no filter reads more).
struct Parts {
    std::array<std::string_view, 4> part;
    size_t count = 0;
};

// There is at least one part, even for an empty text, so part[0] may be read without a check. A
// "-" always separates: "-5" becomes an empty part and "5", so a negative number cannot be
// written. Anything after a fourth dash is dropped.
Parts Split(std::string_view text) {
    Parts p;
    while (p.count < p.part.size()) {
        // With no dash left, substr up to npos takes the whole rest.
        const size_t dash = text.find('-');
        p.part[p.count++] = text.substr(0, dash);
        if (dash == std::string_view::npos) break;
        text.remove_prefix(dash + 1);
    }
    return p;
}

// The whole text must be the number: "8px" stops before the end and fails, and an empty text fails
// as well.
bool ReadInt(std::string_view s, int& out) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && end == s.data() + s.size();
}

bool ReadFloat(std::string_view s, float& out) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && end == s.data() + s.size();
}

// Eight hex digits are required, so a colour without its alpha, such as "FFFFFF", is refused.
bool ReadColor(std::string_view s, engine::Color& out) {
    return s.size() == 8 && engine::Color::FromHex(s.data(), s.size(), out);
}

// Reads the text a filter of that name takes; false when it lacks a part or a part does not read.
// Filters that read no text accept any.
bool ReadArgs(std::string_view name, std::string_view text, FilterArgs& args) {
    const Parts p = Split(text);
    if (name == "Mask" || name == "Fill" || name == "Blink")
        return p.count >= 2 && ReadColor(p.part[0], args.color) && ReadInt(p.part[1], args.ms);
    if (name == "Blur") {
        int size = 0;
        if (!ReadInt(p.part[0], size)) return false;
        args.a = static_cast<float>(size);
        args.ms = kBlurDefaultMs;
        // A second part overwrites the default: "8" gives 500 ms and "8-1200" gives 1200. A second
        // part that is there but does not read refuses the whole text.
        return p.count < 2 || ReadInt(p.part[1], args.ms);
    }
    if (name == "Shield") return p.count >= 2 && ReadFloat(p.part[0], args.x) && ReadFloat(p.part[1], args.y);
    if (name == "Hole")
        return p.count >= 3 && ReadFloat(p.part[0], args.a) && ReadFloat(p.part[1], args.x) &&
               ReadFloat(p.part[2], args.y);
    if (name == "RGBOffset") {
        if (p.count < 3 || !ReadInt(p.part[0], args.ms) || !ReadFloat(p.part[1], args.a)) return false;
        // Any third part is accepted here; ApplyFilter treats "open" as lasting and everything
        // else as a pulse.
        args.mode = p.part[2];
        return true;
    }
    if (name == "Openeye")
        return p.count >= 3 && ReadFloat(p.part[0], args.a) && ReadFloat(p.part[1], args.b) &&
               ReadInt(p.part[2], args.ms);
    // Movie finds its "1" or "0" here; the remaining filters ignore it.
    args.mode = text;
    return true;
}

// Tween seconds from a text's milliseconds. Openeye's time does not pass through here.
float Scaled(int ms) {
    return IntExternsion::Except(ms, 1000, false);
}

// Takes a Ref because it runs from tween callbacks and after waits, when the object may already be
// gone.
void Hide(const engine::Ref<engine::SceneObject>& filter) {
    if (engine::SceneObject* f = filter.Get()) f->SetActive(false);
}

engine::Image* FilterImage(engine::SceneObject& filter, const std::string& name) {
    engine::Image* image = filter.GetComponent<engine::Image>();
    if (!image) engine::Log::Warning("UIChatExpression: filter " + name + " at " + filter.Path() + " has no image");
    return image;
}

engine::Tween& FadeAmount(engine::Image& image, const char* parameter, float end, float seconds) {
    return engine::Tweens::MaterialFloat(image, parameter, end, seconds);
}

// A reset over no time takes effect at once, so that nothing (a kill of every tween) leaves a filter
// shown at its old value.
void Settle(engine::Tween& tween, float duration) {
    if (duration <= 0.0f) tween.Complete();
}

} // namespace

// Layers 2 and 3 have canvases of their own, but layer 1 lives on the dialog's hover screen, so
// its filters cannot be found until that screen exists.
engine::SceneObject* UIChatExpression::FilterParent(int layerID) const {
    switch (layerID) {
    case 1: {
        if (!DialogManager::HasInstance()) return nullptr;
        UIHover* hover = DialogManager::Instance().uihover.Get();
        return hover ? hover->owner().GetChild(0) : nullptr;
    }
    case 2:
        return filter2Canvas.Get();
    case 3:
        return filter3Canvas.Get();
    default:
        return nullptr;
    }
}

// Null for a layer outside 1 to 3; callers take that to mean there is nothing to register or
// reset.
engine::OrderedMap<std::string, engine::Ref<engine::SceneObject>>* UIChatExpression::FilterDic(int layerID) {
    switch (layerID) {
    case 1:
        return &filter1Dic;
    case 2:
        return &filter2Dic;
    case 3:
        return &filter3Dic;
    default:
        return nullptr;
    }
}

engine::SceneObject* UIChatExpression::FilterObject(int layerID, const std::string& name) const {
    engine::SceneObject* parent = FilterParent(layerID);
    return parent ? parent->FindChild(name) : nullptr;
}

// Finds the filter and registers it on its layer. Since only a first registration shows it, a
// filter that hid itself while staying registered, such as a Hole closed to 0, must be switched on
// again by ApplyFilter.
engine::SceneObject* UIChatExpression::GetFilter(int layerID, const std::string& effect) {
    auto* dic = FilterDic(layerID);
    engine::SceneObject* filter = FilterObject(layerID, effect);
    if (!dic || !filter) return nullptr;
    // A filter already registered on its layer is handed back as it is, without being shown again.
    if (dic->TryAdd(effect, engine::Ref<engine::SceneObject>(filter))) filter->SetActive(true);
    return filter;
}

// Reads the text first, so that an unreadable one changes nothing; then registers the filter,
// compares with the last text, records the new one and applies it.
void UIChatExpression::SetFilter(int layerID, const std::string& code, const std::string& paramContent) {
    FilterArgs args;
    if (!ReadArgs(code, paramContent, args)) {
        engine::Log::Warning("UIChatExpression: filter " + code + " cannot read '" + paramContent +
                             "'; nothing applied");
        return;
    }
    engine::SceneObject* filter = GetFilter(layerID, code);
    char key[48];
    // An int needs at most 11 characters, so 16 are enough; layer 3 with "Mask" gives "3|Mask".
    const auto [end, ec] = std::to_chars(key, key + 16, layerID);
    (void)ec;
    const std::string stateKey = std::string(key, end) + "|" + code;
    // The same text again leaves the effect as it is, so a fade under way is not restarted.
    if (const std::string* last = filtersState.Find(stateKey); last && *last == paramContent) return;
    // Recorded before the null check, so a name or layer without a filter object still gets its
    // entry.
    filtersState.SetValue(stateKey, paramContent);
    if (!filter) return;
    // A one-shot effect is dropped from both maps. If its entry stayed, the same text could not
    // trigger it twice, and if it stayed registered, GetFilter would not show it again.
    if (ApplyFilter(layerID, code, *filter, args)) {
        filtersState.Erase(stateKey);
        if (auto* dic = FilterDic(layerID)) dic->Erase(code);
    }
}

// Returns true when the effect ends by itself and must be forgotten at once, false when it stays
// until changed or reset. Callbacks capture a Ref instead of the filter, which may be gone when
// they run.
bool UIChatExpression::ApplyFilter(int layerID, const std::string& name, engine::SceneObject& filter,
                                   const FilterArgs& args) {
    const engine::Ref<engine::SceneObject> ref(&filter);
    if (name == "Mask" || name == "Fill" || name == "Blink") {
        engine::Image* image = FilterImage(filter, name);
        if (!image) return name == "Blink";
        // Starting from alpha 0 makes every application fade in from nothing, and it is also why
        // "00000000-200" is clear at once.
        image->color({args.color.r, args.color.g, args.color.b, 0});
        engine::Tweens::Kill(*image);
        if (name != "Blink") {
            engine::Tweens::ColorTo(*image, args.color, Scaled(args.ms));
            return false;
        }
        // Up in half the time and back in the other half: 400 ms is 0.2 s each way. The filter
        // ends transparent but is not switched off.
        engine::Tweens::ColorTo(*image, args.color, Scaled(args.ms) * 0.5f).SetLoops(2, engine::LoopType::Yoyo);
        return true;
    }
    if (name == "Blur") {
        if (engine::Image* image = FilterImage(filter, name)) {
            // The size is not put back first, so a new blur goes on from wherever the last one
            // stood.
            engine::Tweens::Kill(*image);
            FadeAmount(*image, "_Size", args.a, Scaled(args.ms));
        }
        return false;
    }
    if (name == "Memory") {
        if (FilterMemory* memory = filter.GetComponent<FilterMemory>()) {
            engine::SceneObject* backgrounds = backGround1Root.Get();
            // Only layer 2 moves the characters too; elsewhere just the backgrounds get a target.
            engine::SceneObject* characters = layerID == 2 ? expressionsRoot.Get() : nullptr;
            memory->SetTargets(backgrounds ? backgrounds->rectTransform() : nullptr,
                               characters ? characters->rectTransform() : nullptr);
        }
        return false;
    }
    if (name == "Shield") {
        filter.SetActive(true);
        // The pending close has to be stopped, or it would hide the new shield early: shields at 0
        // s and 0.6 s are to end at 2.6 s, not at 2 s.
        engine::Routines::Stop(ie_CLoseFilter);
        MonoCenter* hub = MonoCenter::Instance.Get();
        ie_CLoseFilter = engine::Routines::Start(hub ? hub->owner() : owner(), IE_CloseFilter(ref, kShieldSeconds));
        if (ShieldFilter* shield = filter.GetComponent<ShieldFilter>()) shield->ShowShield(args.x, args.y);
        return true;
    }
    if (name == "Hole") {
        filter.SetActive(true);
        // Position 0.5 is the centre on both axes. The x axis is mirrored: 0.25 gives (0.25 - 0.5)
        // * -1920 = 480.
        if (engine::RectTransform* r = filter.rectTransform())
            r->anchoredPosition({(args.x - 0.5f) * -kReferenceWidth, (args.y - 0.5f) * kReferenceHeight});
        if (engine::Image* image = FilterImage(filter, name)) {
            engine::Tween& tween = FadeAmount(*image, "_Amount", args.a, kHoleSeconds);
            // Amount 0 is a closed hole, so the object is hidden when the tween ends. It stays
            // registered, which is why SetActive is called above for each new Hole.
            if (args.a == 0.0f) tween.OnKill([ref] { Hide(ref); });
        }
        return false;
    }
    if (name == "RGBOffset") {
        filter.SetActive(true);
        engine::Image* image = FilterImage(filter, name);
        const float t = Scaled(args.ms);
        if (args.mode == "open") {
            if (image) FadeAmount(*image, "_Offset", args.a, t);
            return false;
        }
        // A one-shot pulse: out to the offset and back, hidden once it is back.
        if (image) {
            // Removes a running fade of the offset, which would otherwise work against the pulse.
            engine::Tweens::Kill(*image);
            engine::Sequence& pulse = engine::Tweens::NewSequence();
            pulse.Append(FadeAmount(*image, "_Offset", args.a, t * 0.5f));
            pulse.Append(FadeAmount(*image, "_Offset", 0, t * 0.5f));
            pulse.AppendCallback([ref] { Hide(ref); });
            // Ties the sequence to the image, so that a later Kill on the image reaches the pulse
            // as well.
            pulse.SetTarget(*image);
        } else {
            // With no image there is no pulse whose end could hide the filter, so it is hidden
            // now.
            filter.SetActive(false);
        }
        return true;
    }
    if (name == "Duang") {
        filter.SetActive(true);
        if (engine::Image* image = FilterImage(filter, name)) {
            const engine::Ref<engine::Image> shown(image);
            FadeAmount(*image, "_Amount", 1, kDuangSeconds).OnComplete([ref, shown] {
                // Puts the amount back to 0 so that the next jolt starts from rest; the image is
                // looked up again because it may have gone during the tween.
                if (engine::Image* i = shown.Get())
                    if (i->material()) i->material()->SetFloat("_Amount", 0);
                Hide(ref);
            });
        }
        return true;
    }
    if (name == "Openeye") {
        engine::Image* image = FilterImage(filter, name);
        if (!image) return false;
        engine::Tweens::Kill(*image);
        filter.SetActive(true);
        // Sets the start value directly, so the movement runs from a to b whatever an earlier use
        // left in the material.
        if (image->material()) image->material()->SetFloat("_Amount", args.a);
        // Divides by 1000 here instead of calling Scaled: "0-1-1500" always takes 1.5 s.
        FadeAmount(*image, "_Amount", args.b, static_cast<float>(args.ms) / 1000.0f);
        return false;
    }
    if (name == "Movie") {
        engine::Image* image = FilterImage(filter, name);
        if (args.mode == "1") {
            if (image) FadeAmount(*image, "_Amount", kMovieAmount, kMovieSeconds);
            return false;
        }
        if (args.mode == "0") {
            if (image)
                FadeAmount(*image, "_Amount", 0, kMovieSeconds).OnComplete([ref] { Hide(ref); });
            else
                filter.SetActive(false);
            // Forgotten while the fade-out is still running; the callback hides the object through
            // its Ref and needs no registration.
            return true;
        }
        return false;
    }
    // "Illusion", "Blood", "Inverse", "Noise", "Tint" and any other name: shown, nothing more.
    return false;
}

// How long a caller should wait for the filter, in milliseconds. Timed filters answer with the
// time in their text, or 0 if it does not read; the others answer without looking at the text.
int UIChatExpression::GetFilterTime(const std::string& code, const std::string& paramContent) {
    FilterArgs args;
    const bool timed = code == "Mask" || code == "Fill" || code == "Blink" || code == "Blur" || code == "RGBOffset" ||
                       code == "Openeye";
    if (timed && !ReadArgs(code, paramContent, args)) return 0;
    if (timed) return args.ms;
    if (code == "Hole") return 250;
    if (code == "Duang") return 300;
    return kShortWait;
}

// Forgets the layer's state entries, then fades or hides each registered filter, then empties the
// layer's map. Illusion and Blood match no branch below, so they stay on screen although they are
// no longer registered.
void UIChatExpression::ResetFilter(int layerID, float duration) {
    auto* dic = FilterDic(layerID);
    if (!dic) return;
    // By the key's prefix: a name with digits in it, or a layer number inside another, is never taken.
    char prefix[16];
    // Stops two short of the buffer's end, which leaves room for the bar written behind the
    // number.
    const auto [end, ec] = std::to_chars(prefix, prefix + 14, layerID);
    (void)ec;
    *end = '|';
    const std::string_view layerPrefix(prefix, static_cast<size_t>(end - prefix) + 1);
    // Goes from back to front, so that an erase can only move entries already looked at.
    for (size_t i = filtersState.size(); i-- > 0;)
        if (std::string_view(filtersState.At(i).first).starts_with(layerPrefix)) {
            // A copy, because erasing by a reference into the entry would use the key while it is
            // being destroyed.
            const std::string key = filtersState.At(i).first;
            filtersState.Erase(key);
        }
    for (auto& [name, ref] : *dic) {
        engine::SceneObject* filter = ref.Get();
        if (!filter) continue;
        engine::Image* image = filter->GetComponent<engine::Image>();
        if (name == "Mask" || name == "Fill") {
            if (!image) continue;
            engine::Tweens::Kill(*image);
            // The hide callback is attached before Settle runs; with a duration of 0 the tween
            // completes right there and the callback must already be in place.
            Settle(engine::Tweens::ColorTo(*image, kClearWhite, duration).OnComplete([ref] { Hide(ref); }), duration);
        } else if (name == "Blur") {
            if (!image) continue;
            engine::Tweens::Kill(*image);
            Settle(FadeAmount(*image, "_Size", 0, duration).OnComplete([ref] { Hide(ref); }), duration);
        } else if (name == "Memory") {
            // The targets are released before the object is switched off, so that the stage does
            // not stay displaced.
            if (FilterMemory* memory = filter->GetComponent<FilterMemory>()) memory->ClearTargets();
            filter->SetActive(false);
        } else if (name == "Inverse" || name == "Noise" || name == "Tint" || name == "Shield") {
            filter->SetActive(false);
        } else if (name == "Hole" || name == "Openeye" || name == "Movie" || name == "RGBOffset") {
            if (!image) continue;
            engine::Tweens::Kill(*image);
            Settle(FadeAmount(*image, name == "RGBOffset" ? "_Offset" : "_Amount", 0, duration).OnComplete([ref] {
                Hide(ref);
            }),
                   duration);
        }
    }
    // Emptied while fades may still be running: their callbacks hold their own Refs, and the next
    // SetFilter registers and shows the filter afresh.
    dic->Clear();
}

// Uses a duration of 0 so that nothing is left waiting for a tween. The overlays are searched by
// name under each layer, because ResetFilter spares them and has already emptied the map.
void UIChatExpression::ResetAllFilters() {
    for (int layer = 1; layer <= 3; ++layer) {
        ResetFilter(layer, 0);
        for (const char* overlay : {"Illusion", "Blood"})
            if (engine::SceneObject* filter = FilterObject(layer, overlay)) filter->SetActive(false);
    }
}

engine::Routine UIChatExpression::IE_CloseFilter(engine::Ref<engine::SceneObject> go, float time) {
    co_await engine::WaitSeconds(time);
    Hide(go);
}

// Any value but 0 shows the blur and moves its size there; 0 fades it out and then hides it.
void UIChatExpression::SetBGBlur(float value) {
    engine::Image* image = blurEffect.Get();
    if (!image) return;
    // Comes first so that a fade-out still running cannot go on to hide a blur that is being
    // raised again.
    engine::Tweens::Kill(*image);
    if (value != 0.0f) {
        image->owner().SetActive(true);
        FadeAmount(*image, "_Size", value, kBlurSeconds);
        return;
    }
    const engine::Ref<engine::SceneObject> shown(&image->owner());
    // Hidden only at the end of the fade, so that the blur does not vanish in one step.
    FadeAmount(*image, "_Size", 0, kBlurSeconds).OnComplete([shown] { Hide(shown); });
}

} // namespace game
