#include "engine/ui/EventSystem.h"

namespace engine {
void EventSystem::ProcessFrame() {}
} // namespace engine
