/*
 * Stages a value dialog as a chain of tweens and callbacks. SetContent resets the panel, hides
 * both value layouts and pops the panel while a delayed tween widens the value area; when that
 * tween completes, ShowValues picks the layout. A second value holding a hyphen goes through
 * ParseRolling, and a parsed one is handed to Roll. Roll animates res, and ShowRes turns res into
 * text at each step. Callbacks hold a Ref and check it before touching the dialog.
 */
#include "stage/dialog/UIDialogCompatible.h"

#include <charconv>
#include <cmath>

#include "engine/assets/TemplateFields.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "stage/chat/ChatManager.h"

namespace game {
namespace {

// The whole view must be digits with an optional leading minus: '12a', ' 12', '+12', an empty part
// and a number too big for int all fail.
bool WholeNumber(std::string_view text, int& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && !text.empty();
}

// A whole number in [min, max); min itself when the range is empty.
int RandomIn(int min, int max) {
    if (max <= min) return min;
    const float roll = engine::Tweens::detail::RandomValue();
    const int value = min + static_cast<int>(roll * static_cast<float>(max - min));
    // A roll of exactly 1 would land on max, outside the range, so it is pulled back to max - 1.
    // With 10 and 20, a roll of 0.57 gives 10 + 5 = 15.
    return value < max ? value : max - 1;
}

void SetActive(const engine::Ref<engine::SceneObject>& ref, bool active) {
    if (engine::SceneObject* o = ref.Get()) o->SetActive(active);
}

} // namespace

// For 10-20-15 inside the tag color=#ff0000ff, open is 16 and close is 25, so tag becomes
// 'color=#ff0000ff' and numbers '10-20-15'. A failed call leaves out as it was.
bool UIDialogCompatible::ParseRolling(const std::string& b, Rolling& out) {
    std::string_view numbers = b;
    std::string tag;
    if (b.find("color") != std::string::npos) {
        const size_t open = b.find('>');
        const size_t close = b.find("</");
        if (open == std::string::npos || close == std::string::npos || close < open || open < 1) return false;
        tag = b.substr(1, open - 1);
        numbers = std::string_view(b).substr(open + 1, close - open - 1);
    }
    // What follows the second hyphen is kept whole, so '1-2--3' gives a final of -3, while a minus
    // on either bound leaves an empty part and fails.
    const size_t first = numbers.find('-');
    const size_t second = first == std::string_view::npos ? first : numbers.find('-', first + 1);
    if (second == std::string_view::npos) return false;
    Rolling r;
    if (!WholeNumber(numbers.substr(0, first), r.min) ||
        !WholeNumber(numbers.substr(first + 1, second - first - 1), r.max) ||
        !WholeNumber(numbers.substr(second + 1), r.final))
        return false;
    r.tag = std::move(tag);
    out = std::move(r);
    return true;
}

void UIDialogCompatible::SetContent(const std::string& title, const std::string& a, const std::string& b) {
    OpenUIBase();
    const engine::Ref<UIDialogCompatible> self(this);
    ChatManager::Instance().skipEvent = [self] {
        if (UIDialogCompatible* dialog = self.Get()) dialog->CloseUIBase();
        ChatManager& chat = ChatManager::Instance();
        chat.skipEvent = nullptr;
        chat.SkipChat();
    };
    if (engine::Text* t = titleContent.Get()) t->text(title);
    engine::Transform& panel = owner().transform();
    engine::Tweens::Kill(panel);
    panel.localScale({0, 0, 1});
    engine::Tweens::Scale(panel, 1.0f, kPopSeconds);
    SetActive(abRoot, false);
    SetActive(aGo, false);
    SetActive(abGo, false);
    engine::SceneObject* values = abRoot.Get();
    if (values) {
        engine::Tweens::Kill(values->transform());
        values->transform().localScale({0, 1, 1});
    }
    // An empty a ends here whatever b holds, so a second value alone is not shown.
    if (a.empty() || !values) return;
    values->SetActive(true);
    // a and b are copied into the callback because it runs after this call has returned.
    engine::Tweens::Scale(values->transform(), 1.0f, kValuesSeconds).SetDelay(kValuesDelay).OnComplete([self, a, b] {
        if (UIDialogCompatible* dialog = self.Get()) dialog->ShowValues(a, b);
    });
}

void UIDialogCompatible::ShowValues(const std::string& a, const std::string& b) {
    if (b.empty()) {
        SetActive(aGo, true);
        if (engine::Text* t = a_AContent.Get()) t->text(a);
        return;
    }
    SetActive(abGo, true);
    if (engine::Text* t = ab_AContent.Get()) t->text(a);
    if (b.find('-') == std::string::npos) {
        if (engine::Text* t = ab_BContent.Get()) t->text(b);
        return;
    }
    Rolling rolling;
    if (!ParseRolling(b, rolling)) {
        engine::Log::Warning("UIDialogCompatible: '" + b + "' is not min-max-final; shown as it is");
        if (engine::Text* t = ab_BContent.Get()) t->text(b);
        return;
    }
    Roll(rolling);
}

void UIDialogCompatible::Roll(const Rolling& rolling) {
    res = rolling.final;
    if (rolling.min >= rolling.max) {
        ShowRes(rolling.tag);
        return;
    }
    res = 0;
    const engine::Ref<UIDialogCompatible> self(this);
    const std::string tag = rolling.tag;
    // res is the tween's storage: get reads the current number from it and set writes back the
    // truncated one, so the text shows whole numbers throughout.
    const auto get = [self] { return self.Get() ? static_cast<float>(self.Get()->res) : 0.0f; };
    const auto set = [self, tag](float v) {
        if (UIDialogCompatible* dialog = self.Get()) {
            dialog->res = static_cast<int>(v);
            dialog->ShowRes(tag);
        }
    };
    res = RandomIn(rolling.min, rolling.max);
    const float to = static_cast<float>(RandomIn(rolling.min, rolling.max));
    const float final = static_cast<float>(rolling.final);
    engine::Tweens::To(get, set, to, kRollSeconds)
        .SetEase(engine::Ease::Linear)
        .SetTarget(*this)
        .OnComplete([self, get, set, final] {
            // The second leg starts from wherever res stopped, and is created on completion so the
            // two legs of a roll do not overlap.
            if (UIDialogCompatible* dialog = self.Get())
                engine::Tweens::To(get, set, final, kRollSeconds).SetEase(engine::Ease::Linear).SetTarget(*dialog);
        });
    ShowRes(tag);
}

void UIDialogCompatible::ShowRes(const std::string& tag) {
    engine::Text* t = ab_BContent.Get();
    if (!t) return;
    const std::string value = std::to_string(res);
    t->text(tag.empty() ? value : "<" + tag + ">" + value + "</color>");
}

void UIDialogCompatible::ReadFields(const engine::TemplateFields& f) {
    UIBase::ReadFields(f);
    f.Bind("titleContent", titleContent);
    f.Bind("abRoot", abRoot);
    f.Bind("aGo", aGo);
    f.Bind("a_AContent", a_AContent);
    f.Bind("abGo", abGo);
    f.Bind("ab_AContent", ab_AContent);
    f.Bind("ab_BContent", ab_BContent);
}

} // namespace game
