/*
 * Ties class names written as strings to component types in one list, so that the engine's
 * registry knows the framework's UI types by name. The entries are independent statements that
 * share no state here.
 */
#include "framework/ui/UIComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "framework/data/PoolManager.h"
#include "framework/input/InputCursor.h"
#include "framework/ui/CanvasAutoResize.h"
#include "framework/ui/CornerText.h"
#include "framework/ui/ForgedLayer.h"
#include "framework/ui/GifImage.h"
#include "framework/ui/ReactionImageGroup.h"
#include "framework/ui/ShadowZ.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UIButtonChoose.h"
#include "framework/ui/UIButtonChooseGroup.h"
#include "framework/ui/UIButtonSoundEFX.h"
#include "framework/ui/UIImageGroup.h"
#include "framework/ui/UIItem.h"
#include "framework/ui/UIPopup.h"
#include "framework/ui/UIPopupItem.h"
#include "framework/ui/UISpriteGroup.h"

namespace game {

// Register is instantiated for each type, so a new entry also needs the header that defines its
// class included above. A derived class gets its own entry beside its base, as UIPopupItem does
// beside UIButtonChoose.
void RegisterFrameworkUIComponents() {
    using engine::ComponentRegistry;
    // The string isn't derived from the type: renaming a class leaves its registered name as it
    // was, and a misspelt name still compiles.
    ComponentRegistry::Register<UIBase>("UIBase");
    ComponentRegistry::Register<UIItem>("UIItem");
    ComponentRegistry::Register<UIButtonChoose>("UIButtonChoose");
    ComponentRegistry::Register<UIButtonChooseGroup>("UIButtonChooseGroup");
    ComponentRegistry::Register<UIButtonSoundEFX>("UIButtonSoundEFX");
    ComponentRegistry::Register<ReactionImage>("ReactionImage");
    ComponentRegistry::Register<ReactionImageGroup>("ReactionImageGroup");
    ComponentRegistry::Register<UIImageGroup>("UIImageGroup");
    ComponentRegistry::Register<UISpriteGroup>("UISpriteGroup");
    ComponentRegistry::Register<UIPopup>("UIPopup");
    ComponentRegistry::Register<UIPopupItem>("UIPopupItem");
    ComponentRegistry::Register<ShadowZ>("ShadowZ");
    ComponentRegistry::Register<ForgedLayer>("ForgedLayer");
    ComponentRegistry::Register<GifImage>("GifImage");
    ComponentRegistry::Register<CornerText>("CornerText");
    ComponentRegistry::Register<CanvasAutoResize>("CanvasAutoResize");
    // This type and the next come from outside framework/ui.
    ComponentRegistry::Register<InputCursor>("InputCursor");
    ComponentRegistry::Register<PoolManager>("PoolManager");
}

} // namespace game
