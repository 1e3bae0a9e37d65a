#pragma once
#include <string>
#include <vector>

#include "stage/scenes/BackGroundEvent.h"
#include <memory>

namespace engine {
class Image;
class Material;
class TemplateFields;
} // namespace engine

namespace game {

// The 1978 photograph in the archive (background 609): Reset blurs the picture (`mat`'s _Size 25) and
// brings it into focus over 2 s after 3 s. The template names the picture whose material `mat` is.
class BGEventTrigger609 : public BackGroundEvent {
public:
    std::shared_ptr<engine::Material> mat;

    BGEventTrigger609();
    void ReadFields(const engine::TemplateFields& fields) override;

protected:
    void Awake() override;

private:
    engine::Ref<engine::Image> m_picture;
};

} // namespace game
