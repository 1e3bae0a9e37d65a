/*
 * Keeps the shaders by name, and builds the GL program of each one only when it is needed. Create
 * stores sources and defaults without touching GL, so the registry can be filled before a context
 * exists. Use is the way to a live program: it compares the shader's stored context generation
 * with the renderer's, compiles again when they differ, and binds the result. Compile also records
 * the program's active uniforms, which FindUniform then looks up. A failed build is remembered for
 * that context, so it is logged once and not on every draw.
 */
#include "engine/render/Shader.h"

#include <GLES3/gl3.h>

#include <limits>
#include <map>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenFilterShaders.h"

namespace engine {

namespace {

// Every shader registered here links against this stage, so a fragment has to declare its inputs
// as v_uv and v_color with these types. Attribute locations 0, 1 and 2 are fixed, and the vertex
// arrays have to be set up to match them.
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_mvp;
out vec2 v_uv;
out vec4 v_color;
void main() {
    gl_Position = u_mvp * vec4(a_position, 1.0);
    v_uv = a_uv;
    v_color = a_color;
}
)";

// The three factors multiply, so a white vertex colour and a white _Color leave the texture's
// pixels as they are.
const char* kDefaultFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D _MainTex;
uniform vec4 _Color;
out vec4 fragColor;
void main() {
    fragColor = texture(_MainTex, v_uv) * v_color * _Color;
}
)";

// UI/Default with a white material colour, and with no texture either: the same pixels for less work
// a pixel (a software rasterizer pays for every multiply and texture read).
const char* kDefaultPlainFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D _MainTex;
out vec4 fragColor;
void main() {
    fragColor = texture(_MainTex, v_uv) * v_color;
}
)";

// It declares neither _Color nor _MainTex, so FindUniform returns null for both. Leaving the
// vertex stage's v_uv unread is allowed and does not stop the link.
const char* kDefaultSolidFragment = R"(#version 300 es
precision mediump float;
in vec4 v_color;
out vec4 fragColor;
void main() {
    fragColor = v_color;
}
)";

// The edge runs across the quad's uv square; _Fill is the share of the square left visible.
const char* kWipeFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Fill;
uniform float _Angle;
out vec4 fragColor;
void main() {
    float a = radians(_Angle);
    vec2 dir = vec2(cos(a), sin(a));
    float reach = 0.5 * (abs(dir.x) + abs(dir.y));
    float t = dot(v_uv - 0.5, dir) / max(reach, 1e-4) * 0.5 + 0.5;
    float keep = 1.0 - smoothstep(_Fill - 0.01, _Fill + 0.01, t);
    if (_Fill >= 1.0) keep = 1.0;
    if (_Fill <= 0.0) keep = 0.0;
    vec4 c = texture(_MainTex, v_uv) * v_color * _Color;
    fragColor = vec4(c.rgb, c.a * keep);
}
)";

// Smooth value noise for the dissolving shaders: hash(p) in [0, 1) per lattice point, noise(p)
// interpolated between them.
#define VALUE_NOISE                                                                                                    \
    "float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }\n"                             \
    "float noise(vec2 p) {\n"                                                                                          \
    "    vec2 i = floor(p), f = fract(p);\n"                                                                           \
    "    vec2 u = f * f * (3.0 - 2.0 * f);\n"                                                                          \
    "    return mix(mix(hash(i), hash(i + vec2(1, 0)), u.x), mix(hash(i + vec2(0, 1)), hash(i + vec2(1, 1)), u.x), "   \
    "u.y);\n"                                                                                                          \
    "}\n"

// Runs the opposite way to UI/TextDissolve: 1 is the whole picture and 0 is none of it. The three
// noise weights add up to 1, so n stays below the cut of 1.02 at amount 0 and every pixel goes. At
// 0.5 the cut is 0.51: a pixel with n 0.4 is dropped, and one with 0.54 is halfway into the rim.
// At 1 the cut is 0 and the rim is switched off, or low noise would still be coloured.
const char* kDissolveFragment = R"(#version 300 es
precision highp float; // the noise hash needs the full float range
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Dissloveamount;
uniform vec4 _EdgeColor;
out vec4 fragColor;
)" VALUE_NOISE R"(void main() {
    float n = 0.5 * noise(v_uv * 8.0) + 0.3 * noise(v_uv * 19.0) + 0.2 * noise(v_uv * 41.0);
    float cut = (1.0 - _Dissloveamount) * 1.02;
    if (n < cut) discard;
    vec4 c = texture(_MainTex, v_uv) * v_color * _Color;
    float rim = 1.0 - smoothstep(cut, cut + 0.06, n);
    if (_Dissloveamount >= 1.0) rim = 0.0;
    fragColor = vec4(mix(c.rgb, _EdgeColor.rgb, rim * _EdgeColor.a), c.a);
}
)";

// A text (or any graphic) eaten by screen-space noise, so the glyphs of an atlas dissolve as one
// picture: whole at _DissolveAmount 0, gone at 0.6, with a rim of _EdgeColor at the edge.
const char* kTextDissolveFragment = R"(#version 300 es
precision highp float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _DissolveAmount;
uniform vec4 _EdgeColor;
out vec4 fragColor;
)" VALUE_NOISE R"(void main() {
    vec2 p = gl_FragCoord.xy;
    float n = 0.5 * noise(p / 23.0) + 0.3 * noise(p / 9.0) + 0.2 * noise(p / 4.0);
    float cut = _DissolveAmount / 0.6 * 1.02;
    if (n < cut) discard;
    vec4 c = texture(_MainTex, v_uv) * v_color * _Color;
    float rim = _DissolveAmount > 0.0 ? 1.0 - smoothstep(cut, cut + 0.06, n) : 0.0;
    fragColor = vec4(mix(c.rgb, _EdgeColor.rgb, rim * _EdgeColor.a), c.a);
}
)";

// A stamp pressed in from its middle: nothing at showTween 0, a ragged ink edge running out from the
// centre as it grows, the whole picture from 1.5 on.
const char* kStampRevealFragment = R"(#version 300 es
precision highp float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float showTween;
out vec4 fragColor;
)" VALUE_NOISE R"(void main() {
    float reach = length(v_uv - 0.5) * 1.5 + 0.3 * noise(v_uv * 14.0);
    if (reach >= showTween) discard;
    vec4 c = texture(_MainTex, v_uv) * v_color * _Color;
    float edge = 1.0 - smoothstep(0.0, 0.08, showTween - reach);
    fragColor = vec4(c.rgb * (1.0 - 0.35 * edge), c.a);
}
)";
#undef VALUE_NOISE

// Soft round particles: each quad fades out from its centre, tinted by _TintColor (which a fade tweens).
const char* kParticlesFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _TintColor;
out vec4 fragColor;
void main() {
    float soft = 1.0 - smoothstep(0.0, 0.5, length(v_uv - 0.5));
    vec4 c = texture(_MainTex, v_uv) * v_color * _Color * _TintColor;
    fragColor = vec4(c.rgb, c.a * soft);
}
)";

// UI/Particles drawing no picture: the white texture it would read is exactly 1.
const char* kParticlesUntexturedFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
uniform vec4 _Color;
uniform vec4 _TintColor;
out vec4 fragColor;
void main() {
    float soft = 1.0 - smoothstep(0.0, 0.5, length(v_uv - 0.5));
    vec4 c = v_color * _Color * _TintColor;
    fragColor = vec4(c.rgb, c.a * soft);
}
)";

// Red and blue are read _Offset hundredths of the quad apart, to either side of green.
const char* kRGBOffsetFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Offset;
out vec4 fragColor;
void main() {
    vec2 shift = vec2(_Offset * 0.01, 0.0);
    vec4 r = texture(_MainTex, v_uv + shift);
    vec4 g = texture(_MainTex, v_uv);
    vec4 b = texture(_MainTex, v_uv - shift);
    vec4 c = vec4(r.r, g.g, b.b, max(max(r.a, g.a), b.a)) * v_color * _Color;
    fragColor = c;
}
)";

// A frozen picture that pauses: _Addition turns it towards a cold grey, and _width draws a soft
// outline that grows inward from the edges of the quad and blurs what lies under it.
const char* kOutlineBlurFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Addition;
uniform float _width;
out vec4 fragColor;
void main() {
    vec4 c = texture(_MainTex, v_uv);
    float edge = min(min(v_uv.x, 1.0 - v_uv.x), min(v_uv.y, 1.0 - v_uv.y));
    float band = _width * 0.06;
    float rim = band > 0.0 ? 1.0 - smoothstep(0.0, band, edge) : 0.0;
    vec2 r = vec2(0.0016, 0.0028) * _width * (1.0 + rim);
    vec4 sum = c;
    for (int i = 0; i < 8; ++i) {
        float a = float(i) * 0.785398;
        vec2 o = vec2(cos(a), sin(a)) * r;
        sum += texture(_MainTex, v_uv + o) + texture(_MainTex, v_uv + 2.0 * o);
    }
    c = mix(c, sum / 17.0, clamp(_width, 0.0, 1.0));
    float grey = dot(c.rgb, vec3(0.3, 0.59, 0.11));
    vec3 cold = mix(c.rgb, vec3(grey) * vec3(0.82, 0.9, 1.0), _Addition * 0.65);
    cold = mix(cold, vec3(0.85, 0.9, 0.97), rim * 0.45);
    fragColor = vec4(cold, c.a) * v_color * _Color;
}
)";

// Fills the map on the first call and hands out the same map afterwards. Find and Register both go
// through here, so the built-in shaders are in place before a caller adds its own.
std::map<std::string, std::shared_ptr<Shader>>& Registry() {
    static std::map<std::string, std::shared_ptr<Shader>> registry;
    if (registry.empty()) {
        registry["UI/Default"] = Shader::Create("UI/Default", kVertex, kDefaultFragment);
        registry["UI/DefaultPlain"] = Shader::Create("UI/DefaultPlain", kVertex, kDefaultPlainFragment);
        registry["UI/DefaultSolid"] = Shader::Create("UI/DefaultSolid", kVertex, kDefaultSolidFragment);
        // The default _Fill of 1 shows the whole picture, so a material that sets nothing wipes
        // nothing.
        registry["UI/Wipe"] =
            Shader::Create("UI/Wipe", kVertex, kWipeFragment, {{"_Fill", {1, 0, 0, 0}}, {"_Angle", {}}});
        // From _Fill 1 upwards the fragment forces keep to 1 and computes just what UI/Default
        // does, so the range has no upper end.
        registry["UI/Wipe"]->drawsAsDefault({"_Fill", 1.0f, std::numeric_limits<float>::infinity()});
        registry["UI/Dissolve"] =
            Shader::Create("UI/Dissolve", kVertex, kDissolveFragment,
                           {{"_Dissloveamount", {1, 0, 0, 0}}, {"_EdgeColor", {1, 0.6f, 0.2f, 1}}});
        // The dissolve defaults to 0 and the stamp below to 1.5, each the value at which its
        // picture is whole. For the stamp, the farthest reach is about 1.06 at a corner plus under
        // 0.3 of noise, so at 1.5 even the 0.08 wide ink edge has passed the corners.
        registry["UI/TextDissolve"] = Shader::Create("UI/TextDissolve", kVertex, kTextDissolveFragment,
                                                     {{"_DissolveAmount", {}}, {"_EdgeColor", {1, 0.6f, 0.2f, 1}}});
        registry["UI/StampReveal"] =
            Shader::Create("UI/StampReveal", kVertex, kStampRevealFragment, {{"showTween", {1.5f, 0, 0, 0}}});
        registry["UI/Particles"] =
            Shader::Create("UI/Particles", kVertex, kParticlesFragment, {{"_TintColor", {1, 1, 1, 1}}});
        // The variant hangs on UI/Particles and has no registry entry, so Find does not know its
        // name. It repeats the _TintColor default so that both draw alike when a material leaves
        // it unset.
        registry["UI/Particles"]->untextured(Shader::Create(
            "UI/ParticlesUntextured", kVertex, kParticlesUntexturedFragment, {{"_TintColor", {1, 1, 1, 1}}}));
        registry["UI/OutlineBlur"] =
            Shader::Create("UI/OutlineBlur", kVertex, kOutlineBlurFragment, {{"_Addition", {}}, {"_width", {}}});
        registry["UI/RGBOffset"] = Shader::Create("UI/RGBOffset", kVertex, kRGBOffsetFragment, {{"_Offset", {}}});
        // Only an _Offset of exactly 0 qualifies: the three reads then fall on the same point and
        // give back the plain texture colour.
        registry["UI/RGBOffset"]->drawsAsDefault({"_Offset", 0.0f, 0.0f});
        AddScreenFilterShaders(registry);
    }
    return registry;
}

// Returns a stage that the caller has to delete, or 0 after logging the driver's message and
// deleting the stage here.
GLuint CompileStage(GLenum type, const std::string& source, const std::string& shaderName) {
    GLuint stage = glCreateShader(type);
    const char* text = source.c_str();
    // The null length array tells GL that the text ends at its terminating zero. GL copies the
    // source, so the pointer need not outlive the call.
    glShaderSource(stage, 1, &text, nullptr);
    glCompileShader(stage);
    GLint ok = 0;
    glGetShaderiv(stage, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        glGetShaderInfoLog(stage, sizeof info, nullptr, info);
        Log::Error("Shader: '" + shaderName + "' does not compile: " + info);
        glDeleteShader(stage);
        return 0;
    }
    return stage;
}

} // namespace

// Lets shaders built elsewhere share this vertex stage, and with it the names v_uv and v_color
// that their fragments read.
const char* Shader::DefaultVertexSource() {
    return kVertex;
}

// Nothing is compiled here, so a mistake in a source shows up only at the first Use and not as a
// failed Create.
std::shared_ptr<Shader> Shader::Create(std::string name, std::string vertexSource, std::string fragmentSource,
                                       std::vector<Default> defaults) {
    return std::make_shared<Shader>(Key{}, std::move(name), std::move(vertexSource), std::move(fragmentSource),
                                    std::move(defaults));
}

bool Shader::DrawsAsDefault(const Material& material) const {
    // An empty parameter name means that no range was declared, so the shader is always drawn with
    // its own program.
    if (m_asDefault.parameter.empty()) return false;
    const float value = material.GetFloat(m_asDefault.parameter);
    // Both ends count, which a range of a single value such as 0 to 0 needs. For UI/Wipe, a _Fill
    // of 0.99 gives false, while 1 and 1.3 give true.
    return value >= m_asDefault.from && value <= m_asDefault.to;
}

Shader::Shader(Key, std::string name, std::string vs, std::string fs, std::vector<Default> defaults)
    : m_name(std::move(name)), m_vertexSource(std::move(vs)), m_fragmentSource(std::move(fs)),
      m_defaults(std::move(defaults)) {}

Shader::~Shader() {
    // A program number means something only in the context that made it. After a new Init the same
    // number may belong to another shader's program, so it is deleted only while the generation
    // still matches.
    if (m_program && Renderer::ready() && m_generation == Renderer::contextGeneration()) glDeleteProgram(m_program);
}

// Gives out the registry's own shared object, so everyone who asks for a name shares one program.
// An unknown name logs a warning and returns null, which callers have to check.
std::shared_ptr<Shader> Shader::Find(const std::string& name) {
    auto& registry = Registry();
    auto it = registry.find(name);
    if (it == registry.end()) {
        Log::Warning("Shader: no shader named '" + name + "'");
        return nullptr;
    }
    return it->second;
}

void Shader::Register(std::shared_ptr<Shader> shader) {
    if (!shader) return;
    // An existing entry of that name is replaced, a built-in one too; holders of the old shader
    // keep it alive. The name is still readable here because std::move only casts, and the pointer
    // changes hands in the assignment itself, after the key has been evaluated.
    Registry()[shader->name()] = std::move(shader);
}

bool Shader::Compile() {
    m_program = 0;
    m_uniforms.clear();
    // Stamped before anything can fail, so that Use does not retry a broken source on every call
    // in the same context.
    m_generation = Renderer::contextGeneration();
    const GLuint vs = CompileStage(GL_VERTEX_SHADER, m_vertexSource, m_name);
    // The fragment stage is skipped once the vertex stage has failed, which leaves at most the
    // vertex stage to clean up below.
    const GLuint fs = vs ? CompileStage(GL_FRAGMENT_SHADER, m_fragmentSource, m_name) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        m_failed = true;
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // The stages are still attached, so GL only marks them here and frees them together with the
    // program. This also covers the path where linking fails.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        glGetProgramInfoLog(program, sizeof info, nullptr, info);
        Log::Error("Shader: '" + m_name + "' does not link: " + info);
        glDeleteProgram(program);
        m_failed = true;
        return false;
    }
    // Set only after a successful link, so a nonzero m_program always names a program that can be
    // bound.
    m_program = program;
    m_failed = false;
    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char uniformName[128] = {};
        GLint size = 0;
        GLenum type = 0;
        // Only active uniforms are listed. One that is declared but does not affect the output may
        // be dropped by the driver, and FindUniform then returns null for it.
        glGetActiveUniform(program, static_cast<GLuint>(i), sizeof uniformName, nullptr, &size, &type, uniformName);
        m_uniforms[uniformName] = {glGetUniformLocation(program, uniformName), type};
    }
    return true;
}

// Returns true only with this shader's program bound. On false the earlier binding stays, so the
// caller should skip the draw.
bool Shader::Use() {
    if (!Renderer::ready()) return false;
    if (m_generation != Renderer::contextGeneration()) {
        // The old number is dropped without glDeleteProgram, because in the new context it could
        // name a different program. Clearing m_failed gives a source that failed before one fresh
        // try.
        m_program = 0; // the old context took the program with it
        m_failed = false;
        if (!Compile()) return false;
    }
    // Catches a build that failed earlier in this same context, which the generation test above
    // lets through.
    if (m_failed || !m_program) return false;
    glUseProgram(m_program);
    return true;
}

// The pointer leads into m_uniforms, which Compile clears, so it must not be kept across a Use
// that may rebuild the program. Before the first successful build every name gives null.
const Shader::Uniform* Shader::FindUniform(const std::string& name) const {
    auto it = m_uniforms.find(name);
    return it == m_uniforms.end() ? nullptr : &it->second;
}

} // namespace engine
