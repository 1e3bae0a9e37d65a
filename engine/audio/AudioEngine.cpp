#include "engine/audio/AudioEngine.h"

namespace engine {
bool AudioEngine::Init() { return true; }
void AudioEngine::Update() {}
void AudioEngine::Shutdown() {}
} // namespace engine
