#pragma once
#include "engine/core/Object.h"
#include "framework/ui/UIItem.h"

namespace engine {
class SceneObject;
}

namespace game {

// The hub's three looks: the first floor at noon, the first floor at dawn, the second floor.
enum class LobbyBackGround { FirstFloor_Dawn = 0, FirstFloor_Noon = 1, SecoundFloor = 2 };

// The floor pictures. SetImage shows the picture of a look and hides the other two; asking again for
// the look already shown changes nothing, except on the first call, which always applies its look (the
// template's own visibility is not a look).
class UIBackGroundItem : public UIItem {
public:
    engine::Ref<engine::SceneObject> FirstFloor_Noon;
    engine::Ref<engine::SceneObject> FirstFloor_Dawn;
    engine::Ref<engine::SceneObject> SecoundFloor;
    LobbyBackGround currentLobby = LobbyBackGround::FirstFloor_Dawn;

    void SetImage(LobbyBackGround lobby);

    void ReadFields(const engine::TemplateFields& f) override;

private:
    bool m_applied = false;
};

} // namespace game
