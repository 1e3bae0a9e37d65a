#pragma once
#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"

namespace game {

// Logs every pause and resume of the application and, on resume, applies the stored resolution factor
// again (the window may have come back at another size).
class DebugCheckEventSystem : public engine::Behaviour {
public:
    void OnApplicationPause(bool isPause);
    void SetOriResolution();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Event<bool>::Token m_token = 0;
};

} // namespace game
