#include "engine/tween/Tweens.h"

namespace engine {
void Tweens::Tick() {}
void Tweens::KillAll(bool) {}
} // namespace engine
