#pragma once
#include <string>
#include <vector>

#include "engine/text/TextLayout.h"
#include "engine/text/TextSettings.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"

namespace engine {

// A text on a canvas: a UTF-8 string with optional rich-text tags, laid out in its rect (TextLayout)
// and drawn from the shared glyph atlas.
// - Characters are the code points outside tags; characterCount() counts them, tags never count.
// - visibleCharacters: -1 shows all; n >= 0 shows the first n characters. The lines are those of the
//   whole text, so typing a line out never moves what is already shown.
// - Colour: characters outside <color> tags take color(); tagged ones take their tag's colour with its
//   alpha multiplied by color().a, so fading the text fades every run.
// - The layout is redone only when the text, a layout setting, the rect, the canvas scale or the atlas
//   changes; colour and visibleCharacters only rebuild the mesh from the kept layout. The mesh is always
//   built from the current layout, whoever laid it out last (a size query after the atlas moved).
// - Mesh: one quad per drawn glyph in character order; quad k is vertices 4k to 4k + 3 (bottom-left,
//   top-left, top-right, bottom-right). characterQuads() describes each quad (its character index among
//   others), so a subclass (ModifyCharacterQuads) or a mesh effect on the object can move or tint
//   characters.
class Text : public Graphic, public ILayoutElement {
public:
    Text() = default;

    const std::string& text() const { return m_text; }
    void text(std::string value);
    int fontSize() const { return m_settings.fontSize; }
    void fontSize(int value); // 1 to 1000
    FontStyle fontStyle() const { return m_settings.fontStyle; }
    void fontStyle(FontStyle value);
    TextAnchor alignment() const { return m_settings.alignment; }
    void alignment(TextAnchor value);
    float lineSpacing() const { return m_settings.lineSpacing; }
    void lineSpacing(float value); // negative counts as 0
    HorizontalWrapMode horizontalOverflow() const { return m_settings.horizontalOverflow; }
    void horizontalOverflow(HorizontalWrapMode value);
    VerticalWrapMode verticalOverflow() const { return m_settings.verticalOverflow; }
    void verticalOverflow(VerticalWrapMode value);
    bool supportRichText() const { return m_settings.richText; }
    void supportRichText(bool value);
    int visibleCharacters() const { return m_visibleCharacters; }
    void visibleCharacters(int value); // below -1 counts as -1

    int characterCount() const;
    float preferredWidth() const override;
    float preferredHeight() const override;
    // The layout of the current text and settings (laid out now if anything changed).
    const TextLayout& layout() const;
    // The quads of the last built mesh, in mesh order.
    const std::vector<CharacterQuad>& characterQuads() const { return m_meshQuads; }

    Texture* mainTexture() const override;
    void ReadFields(const TemplateFields& fields) override;

protected:
    void OnPopulateMesh(MeshBuilder& mesh) override;
    // Called with the quads about to become the mesh (visible characters only, colours applied); a
    // subclass may move, tint, add or remove quads.
    virtual void ModifyCharacterQuads(std::vector<CharacterQuad>& quads) { (void)quads; }
    // The mesh was built from another layout than the current one: the layout is stale, or was laid
    // out again since (by any reader of it, after the atlas moved the glyphs).
    bool MeshOutdated() const override;
    void LateUpdate() override;

private:
    void SetLayoutDirty();
    // Screen pixels per canvas unit for this text: the canvas scale.
    float PixelsPerUnit() const;
    // Whether the kept layout no longer matches the rect, canvas scale or atlas.
    bool LayoutStale() const;

    std::string m_text;
    TextSettings m_settings;
    int m_visibleCharacters = -1;

    mutable TextLayout m_layout;
    mutable bool m_layoutDirty = true;
    mutable uint64_t m_layoutAtlasGeneration = 0;
    mutable Rect m_layoutRect{-1, -1, -1, -1};
    mutable float m_layoutPixelsPerUnit = 0;
    mutable uint64_t m_layoutBuilds = 0; // layouts built so far
    uint64_t m_meshLayoutBuild = 0;      // the layout the mesh was built from
    std::vector<CharacterQuad> m_meshQuads;
};

} // namespace engine
