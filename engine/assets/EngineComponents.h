#pragma once
#include <array>
#include <memory>
#include <span>
#include <string_view>

#include "engine/assets/TemplateFields.h"
#include "engine/core/Math.h"

namespace engine {

class Material;

// The engine's components as templates see them: their registration under their class names, and the
// field readers that several of their ReadFields share.
// - RegisterEngineComponents registers every engine component ("Image", "Text", "Canvas", ...) with the
//   ComponentRegistry. Application::Init calls it; a second call does nothing, so a game that replaces
//   one of the names afterwards keeps its own type.
// - A template key is the component's property name; docs/templates.md lists every type and its keys.
void RegisterEngineComponents();

// An enum field, given as an enumerator's name ("Filled"; case does not matter) or as its integer
// value. `names[i]` is the name of the enumerator whose value is i. A name or a number that is none
// of them logs one warning and gives `fallback`.
int ReadEnumIndex(const TemplateFields& fields, std::string_view key, int fallback,
                  std::span<const std::string_view> names);
template <typename E, size_t N>
E ReadEnum(const TemplateFields& fields, std::string_view key, E fallback,
           const std::array<std::string_view, N>& names) {
    return static_cast<E>(ReadEnumIndex(fields, key, static_cast<int>(fallback), names));
}

// Names of enums that several components read.
inline constexpr std::array<std::string_view, 9> kTextAnchorNames = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                                     "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                                     "LowerLeft",  "LowerCenter",  "LowerRight"};
inline constexpr std::array<std::string_view, 4> kSliderDirectionNames = {"LeftToRight", "RightToLeft", "BottomToTop",
                                                                          "TopToBottom"};

// Four numbers [x, y, z, w]; anything else logs and gives `fallback`.
Vec4 ReadVec4(const TemplateFields& fields, std::string_view key, Vec4 fallback);
// A rect as [x, y, width, height].
Rect ReadRect(const TemplateFields& fields, std::string_view key, Rect fallback);

// A material of its own for the reading component, so its parameters can be animated per copy:
//   "material": "UI/Wipe"                                  a shader by name
//   "material": {"shader": "UI/Dissolve", "blendMode": "Additive",
//                "floats": {"_Dissloveamount": 0.2}, "colors": {"_EdgeColor": "#FF9933FF"},
//                "vectors": {"_Offset": [0, 1, 0, 0]}, "textures": {"_MaskTex": "UITexture/Mask"}}
// A missing key gives `fallback`; an empty shader name gives nullptr (the default UI material). An
// unknown shader draws as "UI/Default" (the shader registry logs it).
std::shared_ptr<Material> ReadMaterial(const TemplateFields& fields, std::string_view key,
                                       std::shared_ptr<Material> fallback);

} // namespace engine
