#pragma once
#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A texture drawn over the rect as it is (render targets, captured thumbnails), sampling uvRect of it.
class RawImage final : public Graphic {
public:
    const std::shared_ptr<Texture>& texture() const { return m_texture; }
    void texture(std::shared_ptr<Texture> value);
    Rect uvRect() const { return m_uvRect; }
    void uvRect(Rect value);
    // Resizes the rect to the texture's pixels × the uvRect's share of them.
    void SetNativeSize();
    Texture* mainTexture() const override { return m_texture.get(); }
    void ReadFields(const TemplateFields& fields) override;

protected:
    void OnPopulateMesh(MeshBuilder& mesh) override;

private:
    std::shared_ptr<Texture> m_texture;
    Rect m_uvRect{0, 0, 1, 1};
};

} // namespace engine
