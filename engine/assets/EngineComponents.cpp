/*
 * Registers the engine's component types by name and turns template JSON into the values that
 * their field readers share: enums, four-number vectors, rects and materials. A reader is handed a
 * view of the fields, a key and a fallback; it returns the fallback for a missing key and logs
 * before refusing a value of the wrong kind. The readers build on each other: a rect is read as a
 * vector, and a material opens nested views whose parameters go back through the same typed
 * getters. The one piece of lasting state is the flag that makes registration happen once.
 */
#include "engine/assets/EngineComponents.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/UIParticles.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/JsonText.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LineGraphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {
namespace {

using nlohmann::json;

// The position is the enum value, as ReadEnum casts the index it finds: "Additive" is at 2 and
// becomes the BlendMode whose value is 2. Reordering the names without the enum would silently
// change how materials blend.
constexpr std::array<std::string_view, 6> kBlendModeNames = {"Alpha",    "Premultiplied", "Additive",
                                                             "Multiply", "Screen",        "Opaque"};

bool SameName(std::string_view a, std::string_view b) {
    // Equal lengths also keep b[i] in range in the loop below.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Joins the names for the warning text, such as "Simple, Sliced, Tiled, Filled".
std::string NameList(std::span<const std::string_view> names) {
    std::string out;
    for (std::string_view name : names) {
        if (!out.empty()) out += ", ";
        out += name;
    }
    return out;
}

// Fills the parameters of one kind ("floats": {"_Fill": 0.5}) through the typed getters of a view over
// that object, so a value of the wrong type is logged like any other field.
template <typename Apply> void ReadParameters(const TemplateFields& material, std::string_view group, Apply apply) {
    // The raw object is needed to list parameter names, which are not known beforehand; the values
    // themselves are read through the view below.
    const json* raw = material.Raw(group);
    if (!raw) return;
    if (!raw->is_object()) {
        // With "floats": 3 the group is skipped whole and the material keeps the values it was
        // created with.
        material.Warn("material key '" + std::string(group) + "' expects an object of parameters, got " +
                      ShortJson(*raw) + "; ignored");
        return;
    }
    // The nested view carries the path of its parents, so a bad value is reported as
    // 'material.floats._Fill' and not just '_Fill'.
    const TemplateFields params = material.Fields(group);
    for (const auto& item : raw->items())
        apply(params, item.key());
}

} // namespace

void RegisterEngineComponents() {
    // Never cleared, so a later call would not refill a registry that had been emptied in between.
    static bool registered = false;
    if (registered) return;
    registered = true;
    // UI
    ComponentRegistry::Register<Canvas>("Canvas");
    // The string is what a template writes as "type", so renaming one breaks the templates that
    // use it.
    ComponentRegistry::Register<CanvasScaler>("CanvasScaler");
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup");
    ComponentRegistry::Register<GraphicRaycaster>("GraphicRaycaster");
    ComponentRegistry::Register<Image>("Image");
    ComponentRegistry::Register<RawImage>("RawImage");
    ComponentRegistry::Register<LineGraphic>("LineGraphic");
    ComponentRegistry::Register<Text>("Text");
    ComponentRegistry::Register<Mask>("Mask");
    ComponentRegistry::Register<RectMask2D>("RectMask2D");
    ComponentRegistry::Register<Button>("Button");
    ComponentRegistry::Register<Toggle>("Toggle");
    ComponentRegistry::Register<ToggleGroup>("ToggleGroup");
    ComponentRegistry::Register<Slider>("Slider");
    ComponentRegistry::Register<Scrollbar>("Scrollbar");
    ComponentRegistry::Register<ScrollRect>("ScrollRect");
    ComponentRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    ComponentRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    ComponentRegistry::Register<ContentSizeFitter>("ContentSizeFitter");
    ComponentRegistry::Register<LayoutElement>("LayoutElement");
    // World, effects and sound
    ComponentRegistry::Register<Camera>("Camera");
    ComponentRegistry::Register<BoxCollider>("BoxCollider");
    ComponentRegistry::Register<Animator>("Animator");
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
    ComponentRegistry::Register<UIParticles>("UIParticles");
    ComponentRegistry::Register<AudioSource>("AudioSource");
}

int ReadEnumIndex(const TemplateFields& fields, std::string_view key, int fallback,
                  std::span<const std::string_view> names) {
    // Read raw because a typed getter would accept either the name or the number, not both.
    const json* value = fields.Raw(key);
    if (!value) return fallback;
    if (value->is_string()) {
        const auto& name = value->get_ref<const std::string&>();
        for (size_t i = 0; i < names.size(); ++i)
            if (SameName(name, names[i])) return static_cast<int>(i);
    } else if (value->is_number_integer()) {
        // Held in 64 bits until the range is checked: 4294967296 cut to an int would be 0 and pass
        // as the first name.
        const auto n = value->get<int64_t>();
        if (n >= 0 && n < static_cast<int64_t>(names.size())) return static_cast<int>(n);
    }
    // Reached by an unknown name, an integer out of range and any other JSON type, including true
    // and 2.0, which are not JSON integers here.
    fields.Warn("key '" + std::string(key) + "' expects one of " + NameList(names) + " (or 0 to " +
                std::to_string(names.size() - 1) + "), got " + ShortJson(*value) + "; using the default");
    return fallback;
}

Vec4 ReadVec4(const TemplateFields& fields, std::string_view key, Vec4 fallback) {
    if (!fields.Has(key)) {
        // Marking the key keeps a null from being reported as an unknown key.
        fields.MarkRead(key); // a null counts as given
        return fallback;
    }
    const std::vector<float> v = fields.FloatList(key); // logs a value that is not a list of numbers
    if (v.size() == 4) return {v[0], v[1], v[2], v[3]};
    // An empty list stays quiet here, since FloatList has its own warning for a bad value; [0, 0,
    // 1] has three numbers and is reported.
    if (!v.empty()) fields.Warn("key '" + std::string(key) + "' expects four numbers; using the default");
    return fallback;
}

Rect ReadRect(const TemplateFields& fields, std::string_view key, Rect fallback) {
    // The size travels in z and w, so [0.25, 0, 0.5, 1] gives width 0.5 and height 1. The fallback
    // is packed the same way and comes back unchanged.
    const Vec4 v = ReadVec4(fields, key, {fallback.x, fallback.y, fallback.width, fallback.height});
    return {v.x, v.y, v.z, v.w};
}

std::shared_ptr<Material> ReadMaterial(const TemplateFields& fields, std::string_view key,
                                       std::shared_ptr<Material> fallback) {
    const json* raw = fields.Raw(key);
    if (!raw) return fallback;
    if (raw->is_string()) {
        const auto& shader = raw->get_ref<const std::string&>();
        return shader.empty() ? nullptr : Material::Create(shader);
    }
    if (!raw->is_object()) {
        // A wrong type keeps the fallback, while an empty name is a deliberate choice and gives
        // nullptr.
        fields.Warn("key '" + std::string(key) + "' expects a shader name or a material object, got " +
                    ShortJson(*raw) + "; using the default");
        return fallback;
    }
    const TemplateFields m = fields.Fields(key);
    // With the shader left out, an object such as {"blendMode": "Additive"} still makes a
    // material.
    const std::string shader = m.String("shader", "UI/Default");
    if (shader.empty()) return nullptr;
    std::shared_ptr<Material> material = Material::Create(shader);
    // The material's current mode is the fallback, so a missing or misspelt "blendMode" leaves it
    // as created.
    material->blendMode(ReadEnum(m, "blendMode", material->blendMode(), kBlendModeNames));
    ReadParameters(m, "floats", [&](const TemplateFields& p, const std::string& name) {
        // The current value is the fallback: "_Fill": "full" logs and writes back the number the
        // material already had.
        material->SetFloat(name, p.Float(name, material->GetFloat(name)));
    });
    ReadParameters(m, "colors", [&](const TemplateFields& p, const std::string& name) {
        material->SetColor(name, p.Color(name, material->GetColor(name)));
    });
    ReadParameters(m, "vectors", [&](const TemplateFields& p, const std::string& name) {
        material->SetVector(name, ReadVec4(p, name, material->GetVector(name)));
    });
    ReadParameters(m, "textures", [&](const TemplateFields& p, const std::string& name) {
        const std::string path = p.String(name);
        // An empty path leaves the texture slot untouched.
        if (!path.empty()) material->SetTexture(name, Resources::LoadTexture(path));
    });
    return material;
}

} // namespace engine
