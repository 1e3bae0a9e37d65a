#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Redraw.h"

namespace engine {

class Shader;
class Texture;

// How a draw's colour meets what is already there. Straight alpha unless said otherwise.
enum class BlendMode { Alpha, Premultiplied, Additive, Multiply, Screen, Opaque };

// A shader and its named parameters (floats, colours, vectors and textures), which become the shader's
// uniforms of the same names. Materials are shared by default; Clone() makes a per-instance copy whose
// parameters can be animated without touching the original.
// - Set* stores a value under the name, whatever the shader declares; a parameter the shader lacks is kept
//   and simply not used.
// - Get* of a missing name (or of another kind) returns 0, black or nullptr; HasProperty says whether it is set.
// - A material without a shader draws with "UI/Default".
class Material {
public:
    enum class Kind { Float, Color, Vector, Texture };
    struct Property {
        std::string name;
        Kind kind = Kind::Float;
        Vec4 value;
        std::shared_ptr<Texture> texture;
    };

    explicit Material(std::shared_ptr<Shader> shader);
    // A material of the named shader (nullptr shader, drawn as UI/Default, when the name is unknown).
    static std::shared_ptr<Material> Create(const std::string& shaderName);
    // The shared material of graphics that have none.
    static const std::shared_ptr<Material>& DefaultUI();

    [[nodiscard]] std::shared_ptr<Material> Clone() const;

    const std::shared_ptr<Shader>& shader() const { return m_shader; }
    const std::string& name() const { return m_name; }
    void name(std::string value) { m_name = std::move(value); }
    BlendMode blendMode() const { return m_blend; }
    void blendMode(BlendMode value) {
        if (value == m_blend) return;
        m_blend = value;
        Changed();
    }
    // Moves on each change of the blend mode or a property: a draw with the same material and version
    // looks the same.
    uint64_t version() const { return m_version; }

    bool HasProperty(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetColor(const std::string& name, Color value);
    Color GetColor(const std::string& name) const;
    void SetVector(const std::string& name, Vec4 value);
    Vec4 GetVector(const std::string& name) const;
    void SetTexture(const std::string& name, std::shared_ptr<Texture> texture);
    Texture* GetTexture(const std::string& name) const;
    // "_Color", the tint every built-in shader multiplies by (white when unset).
    Color color() const { return HasProperty("_Color") ? GetColor("_Color") : Color::White(); }
    void color(Color value) { SetColor("_Color", value); }

    const std::vector<Property>& properties() const { return m_properties; }

private:
    void Changed() {
        ++m_version;
        Redraw::Mark();
    }
    Property* FindProperty(const std::string& name);
    const Property* FindProperty(const std::string& name) const;
    Property& Slot(const std::string& name, Kind kind);
    void SetValue(const std::string& name, Kind kind, Vec4 value);

    std::shared_ptr<Shader> m_shader;
    std::string m_name;
    BlendMode m_blend = BlendMode::Alpha;
    std::vector<Property> m_properties;
    uint64_t m_version = Redraw::FreshVersion();
};

} // namespace engine
