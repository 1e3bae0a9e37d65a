#pragma once
#include <map>
#include <memory>
#include <string>

namespace engine {

class Shader;

// Adds the built-in full-screen effect shaders to `registry`, by name. Each draws over its quad, which
// a filter lays across the screen (or, for "UI/Hole" and "UI/Shield", across the area it affects):
// - "UI/Blur" (Chain): what is behind, blurred by _Size (about 1.5 × _Size reference pixels of radius;
//   0 draws nothing).
// - "UI/BlurBehind" (Chain): a backdrop of what is behind, blurred by _blurSizeXY on _Size's scale and
//   dimmed to half as it reaches 6.25; its alpha is the colour's alone (0 shows the scene unblurred).
// - "UI/ScreenRGBOffset" (Sharp): what is behind split into its colours, red and blue _Offset
//   hundredths of the screen's width to either side (0 draws nothing).
// - "UI/Hole" (Sharp): what is behind pinched towards the quad's centre around a dark core, by _Amount
//   (0 nothing, 1 the whole swallow).
// - "UI/Duang" (Sharp): a zoom jolt of what is behind, strongest at _Amount 0.5, none at 0 and 1.
// - "UI/Openeye": black eyelids, shut at _Amount 0 and open at 1, with a soft edge.
// - "UI/Movie": a film look of dark vignette and grain, by _Amount (0.265 a full look).
// - "UI/Inverse" (Sharp): the colours behind inverted.
// - "UI/Noise": a static of grain and scan lines.
// - "UI/Tint" (Sharp): what is behind toned to _TintColor by its brightness.
// - "UI/Memory" (Chain): what is behind faded, desaturated and softened.
// - "UI/Shield" (Sharp): a ripple across the quad: a ring at radius _InSide (0 centre, 1 edge) bending
//   and lighting what is behind, seen with alpha _OutSideAlpha.
// - "UI/BlackHole" (Sharp): a vortex of what is behind, reaching _Radius × 1.2 screen heights from the
//   quad's centre (1 covers the screen), twisted by _Ref around a dark core that grows with _Ref, its rim
//   lit by _FlashAmount.
// Every one multiplies its alpha by the vertex colour's and _Color's.
void AddScreenFilterShaders(std::map<std::string, std::shared_ptr<Shader>>& registry);

} // namespace engine
