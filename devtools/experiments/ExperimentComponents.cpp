/*
 * Enters the experiment components in engine::ComponentRegistry, each under a string equal to its
 * class name. The single function holds the whole list and keeps no state of its own; the headers
 * above supply the types.
 */
#include "devtools/experiments/ExperimentComponents.h"

#include "devtools/experiments/LineExperiments.h"
#include "devtools/experiments/LineRenderer.h"
#include "devtools/experiments/MiscExperiments.h"
#include "devtools/experiments/ScreenExperiments.h"
#include "devtools/experiments/TextExperiments.h"
#include "devtools/experiments/TweenExperiments.h"
#include "engine/assets/ComponentRegistry.h"

namespace game {

// Must run before a template that names one of these components is loaded, as the name can be
// resolved only once it is registered. A new experiment needs its header included above and its
// own line here.
void RegisterExperimentComponents() {
    using engine::ComponentRegistry;
    // The string is written out by hand and not derived from the type. Renaming a class leaves its
    // key as it was, while changing the string means changing the templates that use it.
    ComponentRegistry::Register<LineRenderer>("LineRenderer");
    ComponentRegistry::Register<Test_AutoLight>("Test_AutoLight");
    ComponentRegistry::Register<Test_Chat>("Test_Chat");
    ComponentRegistry::Register<Test_Calendar>("Test_Calendar");
    ComponentRegistry::Register<Test_Content>("Test_Content");
    ComponentRegistry::Register<Test_GetTime>("Test_GetTime");
    ComponentRegistry::Register<Test_ImageBlink>("Test_ImageBlink");
    ComponentRegistry::Register<Test_LineRendererJump>("Test_LineRendererJump");
    ComponentRegistry::Register<Test_LineRendererShow>("Test_LineRendererShow");
    ComponentRegistry::Register<Test_MouseRotate>("Test_MouseRotate");
    ComponentRegistry::Register<Test_Phone>("Test_Phone");
    ComponentRegistry::Register<Test_RayCastTarget>("Test_RayCastTarget");
    ComponentRegistry::Register<Test_ScreenLocation>("Test_ScreenLocation");
    ComponentRegistry::Register<Test_ScreenResSet>("Test_ScreenResSet");
    ComponentRegistry::Register<Test_Scrow>("Test_Scrow");
    ComponentRegistry::Register<Test_ShakeAll>("Test_ShakeAll");
    ComponentRegistry::Register<Test_ShakeQuakeExpression>("Test_ShakeQuakeExpression");
    ComponentRegistry::Register<Test_SoundManager>("Test_SoundManager");
    ComponentRegistry::Register<Test_SpliteCircle>("Test_SpliteCircle");
    ComponentRegistry::Register<Test_StringSplit>("Test_StringSplit");
    ComponentRegistry::Register<Test_TextSpacing>("Test_TextSpacing");
    ComponentRegistry::Register<TestGif>("TestGif");
    ComponentRegistry::Register<TestGo>("TestGo");
    ComponentRegistry::Register<TestMouseMove>("TestMouseMove");
    ComponentRegistry::Register<TestSpriteMask>("TestSpriteMask");
}

} // namespace game
