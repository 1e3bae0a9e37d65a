#pragma once
#include <cstdint>
#include <memory>

namespace engine {

class Object;

namespace detail {
// Shared between an object and every Ref to it; cleared when the object is deleted.
struct LifeToken {
    Object* object = nullptr;
};
} // namespace detail

// Base of everything a Ref can point at: scene objects and their components.
// Not copyable or movable: its address is its identity.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t instanceId() const { return m_instanceId; }
    const std::shared_ptr<detail::LifeToken>& lifeToken() const { return m_life; }

private:
    std::shared_ptr<detail::LifeToken> m_life;
    uint64_t m_instanceId;
};

// A weak handle to an Object. Reads empty (Get() == nullptr) once the target has been deleted,
// which for scene objects is at the end-of-frame flush after Destroy().
// NOTE: resolve it with Get() each time you use it; never keep the raw pointer past the function.
template <typename T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T& target) : m_life(static_cast<const Object&>(target).lifeToken()) {}
    Ref(T* target) {
        if (target) m_life = static_cast<const Object*>(target)->lifeToken();
    }
    template <typename U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return m_life && m_life->object ? static_cast<T*>(m_life->object) : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { m_life.reset(); }

    // Same target (or both empty). A Ref to a deleted object equals an empty Ref.
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    std::shared_ptr<detail::LifeToken> m_life;
};

} // namespace engine
