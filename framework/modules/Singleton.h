#pragma once
#include <memory>

namespace game {

// The single instance of a manager class, built with T's default constructor on first access.
// Game over clears the slots of the scene's managers (Clear); the next access builds a fresh one.
// Main thread only: nothing is locked.
template <typename T> class Singleton {
public:
    static T& Instance() {
        if (!s_instance) s_instance = std::make_unique<T>();
        return *s_instance;
    }
    static bool HasInstance() { return s_instance != nullptr; }
    static void Clear() { s_instance.reset(); }
    // Overwrites the slot with a fresh instance (the UI and resource managers at every game start).
    static T& Renew() {
        s_instance = std::make_unique<T>();
        return *s_instance;
    }

protected:
    Singleton() = default;

private:
    static inline std::unique_ptr<T> s_instance;
};

} // namespace game
