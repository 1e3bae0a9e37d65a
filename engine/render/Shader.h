#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Material;

// A GLSL ES 3.00 program. Every shader takes the vertex layout of UIVertex (location 0 position, 1 uv,
// 2 colour) and the uniforms u_mvp (model-view-projection) and _MainTex (the drawn texture, unit 0).
// Any other uniform is a material parameter of the same name ("_Fill", "_Amount", ...).
// Compiled lazily on first use in a GL context, and again after a new context; a shader that fails to
// compile is logged once and draws nothing.
//
// Built-in shaders, found by name:
// - "UI/Default": texture × vertex colour × _Color. The batcher draws it as "UI/DefaultPlain" (texture
//   × vertex colour) when _Color is white, and as "UI/DefaultSolid" (vertex colour) when there is no
//   texture either: the same pixels, fewer operations a pixel.
// - "UI/Wipe": UI/Default cut by a straight edge: _Fill (1 shows all, 0 nothing) along _Angle (degrees,
//   0 wipes from the left edge towards the right).
// - "UI/Dissolve": UI/Default eaten by noise as _Dissloveamount goes from 1 (whole, the default) to 0
//   (gone), with a glowing rim of _EdgeColor.
// - "UI/TextDissolve": like UI/Dissolve with screen-space noise (so a text's glyphs dissolve as one) and
//   the other direction: _DissolveAmount 0 whole (the default), 0.6 gone.
// - "UI/StampReveal": UI/Default revealed from the quad's middle out with a ragged edge as showTween
//   grows from 0 (nothing) to 1.5 (whole, the default).
// - "UI/RGBOffset": UI/Default split into its colours: red and blue shifted sideways by _Offset
//   hundredths of the quad's width, in opposite directions (0 draws as UI/Default).
// Screen filters (ScreenFilterShaders.cpp) read what is drawn behind them; see Behind.
class Shader {
    // Only the factories construct one (the key is private), so it is always owned by a shared_ptr.
    struct Key {
        explicit Key() = default;
    };

public:
    struct Default {
        std::string name;
        Vec4 value;
    };
    [[nodiscard]] static std::shared_ptr<Shader> Create(std::string name, std::string vertexSource,
                                                        std::string fragmentSource, std::vector<Default> defaults = {});
    // A registered or built-in shader; nullptr (logged) for an unknown name.
    static std::shared_ptr<Shader> Find(const std::string& name);
    // Makes `shader` findable by its name, replacing any shader of that name.
    static void Register(std::shared_ptr<Shader> shader);
    // The vertex shader every built-in uses; custom effect shaders may reuse it.
    static const char* DefaultVertexSource();

    Shader(Key, std::string name, std::string vs, std::string fs, std::vector<Default> defaults);
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    const std::string& name() const { return m_name; }

    // What a shader reads of the pixels already drawn behind its quad. Before a graphic of such a
    // shader draws, the batcher copies the pass's viewport of the target into a texture bound as
    // _GrabTex (unit 7), with _GrabRect = the viewport (x, y, width, height in target pixels), so
    // (gl_FragCoord.xy - _GrabRect.xy) / _GrabRect.zw is the pixel's place in it.
    // - Sharp: a copy at the target's size.
    // - Chain: a copy at half the width and height with its mipmap chain, for blurs (textureLod).
    enum class Behind { None, Sharp, Chain };
    Behind behind() const { return m_behind; }
    void behind(Behind value) { m_behind = value; }
    // Parameter values a new material of this shader starts with.
    const std::vector<Default>& defaults() const { return m_defaults; }

    // The values of one parameter at which this shader's output is UI/Default's, pixel for pixel (UI/Wipe
    // with _Fill at 1 or more, UI/RGBOffset at no offset). The batcher draws a material at such a value
    // through UI/Default, without blending where the picture is opaque: a wipe left open costs what a
    // plain picture does.
    struct AsDefault {
        std::string parameter; // empty: never
        float from = 0;
        float to = 0;
    };
    void drawsAsDefault(AsDefault when) { m_asDefault = std::move(when); }
    bool DrawsAsDefault(const Material& material) const;
    // A cheaper shader that gives this one's pixels when its _MainTex is the white texture (a draw with
    // no picture, which samples as exactly 1): UI/Particles without the texture read. The batcher draws
    // such draws through it.
    void untextured(std::shared_ptr<Shader> shader) { m_untextured = std::move(shader); }
    Shader* untextured() const { return m_untextured.get(); }

    // Binds the program, compiling it first if needed. False when it cannot be compiled.
    bool Use();
    // An active uniform of the linked program: its location and GL type (GL_FLOAT, GL_FLOAT_VEC4, ...).
    struct Uniform {
        int location = -1;
        uint32_t type = 0;
    };
    // The uniform of that name, or nullptr when the program has none (or is not compiled).
    const Uniform* FindUniform(const std::string& name) const;

private:
    bool Compile();

    std::string m_name;
    std::string m_vertexSource;
    std::string m_fragmentSource;
    std::vector<Default> m_defaults;
    Behind m_behind = Behind::None;
    AsDefault m_asDefault;
    std::shared_ptr<Shader> m_untextured;
    uint32_t m_program = 0;
    uint64_t m_generation = 0;
    bool m_failed = false;
    std::unordered_map<std::string, Uniform> m_uniforms;
};

} // namespace engine
