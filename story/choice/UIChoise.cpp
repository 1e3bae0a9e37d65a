/*
 * Fills the rows of a choice screen from option texts and holds back controller input until the
 * screen has appeared. SetContents picks one of three fillers by choice type; they set the rows'
 * text, visibility and enabled state, then call InitButtons on the button manager and end in
 * StartAppear. The fillers for the normal choices and for the rest share the "Selected" prefix
 * test but treat a taken option differently. Rows are reused between choices, so a filler has to
 * undo what an earlier choice or click left behind. btnState goes false at the start of a fill and
 * true when IE_Appear ends.
 */
#include "story/choice/UIChoise.h"

#include "engine/anim/Animator.h"
#include "engine/assets/TemplateFields.h"
#include "engine/core/Log.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/RichText.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "story/choice/ButtonsManagerNormalChoise.h"
#include "story/choice/UIChoiseItem.h"

namespace game {
namespace {

constexpr engine::Color kTakenTint{0.2f, 0.2f, 0.2f, 1.0f};
constexpr engine::Color kTakenText{0.5f, 0.5f, 0.5f, 1.0f};

// A text shorter than the prefix compares unequal, so short and empty texts are simply not taken.
bool StartsWithSelected(const std::string& text) {
    return text.compare(0, UIChoise::kSelected.size(), UIChoise::kSelected) == 0;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    // The search resumes after the inserted text, so a replacement that contains the searched text
    // is not replaced again. The searched text must not be empty, or the loop would find a match
    // without end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

void SetText(const engine::Ref<engine::Text>& ref, const std::string& value) {
    if (engine::Text* text = ref.Get()) text->text(value);
}

void SetRaycast(UIChoiseItem& row, bool on) {
    if (engine::Image* image = row.image.Get()) image->raycastTarget(on);
}

void SetTint(UIChoiseItem& row, engine::Color colour) {
    if (engine::Image* image = row.image.Get()) image->color(colour);
}

} // namespace

std::vector<std::string> UIChoise::SplitKey(const std::string& text) {
    std::vector<std::string> fields;
    size_t from = 0;
    for (size_t at = text.find('$'); at != std::string::npos; at = text.find('$', from)) {
        fields.push_back(text.substr(from, at - from));
        from = at + 1;
    }
    fields.push_back(text.substr(from));
    // Callers index fields 0 to 2 without checking, so the list is padded: "a$b" gives "a", "b",
    // "". Further fields stay in the list, as "a$b$c$d" gives four.
    fields.resize(std::max<size_t>(fields.size(), 3));
    return fields;
}

std::string UIChoise::DecorateThird(const std::string& field) {
    std::string out;
    size_t i = 0;
    for (int position = 0; i < field.size(); ++position) {
        const size_t start = i;
        // DecodeUtf8 moves i past one whole character, so a multi-byte character counts as one
        // position and is not cut by a tag. "abc" comes out with a and c wrapped and b bare.
        engine::RichText::DecodeUtf8(field, i);
        const std::string_view character(field.data() + start, i - start);
        if (position % 2 == 0) {
            out += "<color=#ffffffff>";
            out += character;
            out += "</color>";
        } else {
            out += character;
        }
    }
    return out;
}

void UIChoise::SetContents(const std::vector<std::string>& contents, ChoiseType choisetype) {
    switch (choisetype) {
    case ChoiseType::ChatNormal:
        SetPlain(contents);
        break;
    case ChoiseType::ChatNormal2:
        SetArrow(contents);
        break;
    default:
        SetRows(contents, choisetype);
        break;
    }
}

void UIChoise::SetPlain(const std::vector<std::string>& contents) {
    auto* navigation = dynamic_cast<ButtonsManagerNormalChoise*>(buttonManagers.Get());
    if (navigation) {
        navigation->btnState = false;
        navigation->isDirection = false;
    }
    std::vector<UIChoiseItem*> shown;
    for (size_t k = 0; k < uichoises.size(); ++k) {
        UIChoiseItem* row = uichoises[k].Get();
        if (!row) continue;
        // A click turns the image's raycast off in UIChoiseItem::PointerClick, so a reused row
        // must get it back here.
        SetRaycast(*row, true);
        if (k >= contents.size() || contents[k].empty()) {
            row->owner().SetActive(false);
            continue;
        }
        row->owner().SetActive(true);
        // The row stays disabled while it is being filled and is enabled again below, once its old
        // tweens are gone.
        row->enabled(false);
        if (engine::RectTransform* rect = row->owner().rectTransform())
            rect->anchoredPosition({kPlainX, rect->anchoredPosition().y});
        engine::Text* label = row->buttonContent.Get();
        if (StartsWithSelected(contents[k])) {
            // A taken row is hidden and left out of shown, so it also stays disabled. The rows
            // after it keep their index and height.
            row->owner().SetActive(false);
            if (label) {
                label->text(contents[k].substr(kSelected.size()));
                label->color(kTakenText);
            }
            continue;
        }
        if (label) {
            label->text(contents[k]);
            label->color(engine::Color::White());
        }
        shown.push_back(row);
    }
    // A hover tween left from the last choice would go on moving a refilled row, so the tweens of
    // hidden rows are killed too.
    for (const engine::Ref<UIChoiseItem>& ref : uichoises)
        if (UIChoiseItem* row = ref.Get()) engine::Tweens::Kill(row->transform());
    for (UIChoiseItem* row : shown)
        row->enabled(true);
    // InitButtons comes after the rows have their final shown and enabled state.
    if (navigation) navigation->InitButtons();
    StartAppear();
}

void UIChoise::SetArrow(const std::vector<std::string>& contents) {
    auto* navigation = dynamic_cast<ButtonsManagerNormalChoise*>(buttonManagers.Get());
    if (navigation) navigation->btnState = false;
    // Too few texts is only logged: with 4 rows and 2 texts, rows 2 and 3 are hidden by the loop
    // below.
    if (contents.size() < uichoises.size())
        engine::Log::Warning("UIChoise: " + owner().name() + " has " + std::to_string(uichoises.size()) +
                             " arrows and " + std::to_string(contents.size()) + " options; the rest stay hidden");
    for (size_t k = 0; k < uichoises.size(); ++k) {
        UIChoiseItem* row = uichoises[k].Get();
        if (!row) continue;
        SetRaycast(*row, true);
        row->enabled(false);
        const bool offered = k < contents.size() && !contents[k].empty();
        row->owner().SetActive(offered);
        if (offered) SetText(row->buttonContent, contents[k]);
    }
    for (const engine::Ref<UIChoiseItem>& ref : uichoises)
        if (UIChoiseItem* row = ref.Get()) {
            engine::Tweens::Kill(row->transform());
            // Hidden rows are enabled as well; optionCount still leaves them out because it also
            // asks for an active object.
            row->enabled(true);
        }
    if (navigation) {
        navigation->isDirection = true;
        navigation->InitButtons();
    }
    StartAppear();
}

void UIChoise::SetRows(const std::vector<std::string>& contents, ChoiseType choisetype) {
    const bool observe = choisetype == ChoiseType::Observe;
    const bool key = choisetype == ChoiseType::ChatKey;
    for (size_t k = 0; k < uichoises.size(); ++k) {
        UIChoiseItem* row = uichoises[k].Get();
        if (!row) continue;
        const bool offered = k < contents.size() && !contents[k].empty();
        row->owner().SetActive(offered);
        if (!offered) continue;
        const bool taken = StartsWithSelected(contents[k]);
        const std::string text = taken ? contents[k].substr(kSelected.size()) : contents[k];
        // Disabling the component, not the object, keeps a taken option visible while the event
        // system passes over it.
        row->enabled(!taken);
        if (!observe) SetTint(*row, taken ? kTakenTint : engine::Color::White());
        if (key) {
            // Both titles are cleared first, so a text without "$" does not keep the titles of the
            // row's previous option.
            SetText(row->contentTitle1, "");
            SetText(row->contentTitle2, "");
            if (text.find('$') != std::string::npos) {
                // "T$A$xyz" shows 【T】 as title, A as the answer and xyz with x and z in white.
                const std::vector<std::string> fields = SplitKey(text);
                SetText(row->buttonContent, fields[1]);
                SetText(row->contentTitle1, "【" + fields[0] + "】");
                SetText(row->contentTitle2, DecorateThird(fields[2]));
            } else {
                SetText(row->buttonContent, text);
            }
        } else {
            SetText(row->buttonContent, taken ? text : ReplaceAll(text, "#ff0000ff", "#8d2e2cff"));
        }
        // Observation rows are left alone because UIChatObserve turns its targets' raycast off and
        // on with the pop-in; switching it on here could let a row be clicked too early.
        if (!taken && !observe) SetRaycast(*row, true);
    }
    if (auto* navigation = dynamic_cast<ButtonsManagerNormalChoise*>(buttonManagers.Get()))
        navigation->btnState = false;
    // InitButtons is called through the base type, so a manager of another class is set up too,
    // while btnState exists for the normal one alone.
    if (ButtonsManagerUIBase* navigation = buttonManagers.Get()) navigation->InitButtons();
    StartAppear();
}

int UIChoise::optionCount() const {
    int count = 0;
    for (const engine::Ref<UIChoiseItem>& ref : uichoises)
        if (const UIChoiseItem* row = ref.Get(); row && row->isActiveAndEnabled() && row->canUse) ++count;
    return count;
}

void UIChoise::StartAppear() {
    // A refill within the waiting time restarts the wait. Otherwise the earlier routine would open
    // the controller input too soon for the new rows.
    engine::Routines::Stop(m_appear);
    m_appear = engine::Routines::Start(owner(), IE_Appear(appearTime));
}

engine::Routine UIChoise::IE_Appear(float seconds) {
    // The wait uses real time, so a changed game time scale does not stretch or stop it.
    co_await engine::WaitSecondsRealtime(seconds);
    if (auto* navigation = dynamic_cast<ButtonsManagerNormalChoise*>(buttonManagers.Get())) navigation->btnState = true;
}

void UIChoise::CloseUIBase() {
    // Stopping the wait keeps a closed screen from switching controller input on afterwards.
    engine::Routines::Stop(m_appear);
    UIBase::CloseUIBase();
}

void UIChoise::ReadFields(const engine::TemplateFields& f) {
    UIBase::ReadFields(f);
    f.BindList("uichoises", uichoises);
    f.Bind("anim", anim);
    f.Bind("buttonManagers", buttonManagers);
    appearTime = f.Float("appearTime", 0.2f);
}

// The ids follow the list and not the offered options: with texts "a", "" and "c" the third row
// still answers with 2.
void UIChoise::OnTemplateReady() {
    // A row's id is its place on the screen: the option index it hands back.
    for (size_t k = 0; k < uichoises.size(); ++k)
        if (UIChoiseItem* row = uichoises[k].Get()) row->id = static_cast<int>(k);
}

} // namespace game
