/*
 * Lays out a string with glyphs from the shared atlas and turns the result into coloured quads for
 * drawing. Setters mark either the layout or just the vertices dirty; the layout is rebuilt lazily
 * when layout() is next called, whether for measuring, for the texture or for the mesh. Build
 * counts and the atlas generation tell LateUpdate when a mesh was made from an older layout, so
 * that it can ask for a new one.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/assets/EngineComponents.h"
#include "engine/assets/TemplateFields.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

constexpr int kMaxFontSize = 1000;

// These tables follow the order of the enum values they are read into.
constexpr std::array<std::string_view, 4> kFontStyleNames = {"Normal", "Bold", "Italic", "BoldAndItalic"};
constexpr std::array<std::string_view, 2> kHorizontalWrapNames = {"Wrap", "Overflow"};
constexpr std::array<std::string_view, 2> kVerticalWrapNames = {"Truncate", "Overflow"};

} // namespace

void Text::text(std::string value) {
    if (value == m_text) return;
    m_text = std::move(value);
    SetLayoutDirty();
}

void Text::fontSize(int value) {
    // Clamped before the comparison, so asking for 5000 when the size is already 1000 costs no new
    // layout.
    value = std::clamp(value, 1, kMaxFontSize);
    if (value == m_settings.fontSize) return;
    m_settings.fontSize = value;
    SetLayoutDirty();
}

void Text::fontStyle(FontStyle value) {
    if (value == m_settings.fontStyle) return;
    m_settings.fontStyle = value;
    SetLayoutDirty();
}

void Text::alignment(TextAnchor value) {
    if (value == m_settings.alignment) return;
    m_settings.alignment = value;
    SetLayoutDirty();
}

void Text::lineSpacing(float value) {
    if (value == m_settings.lineSpacing) return;
    m_settings.lineSpacing = value;
    SetLayoutDirty();
}

void Text::horizontalOverflow(HorizontalWrapMode value) {
    if (value == m_settings.horizontalOverflow) return;
    m_settings.horizontalOverflow = value;
    SetLayoutDirty();
}

void Text::verticalOverflow(VerticalWrapMode value) {
    if (value == m_settings.verticalOverflow) return;
    m_settings.verticalOverflow = value;
    SetLayoutDirty();
}

void Text::supportRichText(bool value) {
    if (value == m_settings.richText) return;
    m_settings.richText = value;
    SetLayoutDirty();
}

void Text::visibleCharacters(int value) {
    // Any negative number means no limit and is stored as -1. The layout always covers the whole
    // text, so changing the limit only rebuilds the mesh and typed-out lines do not reflow.
    value = std::max(-1, value);
    if (value == m_visibleCharacters) return;
    m_visibleCharacters = value;
    SetVerticesDirty();
}

void Text::SetLayoutDirty() {
    m_layoutDirty = true;
    SetVerticesDirty();
}

float Text::PixelsPerUnit() const {
    const Canvas* c = canvas();
    const float scale = c ? c->scaleFactor() : 1.0f;
    // A missing canvas or a scale that is not positive falls back to 1, so the layout never gets a
    // zero or negative scale.
    return scale > 0 ? scale : 1.0f;
}

bool Text::LayoutStale() const {
    // The rect, the canvas scale and the atlas can change without a setter of this class being
    // called, so they are compared with the values stored at the last build.
    return m_layoutDirty || m_layoutAtlasGeneration != GlyphAtlas::Shared().generation() ||
           m_layoutRect != GetPixelAdjustedRect() || m_layoutPixelsPerUnit != PixelsPerUnit();
}

const TextLayout& Text::layout() const {
    if (!LayoutStale()) return m_layout;
    TextSettings settings = m_settings;
    settings.rect = GetPixelAdjustedRect();
    settings.pixelsPerUnit = PixelsPerUnit();
    settings.color = Color::White(); // colours are applied per mesh, so a fade needs no new layout
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    // A glyph added during the layout may grow or clear the atlas and move earlier glyphs; the second
    // pass then finds them all cached.
    for (int pass = 0; pass < 3; ++pass) {
        // Taken before the build: if the generation differs afterwards, quads built early may hold
        // outdated atlas positions and the text is laid out again, at most three times in all.
        const uint64_t generation = atlas.generation();
        TextLayout::Build(m_text, settings, atlas, m_layout);
        if (generation == atlas.generation()) break;
    }
    m_layoutRect = settings.rect;
    m_layoutPixelsPerUnit = settings.pixelsPerUnit;
    m_layoutAtlasGeneration = atlas.generation();
    m_layoutDirty = false;
    // Lets the mesh notice a rebuild triggered elsewhere, such as by preferredWidth().
    ++m_layoutBuilds;
    return m_layout;
}

int Text::characterCount() const {
    return layout().characterCount();
}
float Text::preferredWidth() const {
    return layout().preferredWidth;
}
float Text::preferredHeight() const {
    return layout().preferredHeight;
}

Texture* Text::mainTexture() const {
    // Lay out first: new glyphs must be in the atlas before its texture is uploaded for this frame.
    (void)layout();
    return GlyphAtlas::Shared().texture();
}

void Text::OnPopulateMesh(MeshBuilder& mesh) {
    const TextLayout& laid = layout();
    m_meshLayoutBuild = m_layoutBuilds;
    const Color base = color();
    m_meshQuads.clear();
    // Sized for the whole text: a line typing in then never grows them on a later frame.
    m_meshQuads.reserve(laid.quads.size());
    // Each quad needs four vertices and two triangles of three indices, so 10 quads reserve 40 and
    // 60.
    mesh.vertices.reserve(laid.quads.size() * 4);
    mesh.indices.reserve(laid.quads.size() * 6);
    for (const CharacterQuad& quad : laid.quads) {
        // Character indices start at 0: a limit of 3 keeps 0, 1 and 2, and a limit of 0 draws
        // nothing.
        if (m_visibleCharacters >= 0 && quad.character >= m_visibleCharacters) break; // quads are in character order
        CharacterQuad q = quad;
        // Quads coloured by a tag keep their own colour but still fade with the text: a tag alpha
        // of 0.5 under a base alpha of 0.5 gives 0.25. The others take the base colour whole.
        q.color = q.tagged ? q.color.WithAlpha(q.color.a * base.a) : base;
        m_meshQuads.push_back(q);
    }
    // Works on the copies in m_meshQuads, so changes made here do not leak into the cached layout.
    ModifyCharacterQuads(m_meshQuads);
    for (const CharacterQuad& q : m_meshQuads)
        mesh.AddQuad(q.corners, q.uvs, q.color.ToRGBA32());
}

bool Text::MeshOutdated() const {
    // The second test is needed because a measuring call may already have refreshed the layout: it
    // is no longer stale, yet the mesh still shows the previous build.
    return LayoutStale() || m_meshLayoutBuild != m_layoutBuilds;
}

void Text::LateUpdate() {
    GlyphAtlas::Shared().ReleaseRetired();
    // A text that is not drawn (a faded-out group) stays stale until it is; mark it once, not every frame.
    if (!verticesDirty() && MeshOutdated()) SetVerticesDirty();
}

void Text::ReadFields(const TemplateFields& fields) {
    Graphic::ReadFields(fields);
    // Values go through the setters, so the font size is clamped and real changes mark the layout
    // dirty.
    text(fields.String("text", m_text));
    fontSize(fields.Int("fontSize", m_settings.fontSize));
    fontStyle(ReadEnum(fields, "fontStyle", m_settings.fontStyle, kFontStyleNames));
    alignment(ReadEnum(fields, "alignment", m_settings.alignment, kTextAnchorNames));
    lineSpacing(fields.Float("lineSpacing", m_settings.lineSpacing));
    horizontalOverflow(ReadEnum(fields, "horizontalOverflow", m_settings.horizontalOverflow, kHorizontalWrapNames));
    verticalOverflow(ReadEnum(fields, "verticalOverflow", m_settings.verticalOverflow, kVerticalWrapNames));
    supportRichText(fields.Bool("supportRichText", m_settings.richText));
}

} // namespace engine
