#pragma once
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A picture on a canvas: a sprite (or plain colour without one), tinted by color().
// - Simple: the sprite stretched over the rect, or fitted inside it keeping its aspect (preserveAspect).
// - Sliced: 9-slice by the sprite's border; corners keep their size (shrunk evenly when the rect is smaller
//   than the borders), edges and centre stretch. A sprite without a border draws as Simple.
// - Filled: a part of the picture by fillAmount (0 draws nothing, 1 all of it). Horizontal and Vertical cut
//   from fillOrigin (0 left/bottom, 1 right/top). Radial fills sweep around a pivot point: Radial90 around
//   corner fillOrigin (0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right), Radial180 around the middle of
//   edge fillOrigin (0 bottom, 1 left, 2 top, 3 right), Radial360 around the centre starting from side
//   fillOrigin (0 bottom, 1 right, 2 top, 3 left); fillClockwise sets the direction.
// - Tiled is drawn as Sliced (FIXME: no repeat tiling yet).
class Image final : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    const std::shared_ptr<Sprite>& sprite() const { return m_sprite; }
    void sprite(std::shared_ptr<Sprite> value);
    Type type() const { return m_type; }
    void type(Type value);
    bool preserveAspect() const { return m_preserveAspect; }
    void preserveAspect(bool value);
    bool fillCenter() const { return m_fillCenter; }
    void fillCenter(bool value);
    FillMethod fillMethod() const { return m_fillMethod; }
    void fillMethod(FillMethod value);
    float fillAmount() const { return m_fillAmount; }
    void fillAmount(float value); // clamped to 0..1
    bool fillClockwise() const { return m_fillClockwise; }
    void fillClockwise(bool value);
    int fillOrigin() const { return m_fillOrigin; }
    void fillOrigin(int value); // clamped to the origins of the fill method

    // Resizes the rect to the sprite's size in canvas units.
    void SetNativeSize();
    Texture* mainTexture() const override;
    void ReadFields(const TemplateFields& fields) override;

protected:
    void OnPopulateMesh(MeshBuilder& mesh) override;

private:
    void PopulateSimple(MeshBuilder& mesh, Rect r) const;
    void PopulateSliced(MeshBuilder& mesh, Rect r) const;
    void PopulateFilled(MeshBuilder& mesh, Rect r) const;
    void PopulateRadial(MeshBuilder& mesh, Rect r, Rect uv) const;
    // Canvas units per sprite pixel.
    float PixelScale() const;

    std::shared_ptr<Sprite> m_sprite;
    Type m_type = Type::Simple;
    bool m_preserveAspect = false;
    bool m_fillCenter = true;
    FillMethod m_fillMethod = FillMethod::Radial360;
    float m_fillAmount = 1.0f;
    bool m_fillClockwise = true;
    int m_fillOrigin = 0;
};

} // namespace engine
