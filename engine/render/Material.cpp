/*
 * Keeps a material's parameters in one flat list searched by name, each entry tagged with the kind
 * last written to it. Floats, colours and vectors are all packed into a Vec4 and go through
 * SetValue, while textures have a path of their own. Getters only search, so reading a name never
 * adds an entry.
 */
#include "engine/render/Material.h"

#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

Material::Material(std::shared_ptr<Shader> shader) : m_shader(std::move(shader)) {
    if (!m_shader) return;
    // Defaults go straight into their slots rather than through SetVector, so filling a new
    // material neither moves its version nor marks a redraw.
    for (const Shader::Default& d : m_shader->defaults())
        Slot(d.name, Kind::Vector).value = d.value;
}

std::shared_ptr<Material> Material::Create(const std::string& shaderName) {
    auto material = std::make_shared<Material>(Shader::Find(shaderName));
    material->m_name = shaderName;
    return material;
}

const std::shared_ptr<Material>& Material::DefaultUI() {
    static const std::shared_ptr<Material> material = Create("UI/Default");
    return material;
}

std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>(*this);
    // The copy constructor brings the source's version along, so it is replaced here. Textures and
    // the shader stay shared with the source.
    copy->m_version = Redraw::FreshVersion();
    return copy;
}

Material::Property* Material::FindProperty(const std::string& name) {
    for (Property& p : m_properties)
        if (p.name == name) return &p;
    return nullptr;
}

const Material::Property* Material::FindProperty(const std::string& name) const {
    for (const Property& p : m_properties)
        if (p.name == name) return &p;
    return nullptr;
}

// Finds or appends the entry and retags it, keeping its old value. The reference lasts only until
// the next append, which may reallocate the list.
Material::Property& Material::Slot(const std::string& name, Kind kind) {
    Property* p = FindProperty(name);
    if (!p) {
        m_properties.push_back({name, kind, {}, nullptr});
        p = &m_properties.back();
    }
    p->kind = kind;
    return *p;
}

bool Material::HasProperty(const std::string& name) const {
    return FindProperty(name) != nullptr;
}

// Shader defaults are stored as vectors; a float read takes their first component, so a default of a
// float parameter reads back as that float.
void Material::SetFloat(const std::string& name, float value) {
    SetValue(name, Kind::Float, {value, 0, 0, 0});
}

float Material::GetFloat(const std::string& name) const {
    const Property* p = FindProperty(name);
    return p && p->kind != Kind::Texture ? p->value.x : 0.0f;
}

void Material::SetColor(const std::string& name, Color c) {
    SetValue(name, Kind::Color, {c.r, c.g, c.b, c.a});
}

Color Material::GetColor(const std::string& name) const {
    const Property* p = FindProperty(name);
    if (!p || p->kind == Kind::Texture) return Color::Clear();
    // A float is stored as {value, 0, 0, 0}, so 0.5 read as a colour gives {0.5, 0, 0, 0}, with
    // zero alpha.
    return {p->value.x, p->value.y, p->value.z, p->value.w};
}

void Material::SetVector(const std::string& name, Vec4 value) {
    SetValue(name, Kind::Vector, value);
}

void Material::SetValue(const std::string& name, Kind kind, Vec4 value) {
    const Property* old = FindProperty(name);
    // The kind counts too: a default stored as a vector and then set to the same number by
    // SetFloat is still a change.
    if (old && old->kind == kind && old->value == value) return; // no change, no new frame
    Slot(name, kind).value = value;
    Changed();
}

Vec4 Material::GetVector(const std::string& name) const {
    const Property* p = FindProperty(name);
    return p && p->kind != Kind::Texture ? p->value : Vec4{};
}

void Material::SetTexture(const std::string& name, std::shared_ptr<Texture> texture) {
    Property& slot = Slot(name, Kind::Texture);
    if (slot.texture == texture) return;
    slot.texture = std::move(texture);
    Changed();
}

// The pointer is borrowed: the material's slot keeps its reference, and the caller gets none.
Texture* Material::GetTexture(const std::string& name) const {
    const Property* p = FindProperty(name);
    return p && p->kind == Kind::Texture ? p->texture.get() : nullptr;
}

} // namespace engine
