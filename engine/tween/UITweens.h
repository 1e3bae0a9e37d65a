#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/tween/Tweens.h"

namespace engine {
class Camera;
class CanvasGroup;
class Graphic;
class Image;
class Material;
class Text;
} // namespace engine

// Shortcuts that tween widgets, materials and cameras. Each targets the component it animates, so
// Tweens::Kill(image) stops them and they die with their object.
//
// - ColorTo and Fade work on any Graphic (Image, RawImage, Text). Fade moves only the alpha of the
//   graphic's colour; a Text's tagged runs follow it (Text.h).
// - TypeText types `endText` over what the text shows, character by character; rich-text tags count as
//   no characters when the text supports rich text. VisibleCharacters reveals (or hides) the text it
//   already holds by moving visibleCharacters to `endCount`, starting from the whole text when it shows
//   all (-1).
//   NOTE: TypeText hands the text a new string each time a character appears, which allocates then;
//   VisibleCharacters allocates nothing and keeps the lines in place, so long typed lines use it.
// - Material shortcuts set a parameter by name. The Graphic form reads the graphic's material at every
//   step, so a material swapped mid-tween is followed; a graphic without a material of its own (the
//   shared default) is left alone, with one warning when the tween is made. Materials are shared by
//   whoever holds them: give a graphic its own (a template's "material", or Material::Clone) before
//   tweening it.
// - FieldOfView is clamped by the camera (1..179 degrees).
namespace engine::Tweens {

Tween& ColorTo(Graphic& graphic, Color end, float duration);
Tween& Fade(Graphic& graphic, float alpha, float duration);
Tween& Fade(CanvasGroup& group, float alpha, float duration);
Tween& FillAmount(Image& image, float end, float duration);

Tween& TypeText(Text& text, std::string endText, float duration);
Tween& VisibleCharacters(Text& text, int endCount, float duration);

Tween& MaterialFloat(Graphic& graphic, std::string parameter, float end, float duration);
Tween& MaterialColor(Graphic& graphic, std::string parameter, Color end, float duration);
// A material not held by a graphic (a particle system's, a camera filter's): `owner` is the tween's
// target and the tween keeps the material alive while it runs.
Tween& MaterialFloat(Object& owner, std::shared_ptr<Material> material, std::string parameter, float end,
                     float duration);
Tween& MaterialColor(Object& owner, std::shared_ptr<Material> material, std::string parameter, Color end,
                     float duration);

Tween& FieldOfView(Camera& camera, float end, float duration);
Tween& OrthoSize(Camera& camera, float end, float duration);

} // namespace engine::Tweens
