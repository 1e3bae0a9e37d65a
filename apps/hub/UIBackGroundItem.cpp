/*
 * Switches between the three floor pictures and remembers which look was asked for last.
 */
#include "apps/hub/UIBackGroundItem.h"

#include "engine/assets/TemplateFields.h"
#include "engine/scene/SceneObject.h"

namespace game {
namespace {

void Show(const engine::Ref<engine::SceneObject>& ref, bool shown) {
    if (engine::SceneObject* object = ref.Get()) object->SetActive(shown);
}

} // namespace

void UIBackGroundItem::SetImage(LobbyBackGround lobby) {
    // currentLobby starts as FirstFloor_Dawn, so without m_applied a first request for dawn would
    // look already done and leave the template's visibility in place.
    if (m_applied && lobby == currentLobby) return;
    switch (lobby) {
    case LobbyBackGround::FirstFloor_Dawn:
    case LobbyBackGround::FirstFloor_Noon:
    case LobbyBackGround::SecoundFloor:
        // The three comparisons switch exactly one picture on, whichever was on before.
        Show(FirstFloor_Dawn, lobby == LobbyBackGround::FirstFloor_Dawn);
        Show(FirstFloor_Noon, lobby == LobbyBackGround::FirstFloor_Noon);
        Show(SecoundFloor, lobby == LobbyBackGround::SecoundFloor);
        m_applied = true;
        break;
    }
    currentLobby = lobby;
}

void UIBackGroundItem::ReadFields(const engine::TemplateFields& f) {
    UIItem::ReadFields(f);
    f.Bind("FirstFloor_Noon", FirstFloor_Noon);
    f.Bind("FirstFloor_Dawn", FirstFloor_Dawn);
    f.Bind("SecoundFloor", SecoundFloor);
}

} // namespace game
