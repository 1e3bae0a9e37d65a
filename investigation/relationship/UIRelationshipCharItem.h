#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/ui/UIButtonChoose.h"

namespace engine {
class BoxCollider;
class Transform;
} // namespace engine

namespace game {

class UIRelationship;
class UIRelationshipCharacterInform;

// A character's photo on the relationship map. At the close view a click flies the photo toward the
// camera and slides in the character's form beside it; the next click anywhere closes it again.
// - The node's id is its object name in decimal; a name that is not a number, or a character without
//   attributes or without its introduction (attribute 105), logs once and the photo does nothing.
// - Three variants: the full form while the second-content setting is on, the concise form while it is
//   off, and the picture-only form of characters 401 to 404 whatever the setting. The variant that
//   opened is the one that closes, even when the setting changed meanwhile.
// - Hovering never switches the hit box off, so a hover ray keeps finding the hovered node.
class UIRelationshipCharItem : public UIButtonChoose {
public:
    enum class Variant { Full, Concise, Special };

    int charID = -1;
    engine::Vec3 oriPos;
    engine::Vec3 oriRot;
    engine::Vec3 oriScale{1, 1, 1};
    bool state = false;
    engine::Ref<engine::Transform> charInroForm;
    engine::Vec3 camPos;
    engine::Ref<engine::BoxCollider> collider;

    void PointerEnter() override;
    void PointerExit() override;
    void PointerClick() override;
    void ExitCharacterInform();
    void ExitCharacterInformNoTween();

    // Whether the node can open a form: a numeric name, and a character with attributes and attribute 105.
    bool CanOpen() const;
    static bool IsSpecial(int id) { return id >= 401 && id <= 404; }

    void ReadFields(const engine::TemplateFields& fields) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    UIRelationship* board() const;
    UIRelationshipCharacterInform* FormOf(Variant variant) const;
    Variant PickVariant() const;
    void OpenForm(UIRelationship& map, UIRelationshipCharacterInform& form);
    void RegisterClose();
    void FinishClose(bool siblingFirst);

    bool m_started = false;
    bool m_warned = false;
    Variant m_variant = Variant::Concise;
};

} // namespace game
