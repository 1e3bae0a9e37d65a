// The stage's part of a save: backgrounds with their wipe state, characters, filters.
#include <charconv>
#include <optional>
#include <string_view>

#include "engine/assets/Paths.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "stage/presenter/ChatBackGroundModule.h"
#include "stage/presenter/UIChatExpression.h"

namespace game {
namespace {

// Colour of a restored character that was not lit. Its alpha is 1, so a character saved in the
// middle of a fade comes back opaque.
const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

// A number in its shortest form, never with a locale's decimal comma.
std::string Shortest(float value) {
    // Without a precision argument to_chars writes the fewest digits that read back to the same
    // float, so 22.5 becomes "22.5" and 30 becomes "30". That form fits well within 32 characters.
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars adds no terminating zero, so the string is built from the start and end pointers.
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

// The number has to fill the whole text. "0,5" stops at the comma with "0" read, so end falls
// short and the result is none, not 0.
std::optional<float> ReadFloat(std::string_view text) {
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string BackgroundText(const ChatBackGroundModule& module) {
    return std::to_string(module.ID) + "|" + Shortest(module.angle) + "|" + Shortest(module.value);
}

struct BackgroundState {
    int id = 0;
    float angle = 0;
    float value = 1;
};

// "id|angle|value"; none when a part is missing or is not a number.
std::optional<BackgroundState> ReadBackground(std::string_view text) {
    // For "11|30|0.5" the bars are at 2 and 5, so the angle is the 2 characters from 3. With no
    // first bar, second becomes npos as well and one test covers both. A third bar would stay in
    // the value part, where ReadFloat rejects it.
    const size_t first = text.find('|');
    const size_t second = first == std::string_view::npos ? first : text.find('|', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    const std::optional<int> id = ParseWholeNumber(text.substr(0, first));
    const std::optional<float> angle = ReadFloat(text.substr(first + 1, second - first - 1));
    const std::optional<float> value = ReadFloat(text.substr(second + 1));
    if (!id || !angle || !value) return std::nullopt;
    return BackgroundState{*id, *angle, *value};
}

} // namespace

// Slot 1 is the current background and slot 2 the incoming one. An empty slot gets no entry, so
// the load leaves it alone.
engine::OrderedMap<int, std::string> UIChatExpression::GetBackgrounds() const {
    engine::OrderedMap<int, std::string> out;
    if (const ChatBackGroundModule* current = bg1Module.Get()) out.SetValue(1, BackgroundText(*current));
    if (const ChatBackGroundModule* incoming = bg2Module.Get()) out.SetValue(2, BackgroundText(*incoming));
    return out;
}

std::vector<CharacterExpressionData> UIChatExpression::GetCharacterExpression() const {
    std::vector<CharacterExpressionData> out;
    for (const auto& [key, ref] : characterExpressions) {
        const engine::Image* image = ref.Get();
        const engine::RectTransform* rect = image ? image->owner().rectTransform() : nullptr;
        if (!rect) continue;
        // The id is taken from what is displayed: the sprite's name for a picture, the first
        // child's name for an animation. A character with neither is left out.
        CharacterExpressionData c;
        // A hidden picture character is kept too (shown false), so that a later replace finds it.
        if (image->enabled() && image->sprite())
            c.expID = image->sprite()->name();
        else if (const engine::SceneObject* animation = image->owner().GetChild(0))
            c.expID = animation->name();
        else
            continue;
        const engine::Vec3 at = rect->anchoredPosition3D();
        c.anchoredPosition = {at.x, at.y};
        c.anchoredPositionZ = at.z;
        c.localScale = rect->localScale();
        c.localRotate = rect->eulerAngles();
        // Being lit is read from the colour. Anything other than white is saved as not lit and
        // comes back as kGrey.
        c.highlight = image->color() == engine::Color::White();
        c.active = image->owner().activeSelf();
        out.push_back(std::move(c));
    }
    return out;
}

// The key is split at its first bar, so a name may hold further bars: "2|a|b" is layer 2, name
// "a|b".
void UIChatExpression::SetFilter(const engine::OrderedMap<std::string, std::string>& filtersData) {
    for (const auto& [key, value] : filtersData) {
        const size_t bar = key.find('|');
        const std::optional<int> layer = bar == std::string::npos ? std::nullopt : ParseWholeNumber(key.substr(0, bar));
        if (!layer) {
            engine::Log::Warning("UIChatExpression: saved filter '" + key + "' is not layer|name; skipped");
            continue;
        }
        SetFilter(*layer, key.substr(bar + 1), value);
    }
}

// Slot 1 must be handled before slot 2, because ChatBGChange also empties the incoming slot.
// GetBackgrounds writes them in that order.
void UIChatExpression::SetBackGrounds(const engine::OrderedMap<int, std::string>& bgData) {
    for (const auto& [slot, text] : bgData) {
        const std::optional<BackgroundState> bg = ReadBackground(text);
        if (!bg) {
            engine::Log::Warning("UIChatExpression: saved background '" + text + "' is not id|angle|value; skipped");
            continue;
        }
        // A value of 1 means no wipe, so Scroll is skipped for it. Every slot other than 1 is
        // loaded as the incoming background.
        if (slot == 1) {
            ChatBGChange(bg->id);
            if (bg->value != 1)
                if (ChatBackGroundModule* current = bg1Module.Get()) current->Scroll(bg->angle, bg->value, 0);
        } else if (LoadBG(bg->id, true) && bg->value != 1) {
            if (ChatBackGroundModule* incoming = bg2Module.Get()) incoming->Scroll(bg->angle, bg->value, 0);
        }
    }
}

void UIChatExpression::SetCharacterExpression(const std::vector<CharacterExpressionData>& data) {
    for (const CharacterExpressionData& c : data) {
        const std::optional<ExpressionId> id = ParseExpressionId(c.expID);
        // Tested before RegisterImageItem, so a rejected id such as "2" or "../1-1" creates no
        // character.
        if (!id || !engine::Paths::SafeName(c.expID)) {
            engine::Log::Warning("UIChatExpression: saved expression '" + c.expID +
                                 "' is not a character-expression id; that character is not restored");
            continue;
        }
        engine::Image* image = RegisterImageItem(c.expID);
        engine::RectTransform* rect = image ? image->owner().rectTransform() : nullptr;
        if (!rect) continue;
        const std::string key = CharacterKey(c.expID);
        m_shown.SetValue(key, c.expID);
        if (!SetSprite(*image, *id)) SetUpAnimatedExpression(*image, *id);
        rect->anchoredPosition3D({c.anchoredPosition.x, c.anchoredPosition.y, c.anchoredPositionZ});
        rect->eulerAngles(c.localRotate);
        rect->localScale(c.localScale);
        image->color(c.highlight ? engine::Color::White() : kGrey);
        // A hidden character does not become the speaker even if lit. If several qualify, the last
        // record wins.
        if (c.highlight && c.active) m_speaker = key;
        image->owner().SetActive(c.active);
    }
    // The speaker is drawn in front of everyone restored before or after it.
    if (engine::Image* speaker = FindCharacter(m_speaker)) speaker->owner().SetAsLastSibling();
}

} // namespace game
