#pragma once
#include <memory>

namespace game {

// The single instance of a manager class, built with T's default constructor on first access.
// Game over clears the slots of the scene's managers (Clear); the next access builds a fresh one.
// A routine that outlives a wait never keeps a manager's reference across it: it holds Watch() and
// looks the manager up again after each wait, ending when the one it watched is gone.
// Main thread only: nothing is locked.
template <typename T> class Singleton {
public:
    static T& Instance() {
        if (!s_instance) s_instance = std::make_shared<T>();
        return *s_instance;
    }
    static bool HasInstance() { return s_instance != nullptr; }
    // Empty once the current instance is cleared or renewed, even if a fresh one is built later.
    static std::weak_ptr<T> Watch() { return s_instance; }
    static void Clear() { s_instance.reset(); }
    // Overwrites the slot with a fresh instance (the UI and resource managers at every game start).
    static T& Renew() {
        s_instance = std::make_shared<T>();
        return *s_instance;
    }

protected:
    Singleton() = default;

private:
    static inline std::shared_ptr<T> s_instance;
};

} // namespace game
