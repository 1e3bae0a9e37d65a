/*
 * Turns the JSON fields of a clip into an AnimationClip, curve by curve and key by key. The
 * curve's property is resolved first, because it decides which JSON shape a key's value may have
 * and whether the key holds numbers or a picture. Numeric values of every kind are packed into one
 * Vec4, with unused components 0. Bad input is warned about and dropped at the smallest level, a
 * key or a curve, so reading always yields a clip.
 */
#include "engine/assets/AnimationClipReader.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include "engine/anim/AnimationClip.h"
#include "engine/assets/TemplateFields.h"
#include "engine/core/JsonText.h"

namespace engine {
namespace {

struct PropertyName {
    std::string_view name;
    AnimProperty property;
};
// Keep the count equal to the rows: a spare entry would have an empty name and so match an empty
// property name.
constexpr std::array<PropertyName, 9> kProperties = {{
    {"localPosition", AnimProperty::LocalPosition},
    {"localRotation", AnimProperty::LocalRotation},
    {"localScale", AnimProperty::LocalScale},
    {"anchoredPosition", AnimProperty::AnchoredPosition},
    {"color", AnimProperty::Color},
    {"alpha", AnimProperty::Alpha},
    {"active", AnimProperty::Active},
    {"sprite", AnimProperty::Sprite},
    {"materialFloat", AnimProperty::MaterialFloat},
}};

std::optional<AnimProperty> PropertyOf(const std::string& name) {
    for (const PropertyName& p : kProperties)
        if (p.name == name) return p.property;
    return std::nullopt;
}

std::optional<Interpolation> InterpolationOf(const std::string& name) {
    if (name == "linear") return Interpolation::Linear;
    if (name == "constant") return Interpolation::Constant;
    if (name == "smooth") return Interpolation::Smooth;
    return std::nullopt;
}

// The key's value as the curve stores it; nullopt (warned) when it does not fit the property.
std::optional<Vec4> ValueOf(const TemplateFields& key, AnimProperty property) {
    const nlohmann::json* raw = key.Raw("value");
    if (!raw) {
        key.Warn("a key without \"value\"; skipped");
        return std::nullopt;
    }
    switch (property) {
    case AnimProperty::Active:
        // Stored as a number in x: true becomes 1, false 0.
        if (raw->is_boolean()) return Vec4{raw->get<bool>() ? 1.0f : 0.0f, 0, 0, 0};
        break;
    case AnimProperty::Color: {
        // No shape check here, unlike the other cases: parsing is left to the field reader, with
        // clear as the fallback, so a colour key is not skipped by this function.
        const Color c = key.Color("value", Color::Clear());
        return Vec4{c.r, c.g, c.b, c.a};
    }
    case AnimProperty::Alpha:
    case AnimProperty::MaterialFloat:
        // The range is tested as a double before narrowing, since converting a value beyond
        // float's range is undefined; 1e39 is refused.
        if (raw->is_number() && std::fabs(raw->get<double>()) <= std::numeric_limits<float>::max())
            return Vec4{static_cast<float>(raw->get<double>()), 0, 0, 0};
        break;
    default:
        // The position, rotation and scale properties: [0, -40] passes the size test, while a lone
        // number or four elements fall through to the warning.
        if (raw->is_array() && raw->size() >= 2 && raw->size() <= 3) return Vec4{key.Vec3("value", {}), 0};
        break;
    }
    key.Warn("key value " + ShortJson(*raw) + " does not fit the curve's property; skipped");
    return std::nullopt;
}

void ReadCurve(const TemplateFields& c, AnimationClip& clip) {
    const std::string propertyName = c.String("property");
    const std::optional<AnimProperty> property = PropertyOf(propertyName);
    if (!property) {
        c.Warn("unknown curve property '" + propertyName + "'; curve skipped");
        for (const char* key : {"path", "parameter", "keys"})
            c.MarkRead(key); // one warning is enough
        return;
    }
    // The curve joins the clip before its keys are read, so it stays there even if every key is
    // skipped.
    AnimationCurve& curve = clip.AddCurve(c.String("path"), *property, c.String("parameter"));
    for (const TemplateFields& key : c.FieldsList("keys")) {
        const float time = key.Float("time", 0.0f);
        const std::string interpolationName = key.String("interpolation", "linear");
        std::optional<Interpolation> interpolation = InterpolationOf(interpolationName);
        if (!interpolation) {
            key.Warn("unknown interpolation '" + interpolationName + "'; linear used");
            interpolation = Interpolation::Linear;
        }
        // Picture keys branch off before ValueOf, which would reject them for having no "value".
        // An empty path is a valid key that shows no picture, and the interpolation is not passed
        // on.
        if (*property == AnimProperty::Sprite) {
            const std::string path = key.String("sprite");
            curve.KeySprite(time, path, path.empty() ? nullptr : key.Sprite("sprite"));
            continue;
        }
        if (std::optional<Vec4> value = ValueOf(key, *property)) curve.Key(time, *value, *interpolation);
    }
}

} // namespace

std::shared_ptr<const AnimationClip> AnimationClipReader::Read(const TemplateFields& f,
                                                               const std::string& fallbackName) {
    auto clip = std::make_shared<AnimationClip>(f.String("name", fallbackName), f.Bool("loop", false));
    // Set only when the field is present; otherwise the clip's own length handling applies.
    if (f.Has("length")) clip->length(f.Float("length", -1.0f));
    for (const TemplateFields& curve : f.FieldsList("curves"))
        ReadCurve(curve, *clip);
    return clip;
}

} // namespace engine
