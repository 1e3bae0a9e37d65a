#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "engine/scene/SceneObject.h"

namespace engine {

// Creates components by the type names templates use ("Image", "UIPhoneMsg").
// - The engine registers its widgets; the game registers its screens and items at start-up.
// - Registering a name again with the same type does nothing; with another type it replaces the
//   entry and logs a warning (two parts of the program claiming one name is a mistake).
// - "Transform" and "RectTransform" are not creatable: every object has one already. They can still
//   be named in a "path:Type" reference.
class ComponentRegistry {
public:
    using Factory = std::function<Component&(SceneObject& owner)>;
    using TypeCheck = std::function<bool(const Component&)>;

    template <typename T> static void Register(std::string typeName) {
        static_assert(std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>);
        Register(
            std::move(typeName), std::type_index(typeid(T)),
            [](SceneObject& owner) -> Component& { return owner.AddComponent<T>(); },
            [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; });
    }
    static void Register(std::string typeName, std::type_index type, Factory factory, TypeCheck isA);
    static void Unregister(std::string_view typeName);

    static bool IsRegistered(std::string_view typeName);
    // Adds a new component of that type to `owner`; nullptr (nothing added) for an unknown name.
    static Component* Create(std::string_view typeName, SceneObject& owner);
    // Whether `component` is of the registered type (or derives from it). False for unknown names.
    static bool IsA(std::string_view typeName, const Component& component);
};

} // namespace engine
