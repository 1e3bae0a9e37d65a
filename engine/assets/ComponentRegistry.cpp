/*
 * Keeps one table from type name to factory and type check, which templates use to build
 * components and to test references by name. Register fills it, and Create and IsA look names up
 * in it, treating an unknown name as an ordinary result, not an error.
 */
#include "engine/assets/ComponentRegistry.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/scene/RectTransform.h"

namespace engine {
namespace {

struct Entry {
    std::type_index type = std::type_index(typeid(void));
    ComponentRegistry::Factory factory;
    ComponentRegistry::TypeCheck isA;
};

// Built on first call, so registering from another unit's static initialiser works. The
// transparent std::less<> lets string_view keys be looked up without building a string.
std::map<std::string, Entry, std::less<>>& Entries() {
    static std::map<std::string, Entry, std::less<>> entries;
    return entries;
}

} // namespace

void ComponentRegistry::Register(std::string typeName, std::type_index type, Factory factory, TypeCheck isA) {
    auto& entries = Entries();
    if (auto it = entries.find(typeName); it != entries.end()) {
        // The first factory and check stay in place.
        if (it->second.type == type) return;
        Log::Warning("ComponentRegistry: type name '" + typeName + "' registered again for another type; replaced");
    }
    entries[std::move(typeName)] = Entry{type, std::move(factory), std::move(isA)};
}

void ComponentRegistry::Unregister(std::string_view typeName) {
    auto& entries = Entries();
    if (auto it = entries.find(typeName); it != entries.end()) entries.erase(it);
}

bool ComponentRegistry::IsRegistered(std::string_view typeName) {
    return Entries().find(typeName) != Entries().end();
}

Component* ComponentRegistry::Create(std::string_view typeName, SceneObject& owner) {
    auto it = Entries().find(typeName);
    if (it == Entries().end()) return nullptr;
    return &it->second.factory(owner);
}

bool ComponentRegistry::IsA(std::string_view typeName, const Component& component) {
    // Both transform names are answered before the table, as they need no entry.
    if (typeName == "Transform") return dynamic_cast<const Transform*>(&component) != nullptr;
    if (typeName == "RectTransform") return dynamic_cast<const RectTransform*>(&component) != nullptr;
    auto it = Entries().find(typeName);
    return it != Entries().end() && it->second.isA(component);
}

} // namespace engine
