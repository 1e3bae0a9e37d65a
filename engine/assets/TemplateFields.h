#pragma once
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class AnimationClip;
class Sprite;
class Template;

namespace detail {
// Assigns one reference once the tree exists. `named` is the component a "path:Type" reference names,
// nullptr for a plain path. Returns false when the target does not fit the reference's type.
using BindResolver = std::function<bool(SceneObject& object, Component* named)>;

struct PendingBinding {
    std::string location; // who asked, for the error line
    std::string key;
    std::string path;
    SceneObject* scope = nullptr; // the root of the template that declared the reference
    BindResolver resolve;
};

// Shared by a component's view and every sub-view opened from it.
struct FieldsContext {
    std::string label;                               // starts every warning line
    std::string where;                               // names the reader in error lines
    const Template* tmpl = nullptr;                  // warns once per template; nullptr: every time
    SceneObject* scope = nullptr;                    // where reference paths start
    std::vector<PendingBinding>* bindings = nullptr; // nullptr: references cannot be bound
    // Set while a template is being instantiated: warnings wait here and are logged only if it succeeds.
    std::vector<std::pair<const Template*, std::string>>* deferred = nullptr;
    std::vector<std::pair<const nlohmann::json*, std::string>> opened; // object, key prefix
    std::unordered_map<const nlohmann::json*, std::unordered_set<std::string>> read;
};
} // namespace detail

// The fields of one component (or one object) in a template, as its ReadFields sees them.
// - Every getter takes a default. A missing key (or JSON null) gives the default silently; a value of
//   the wrong type logs a warning naming the template, the object path and the key, and gives the
//   default too.
// - Every key a getter, Has, Raw or Bind asks for counts as read. After ReadFields the instantiator
//   logs each key that nobody asked for (a typo, or a field the component does not have).
// - Warnings repeat once per template, not once per instance.
// - Bind records a reference by path inside the template; it is assigned after the whole tree exists,
//   before any Awake. A path that leads nowhere fails the whole instantiation.
class TemplateFields {
public:
    // A stand-alone view over a JSON object, for code and tests outside template instantiation.
    // `label` starts every warning line ("Resources: sprite 'UITexture/Frame'"). Bind on such a view
    // logs and binds nothing. `object` must outlive the view.
    TemplateFields(const nlohmann::json& object, std::string label);

    bool Has(std::string_view key) const; // present and not null; does not count as a read

    float Float(std::string_view key, float fallback) const;
    int Int(std::string_view key, int fallback) const;
    bool Bool(std::string_view key, bool fallback) const;
    std::string String(std::string_view key, std::string fallback = {}) const;
    engine::Vec2 Vec2(std::string_view key, engine::Vec2 fallback) const;    // [x, y]
    engine::Vec3 Vec3(std::string_view key, engine::Vec3 fallback) const;    // [x, y, z]; [x, y] keeps z
    engine::Color Color(std::string_view key, engine::Color fallback) const; // "#RRGGBB[AA]" or [r, g, b(, a)]
    std::vector<std::string> StringList(std::string_view key) const;
    std::vector<int> IntList(std::string_view key) const;
    std::vector<float> FloatList(std::string_view key) const;

    // A picture by resource path ("UITexture/Common/Frame"), loaded through Resources.
    // nullptr for a missing key, an empty path or a picture that is not there (Resources logs that).
    std::shared_ptr<engine::Sprite> Sprite(std::string_view key) const;

    // An animation clip, given inline as an object or as the resource path of a clip file (format in
    // AnimationClipReader.h). nullptr when missing or unreadable. An inline clip is named after its key
    // unless it has a "name".
    std::shared_ptr<const AnimationClip> Clip(std::string_view key) const;

    // A nested object of fields ({"spacing": 4, ...}) with the same rules. Missing: an empty view.
    TemplateFields Fields(std::string_view key) const;
    // An array of such objects (animator states, list entries).
    std::vector<TemplateFields> FieldsList(std::string_view key) const;

    // The raw value for readers with a format of their own; nullptr when missing.
    const nlohmann::json* Raw(std::string_view key) const;

    // A reference to an object or component of the same template: "Panel/Title" (below the template's
    // root), "." for the root itself, "Panel/Title:Text" for a component by registered type name.
    // For a component type T without ":Type", the first component of type T on that object is bound.
    // An empty path or null leaves `target` untouched. `target` must stay where it is until the
    // instantiation returns (a member of the component reading its fields).
    template <typename T> void Bind(std::string_view key, Ref<T>& target) const {
        std::string path;
        if (!ReferencePath(key, path)) return;
        AddBinding(key, std::move(path), MakeResolver<T>(&target));
    }
    // An array of such paths. `targets` is resized to the array's length now and filled later;
    // null entries stay empty.
    template <typename T> void BindList(std::string_view key, std::vector<Ref<T>>& targets) const {
        std::vector<std::string> paths;
        if (!ReferencePaths(key, paths)) return;
        targets.assign(paths.size(), Ref<T>{});
        for (size_t i = 0; i < paths.size(); ++i)
            if (!paths[i].empty())
                AddBinding(std::string(key) + "[" + std::to_string(i) + "]", std::move(paths[i]),
                           MakeResolver<T>(&targets[i]));
    }

    // Keys of this view that nothing asked for yet.
    std::vector<std::string> UnreadKeys() const;
    // Logs every unread key of this view and of every view opened from it (once per template).
    void ReportUnreadKeys() const;
    // Marks a key as read without reading it (keys the instantiator handles itself, such as "type").
    void MarkRead(std::string_view key) const;

    // Logs a warning about these fields, prefixed with the label (once per template).
    void Warn(const std::string& message) const;

    const std::string& label() const { return m_context->label; }

    // Engine internal (the instantiator): a view over `object` that shares `context`.
    TemplateFields(std::shared_ptr<detail::FieldsContext> context, const nlohmann::json* object, std::string prefix);

private:
    const nlohmann::json* Find(std::string_view key) const; // marks read; nullptr for missing or null
    void WrongType(std::string_view key, const char* expected, const nlohmann::json& got) const;
    template <typename T, typename Read>
    std::vector<T> ReadList(std::string_view key, const char* expected, Read read) const;
    bool ReferencePath(std::string_view key, std::string& path) const;
    bool ReferencePaths(std::string_view key, std::vector<std::string>& paths) const;
    void AddBinding(std::string_view key, std::string path, detail::BindResolver resolve) const;

    template <typename T> static detail::BindResolver MakeResolver(Ref<T>* target) {
        static_assert(std::is_same_v<T, SceneObject> || std::is_base_of_v<Component, T>,
                      "Bind takes a Ref to a SceneObject or a component");
        return [target](SceneObject& object, Component* named) {
            if constexpr (std::is_same_v<T, SceneObject>) {
                *target = Ref<SceneObject>(object);
                return true;
            } else {
                T* found = named ? dynamic_cast<T*>(named) : object.GetComponent<T>();
                if (!found) return false;
                *target = Ref<T>(found);
                return true;
            }
        };
    }

    std::shared_ptr<detail::FieldsContext> m_context;
    const nlohmann::json* m_object = nullptr; // nullptr: an empty view
    std::string m_prefix;                     // "layout." for a nested view, for log lines
};

} // namespace engine
