/*
 * Numbers objects from 1 and ties each one's shared life token to its lifetime.
 */
#include "engine/core/Object.h"

namespace engine {
namespace {
uint64_t g_nextInstanceId = 0;
}

Object::Object() : m_life(std::make_shared<detail::LifeToken>()), m_instanceId(++g_nextInstanceId) {
    m_life->object = this;
}

Object::~Object() {
    m_life->object = nullptr;
}

} // namespace engine
