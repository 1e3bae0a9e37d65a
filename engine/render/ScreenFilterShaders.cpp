/*
 * Holds the GLSL fragment sources of the screen filters and enters one shader for each in a
 * registry map. The filters built on FILTER_HEAD find their place in the copied picture from the
 * pixel's window position, through _GrabRect, and not from the quad's own uv, so a quad that
 * covers part of the screen still reads what lies right behind it. The others read nothing and
 * only lay colour and alpha over the frame. No GL call is made here: the sources are stored, and
 * each is compiled when its shader is first used.
 */
#include "engine/render/ScreenFilterShaders.h"

#include "engine/render/Shader.h"

namespace engine {

namespace {

// Shared head of the filters that read what is behind them: the copy and where this pixel sits in it.
#define FILTER_HEAD                                                                                                    \
    "#version 300 es\n"                                                                                                \
    "precision highp float;\n"                                                                                         \
    "in vec2 v_uv;\n"                                                                                                  \
    "in vec4 v_color;\n"                                                                                               \
    "uniform vec4 _Color;\n"                                                                                           \
    "uniform sampler2D _GrabTex;\n"                                                                                    \
    "uniform vec4 _GrabRect;\n"                                                                                        \
    "out vec4 fragColor;\n"                                                                                            \
    "vec2 behindUV() { return (gl_FragCoord.xy - _GrabRect.xy) / _GrabRect.zw; }\n"                                    \
    "vec3 behind(vec2 uv) { return texture(_GrabTex, clamp(uv, 0.0, 1.0)).rgb; }\n"                                    \
    "float tint() { return v_color.a * _Color.a; }\n"                                                                  \
    "float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }\n"

// Five taps (the centre and four in an X, half a texel out) read from the mip level whose texels are
// about the radius: the chain has already averaged each texel's square and the taps overlap, so few
// bilinear taps blur smoothly and cheaply.
const char* kBlur = FILTER_HEAD R"(
uniform float _Size;
void main() {
    if (_Size <= 0.0) discard;
    vec2 uv = behindUV();
    // _Size 1 is about a pixel and a half of a 1080-high screen; the copy is at half size.
    float radius = _Size * 1.5 * (_GrabRect.w / 1080.0) * 0.5;
    float lod = log2(max(radius, 1.0));
    vec2 d = radius / (_GrabRect.zw * 0.5) * 0.5;
    vec3 sum = textureLod(_GrabTex, uv, lod).rgb * 0.2;
    sum += textureLod(_GrabTex, clamp(uv + vec2(d.x, d.y), 0.0, 1.0), lod).rgb * 0.2;
    sum += textureLod(_GrabTex, clamp(uv + vec2(-d.x, d.y), 0.0, 1.0), lod).rgb * 0.2;
    sum += textureLod(_GrabTex, clamp(uv + vec2(d.x, -d.y), 0.0, 1.0), lod).rgb * 0.2;
    sum += textureLod(_GrabTex, clamp(uv - d, 0.0, 1.0), lod).rgb * 0.2;
    fragColor = vec4(sum, tint() * clamp(_Size, 0.0, 1.0));
}
)";

// A backdrop of the scene behind, blurred as UI/Blur blurs it (_blurSizeXY on the scale of its _Size)
// and dimmed by up to half as the blur reaches 6.25, so what is drawn over it reads. Its colour's alpha
// fades it in; at _blurSizeXY 0 it shows the scene as it is.
const char* kBlurBehind = FILTER_HEAD R"(
uniform float _blurSizeXY;
void main() {
    vec2 uv = behindUV();
    float size = max(_blurSizeXY, 0.0);
    float radius = size * 1.5 * (_GrabRect.w / 1080.0) * 0.5;
    float lod = log2(max(radius, 1.0));
    vec2 d = radius / (_GrabRect.zw * 0.5) * 0.5;
    vec3 sum = textureLod(_GrabTex, uv, lod).rgb * 0.2;
    sum += textureLod(_GrabTex, clamp(uv + vec2(d.x, d.y), 0.0, 1.0), lod).rgb * 0.2;
    sum += textureLod(_GrabTex, clamp(uv + vec2(-d.x, d.y), 0.0, 1.0), lod).rgb * 0.2;
    sum += textureLod(_GrabTex, clamp(uv + vec2(d.x, -d.y), 0.0, 1.0), lod).rgb * 0.2;
    sum += textureLod(_GrabTex, clamp(uv - d, 0.0, 1.0), lod).rgb * 0.2;
    float dim = 1.0 - 0.5 * clamp(size / 6.25, 0.0, 1.0);
    fragColor = vec4(sum * dim, tint());
}
)";

// Red is read from the right of the pixel and blue from the left, so the red image appears moved
// left and the blue one right; a negative _Offset swaps them. At 1.5 the shift is 0.015 of the
// copy's width, 4.8 pixels of 320. behind() clamps, so the screen's edge repeats.
const char* kRGBOffset = FILTER_HEAD R"(
uniform float _Offset;
void main() {
    if (_Offset == 0.0) discard;
    vec2 uv = behindUV();
    vec2 shift = vec2(_Offset * 0.01, 0.0);
    fragColor = vec4(behind(uv + shift).r, behind(uv).g, behind(uv - shift).b, tint());
}
)";

// The quad's centre swallows: pixels are read from further out the nearer they are, and a dark core
// grows with the amount.
const char* kHole = FILTER_HEAD R"(
uniform float _Amount;
void main() {
    if (_Amount <= 0.0) discard;
    vec2 p = v_uv - 0.5;
    p.x *= 16.0 / 9.0;
    float r = length(p);
    float reach = 0.5;
    if (r >= reach) discard;
    float f = r / reach;
    float pull = _Amount * pow(1.0 - f, 2.0);
    float twist = pull * 2.5;
    vec2 q = p * (1.0 + pull * 3.0);
    q = vec2(q.x * cos(twist) - q.y * sin(twist), q.x * sin(twist) + q.y * cos(twist));
    // The quad spans the screen, so its uv steps are the copy's.
    vec3 c = behind(behindUV() + (q - p) * vec2(9.0 / 16.0, 1.0));
    float core = 1.0 - smoothstep(0.05, 0.05 + 0.3 * _Amount, r);
    c = mix(c, vec3(0.0), clamp(core * _Amount * 1.4, 0.0, 1.0));
    c *= 1.0 - 0.35 * _Amount * (1.0 - f);
    fragColor = vec4(c, tint() * (1.0 - smoothstep(0.85, 1.0, f)));
}
)";

// The sine makes the jolt rise and fall while _Amount runs once from 0 to 1. At 0.5, k is 1 and
// green is read at 0.91 of its distance from the centre, which enlarges the picture by about a
// tenth; red at 0.898 and blue at 0.922 leave coloured fringes. The added light is 0.18 at the
// centre and almost nothing in the corners.
const char* kDuang = FILTER_HEAD R"(
uniform float _Amount;
void main() {
    float k = sin(3.14159265 * clamp(_Amount, 0.0, 1.0));
    if (k <= 0.0) discard;
    vec2 uv = behindUV();
    vec2 d = uv - 0.5;
    float zoom = 1.0 - 0.09 * k;
    vec3 c;
    c.r = behind(0.5 + d * (zoom - 0.012 * k)).r;
    c.g = behind(0.5 + d * zoom).g;
    c.b = behind(0.5 + d * (zoom + 0.012 * k)).b;
    c += vec3(0.18 * k) * (1.0 - length(d) * 1.4);
    fragColor = vec4(c, tint());
}
)";

const char* kOpeneye = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
uniform vec4 _Color;
uniform float _Amount;
out vec4 fragColor;
void main() {
    float x = v_uv.x - 0.5;
    // The lids part along a curve, widest at the middle; above 1 the eye is wide open.
    float open = clamp(_Amount, 0.0, 1.2) * 0.62 * (1.0 - 2.2 * x * x);
    float soft = 0.05 + 0.12 * (1.0 - clamp(_Amount, 0.0, 1.0));
    float lid = smoothstep(open - soft, open + soft, abs(v_uv.y - 0.5));
    if (_Amount <= 0.0) lid = 1.0;
    fragColor = vec4(0.0, 0.0, 0.0, lid * v_color.a * _Color.a);
}
)";

// Everything scales with k, which reaches 1 at _Amount 0.265 and stays there. The bars then cover
// 6% of the height at the top and at the bottom. Grain comes in blocks of 2 × 2 pixels and moves
// the alpha by up to 0.08 either way; the final clamp removes the negative half where there is no
// vignette.
const char* kMovie = R"(#version 300 es
precision highp float;
in vec2 v_uv;
in vec4 v_color;
uniform vec4 _Color;
uniform float _Amount;
out vec4 fragColor;
float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
void main() {
    float k = clamp(_Amount / 0.265, 0.0, 1.0);
    if (k <= 0.0) discard;
    vec2 d = (v_uv - 0.5) * vec2(1.0, 0.85);
    float vignette = smoothstep(0.22, 0.72, length(d));
    float grain = hash(floor(gl_FragCoord.xy * 0.5));
    float bars = step(0.5 - 0.06 * k, abs(v_uv.y - 0.5));
    float a = max(max(vignette * 0.85, bars), 0.0) + (grain - 0.5) * 0.16;
    vec3 c = mix(vec3(0.12, 0.08, 0.04) * grain, vec3(0.0), max(vignette, bars));
    fragColor = vec4(c, clamp(a * k, 0.0, 1.0) * v_color.a * _Color.a);
}
)";

// Applying it twice gives the first picture back, as long as the second draw reads the first one's
// result.
const char* kInverse = FILTER_HEAD R"(
void main() {
    fragColor = vec4(vec3(1.0) - behind(behindUV()), tint());
}
)";

// The pattern depends only on the pixel's position and _Seed, so it stands still until _Seed
// changes. About 7% of the strips, each 24 pixels high, pass the 0.93 step and become denser.
// Alpha runs from 0.22 to at most 0.75, so the scene shows through.
const char* kNoise = R"(#version 300 es
precision highp float;
in vec2 v_uv;
in vec4 v_color;
uniform vec4 _Color;
uniform float _Seed;
out vec4 fragColor;
float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
void main() {
    vec2 cell = floor(gl_FragCoord.xy * 0.5);
    float n = hash(cell + _Seed);
    float line = 0.5 + 0.5 * sin(gl_FragCoord.y * 1.7);
    float band = step(0.93, hash(vec2(floor(gl_FragCoord.y / 24.0), _Seed)));
    vec3 c = vec3(n);
    float a = 0.22 + 0.18 * line * n + 0.35 * band * n;
    fragColor = vec4(c, clamp(a, 0.0, 1.0) * v_color.a * _Color.a);
}
)";

// Brightness picks a shade of _TintColor: black behind becomes a quarter of it and white 1.6 times
// it. The alpha of _TintColor is the share of toning, not transparency; at 0.85, 15% of the
// original colour remains.
const char* kTint = FILTER_HEAD R"(
uniform vec4 _TintColor;
void main() {
    vec3 c = behind(behindUV());
    float lum = dot(c, vec3(0.299, 0.587, 0.114));
    vec3 toned = _TintColor.rgb * (0.25 + 1.35 * lum);
    fragColor = vec4(mix(c, toned, _TintColor.a), tint());
}
)";

// Reading at level 1.2 blends two mip levels for a slight softness, so the copy needs its mip
// chain. Mixing in 38% of a warm grey lifts black to about (0.21, 0.20, 0.18), and the edges then
// fade towards a pale paper tone.
const char* kMemory = FILTER_HEAD R"(
void main() {
    vec2 uv = behindUV();
    vec3 c = textureLod(_GrabTex, uv, 1.2).rgb;
    float lum = dot(c, vec3(0.299, 0.587, 0.114));
    vec3 sepia = vec3(lum * 1.05, lum * 0.97, lum * 0.82);
    vec3 faded = mix(vec3(0.55, 0.52, 0.47), sepia, 0.62);
    float edge = smoothstep(0.35, 0.8, length((v_uv - 0.5) * vec2(1.0, 0.8)));
    fragColor = vec4(mix(faded, vec3(0.86, 0.84, 0.8), edge * 0.6), tint());
}
)";

// The bend is at most 0.02 of the copy's height; the x part is scaled by height over width so that
// it covers as many pixels sideways as upwards, 3.6 on a 320 × 180 copy. The 1e-4 test avoids
// dividing by zero at the exact centre, where no direction exists.
const char* kShield = FILTER_HEAD R"(
uniform float _InSide;
uniform float _OutSideAlpha;
void main() {
    vec2 p = (v_uv - 0.5) * 2.0;
    float r = length(p);
    if (r >= 1.0 || _OutSideAlpha <= 0.0) discard;
    float ring = exp(-pow((r - _InSide) * 7.0, 2.0));
    vec2 dir = r > 1e-4 ? p / r : vec2(0.0);
    vec2 bend = dir * ring * 0.02 * vec2(_GrabRect.w / _GrabRect.z, 1.0);
    vec3 c = behind(behindUV() - bend);
    c += vec3(0.55, 0.8, 1.0) * (ring * 0.55 + (1.0 - r) * 0.12 * _InSide);
    float fade = 1.0 - smoothstep(0.8, 1.0, r);
    fragColor = vec4(c, _OutSideAlpha * fade * tint());
}
)";

const char* kBlackHole = FILTER_HEAD R"(
uniform float _Ref;
uniform float _FlashAmount;
uniform float _Radius;
void main() {
    vec2 p = v_uv - 0.5;
    p.x *= 16.0 / 9.0;
    float r = length(p);
    // At _Radius 1 the hole reaches past the corners of the screen.
    float reach = max(_Radius, 0.0) * 1.2;
    if (reach <= 0.0 || r >= reach) discard;
    float f = r / reach;
    float pull = pow(1.0 - f, 2.0);
    float twist = clamp(_Ref, 0.0, 1.0) * 7.0 * pull;
    vec2 q = p * (1.0 + pull * 2.0 * _Ref);
    q = vec2(q.x * cos(twist) - q.y * sin(twist), q.x * sin(twist) + q.y * cos(twist));
    vec3 c = behind(behindUV() + (q - p) * vec2(9.0 / 16.0, 1.0));
    float core = reach * 0.9 * clamp(_Ref, 0.0, 1.0);
    float dark = 1.0 - smoothstep(core * 0.55, core, r);
    c *= 1.0 - 0.45 * pull * _Ref;
    c = mix(c, vec3(0.0), dark);
    // The flash lights the rim of the core, violet to white.
    float rim = exp(-pow((r - core) / max(reach * 0.12, 1e-3), 2.0));
    c += vec3(0.55, 0.45, 1.0) * rim * clamp(_FlashAmount, 0.0, 1.5) * 0.9;
    fragColor = vec4(c, tint() * (1.0 - smoothstep(0.9, 1.0, f)));
}
)";

#undef FILTER_HEAD

// `behind` has to agree with what the fragment samples: Chain for sources that read mip levels
// with textureLod, Sharp for those that read the copy through behind(), None for those that
// declare no _GrabTex. An entry already under the same name is replaced.
void Add(std::map<std::string, std::shared_ptr<Shader>>& registry, const char* name, const char* fragment,
         Shader::Behind behind, std::vector<Shader::Default> defaults = {}) {
    std::shared_ptr<Shader> shader = Shader::Create(name, Shader::DefaultVertexSource(), fragment, std::move(defaults));
    shader->behind(behind);
    registry[name] = std::move(shader);
}

} // namespace

// Each default names a uniform exactly as its source spells it. An empty default is zero, which
// for filters such as UI/Blur, UI/Hole and UI/Shield means that they draw nothing until a material
// sets their amount.
void AddScreenFilterShaders(std::map<std::string, std::shared_ptr<Shader>>& registry) {
    using B = Shader::Behind;
    Add(registry, "UI/Blur", kBlur, B::Chain, {{"_Size", {}}});
    Add(registry, "UI/BlurBehind", kBlurBehind, B::Chain, {{"_blurSizeXY", {}}});
    Add(registry, "UI/ScreenRGBOffset", kRGBOffset, B::Sharp, {{"_Offset", {}}});
    Add(registry, "UI/Hole", kHole, B::Sharp, {{"_Amount", {}}});
    Add(registry, "UI/Duang", kDuang, B::Sharp, {{"_Amount", {}}});
    Add(registry, "UI/Openeye", kOpeneye, B::None, {{"_Amount", {}}});
    Add(registry, "UI/Movie", kMovie, B::None, {{"_Amount", {}}});
    Add(registry, "UI/Inverse", kInverse, B::Sharp);
    Add(registry, "UI/Noise", kNoise, B::None, {{"_Seed", {}}});
    Add(registry, "UI/Tint", kTint, B::Sharp, {{"_TintColor", {0.75f, 0.08f, 0.06f, 0.85f}}});
    Add(registry, "UI/Memory", kMemory, B::Chain);
    Add(registry, "UI/Shield", kShield, B::Sharp, {{"_InSide", {}}, {"_OutSideAlpha", {}}});
    Add(registry, "UI/BlackHole", kBlackHole, B::Sharp, {{"_Ref", {}}, {"_FlashAmount", {}}, {"_Radius", {}}});
}

} // namespace engine
