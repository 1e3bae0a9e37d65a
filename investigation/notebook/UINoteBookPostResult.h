#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"

namespace game {

class UISpriteGroup;

// The three chance lights of a post on the question page, and the chances left.
// - Each light is a sprite group: sprite 1 a chance left, sprite 2 a chance spent, sprite 0 the look
//   of a right answer.
// - chance is set by ResetLights only (the first posting line of a post, or a restored save); each
//   wrong answer takes one.
class UINoteBookPostResult : public engine::Behaviour {
public:
    static constexpr int kChances = 3;
    static constexpr int kRightSound = 1017;
    static constexpr int kWrongSound = 1018;
    static constexpr int kFailedSound = 1019;
    static constexpr float kDropSeconds = 0.5f;
    static constexpr float kDropStagger = 0.2f;
    static constexpr float kTopY = 121.0f;
    static constexpr float kRestY = -46.0f;

    std::array<engine::Ref<UISpriteGroup>, kChances> lights;
    int chance = kChances;

    // Shows the three lights dropping in, the first 3 - num of them spent, and sets chance.
    void ResetLights(int num);
    // "White": lights 0 .. num - 1 spent. "Green": lights num .. 2 right. Any other type: nothing.
    void SetLights(int num, const std::string& type);
    void CloseLights();
    // A right answer: sound, lights closed, the result overlay with the chances lost.
    void Right(const std::string& que, const std::string& clue);
    // A wrong answer: one chance less and IE_Wrong on this object. True when no chance is left.
    bool Wrong();
    engine::Routine IE_Wrong();

    void ReadFields(const engine::TemplateFields& fields) override;
    void OnTemplateReady() override;

private:
    UISpriteGroup* Light(size_t i) const;

    std::vector<engine::Ref<UISpriteGroup>> m_lightRefs;
};

} // namespace game
