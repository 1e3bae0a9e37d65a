#pragma once
#include <memory>
#include <string>

namespace engine {

class AnimationClip;
class TemplateFields;

// Reads an animation clip from its JSON form, inline in a template or in a clip file:
//   {"name": "Show", "loop": false, "length": 0.5,
//    "curves": [{"path": "Panel", "property": "anchoredPosition", "parameter": "",
//                "keys": [{"time": 0, "value": [0, -40]}, {"time": 0.3, "value": [0, 0], "interpolation": "smooth"}]}]}
// - property: localPosition, localRotation (Euler degrees), localScale, anchoredPosition, color, alpha,
//   active, sprite (keys carry "sprite": a picture path), materialFloat (with "parameter": "_Fill").
// - value: a number, [x, y], [x, y, z], a colour ("#RRGGBBAA" or [r, g, b, a]) or, for active, true/false.
// - interpolation (towards the next key): linear (default), constant, smooth.
// A curve with an unknown property or a key without a usable value is skipped with a warning; the
// rest of the clip still loads.
// Animator::ReadFields reads its "states" clips through TemplateFields::Clip, which comes here.
class AnimationClipReader {
public:
    static std::shared_ptr<const AnimationClip> Read(const TemplateFields& clip, const std::string& fallbackName);
};

} // namespace engine
