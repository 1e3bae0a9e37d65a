#pragma once
#include <memory>
#include <vector>

#include "engine/assets/TemplateFields.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace game {

// The pre-game option screen: question panels that change with a dissolve, the second-content switch,
// and the start of the first day. Nothing in the game flow opens it; its controls call it.
// - Init shows the screen: the panels dissolve in over 2 s ("_Dissloveamount" 0 → 1 on the shared
//   `mat`), the fade mask goes in 1 s, and the shake targets start their endless shake.
// - BTN_NextQuestion(go): menu sound 1003, then one sequence: the input mask on, dissolve out 0.8 s,
//   the shown panel off, 0.05 s, `go` on (it becomes lastOne), dissolve in 0.8 s, the mask off. The panel
//   already shown dissolves out and back in.
// - GameStart hides the screen, stops the shake, fades the over-mask out over 2 s and calls day 4.
class OverGameSelect : public engine::Behaviour {
public:
    static constexpr const char* kDissolve = "_Dissloveamount";
    static constexpr float kOpenFade = 1.0f;
    static constexpr float kOpenDissolve = 2.0f;
    static constexpr float kSwapDissolve = 0.8f;
    static constexpr float kSwapGap = 0.05f;
    static constexpr int kSwapSound = 1003;
    static constexpr int kFirstDay = 4;

    std::shared_ptr<engine::Material> mat;
    engine::Ref<engine::SceneObject> lastOne;
    engine::Ref<engine::SceneObject> mask;
    engine::Ref<engine::Image> fadeMask;
    std::vector<engine::Ref<engine::Transform>> targets;
    std::vector<engine::Ref<engine::Graphic>> dissolved; // the graphics drawn with `mat`

    void Init();
    void BTN_NextQuestion(engine::SceneObject& go);
    void BTN_OpenSecoundContent(bool state);
    void GameStart();
    void StartShake();
    void StopShake();

    void ReadFields(const engine::TemplateFields& f) override;
    void OnTemplateReady() override;

private:
    // A click call of the template that shows one panel ("next": [{"method": ..., "panel": ...}]).
    struct NextCall {
        std::string method;
        engine::Ref<engine::SceneObject> panel;
    };
    std::vector<NextCall> m_next;
};

} // namespace game
