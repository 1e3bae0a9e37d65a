#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/OrderedMap.h"

namespace engine {

class SceneObject;
class Template;

// Pool: copies of templates kept for reuse, in one named set per template (named after the template's
// file: "UIPrefabs/Items/Bubble" makes the set "Bubble"). The pool parks unused copies under an object
// of its own.
// - Spawn takes a parked copy of the set when there is one: it is moved under `parent` (nullptr: a root
//   of the scene), its root's placement is reset to the template's, and it is activated, in that order,
//   so OnEnable sees it in place. Without a parked copy the template is instantiated anew. A spawned
//   copy is always active, whatever the template's root says.
// - Despawn deactivates a copy (OnDisable) and parks it under the pool's object.
// - Preload fills a set with parked copies ahead of time; their Awake runs when they are first spawned.
// - DestroyPool destroys every copy, spawned or parked, and the pool's object. Afterwards (and once the
//   pool's object has been destroyed by anyone else, e.g. a scene unload) every call logs a warning and
//   does nothing: Spawn returns nullptr.
// - A copy destroyed by someone else simply leaves its set.
// - Not promised: that a reused copy looks fresh. Components keep their state; OnDisable and OnEnable
//   are where they reset it.
// Destroying the Pool object itself leaves the scene objects alone (the scene owns them).
class Pool {
public:
    // Creates the pool's object `name` under `parent` (nullptr: a root of the active scene).
    explicit Pool(std::string name, SceneObject* parent = nullptr);
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    const std::string& name() const { return m_name; }
    SceneObject* root() const { return m_root.Get(); }
    bool destroyed() const { return m_destroyed || !m_root; }

    bool HasSet(std::string_view set) const;
    // Starts a set for `tmpl` and parks `preload` copies in it. False (logged) for a null template, a
    // set name already in use or a destroyed pool.
    bool AddSet(std::shared_ptr<const Template> tmpl, int preload = 0);

    // A copy from the named set; nullptr (logged) for an unknown set, a destroyed pool or a copy that
    // fails to instantiate (Templates logs why).
    SceneObject* Spawn(std::string_view set, SceneObject* parent);
    // A copy of `tmpl`, starting its set first if the pool has none of that name.
    SceneObject* Spawn(const std::shared_ptr<const Template>& tmpl, SceneObject* parent);
    // Parks a copy this pool spawned. False (logged) for anything else, or a copy already parked.
    bool Despawn(SceneObject& instance);
    // Parks new copies until the set holds at least `count` (spawned and parked together).
    bool Preload(std::string_view set, int count);
    void DestroyPool();

    bool Contains(const SceneObject& instance) const; // spawned or parked by this pool
    int SpawnedCount(std::string_view set) const;
    int ParkedCount(std::string_view set) const;

private:
    // A template root's placement as built, restored on every reuse.
    struct Placement {
        bool rect = false;
        Vec2 anchorMin, anchorMax, pivot, sizeDelta;
        Vec3 position; // anchored position of a rect, local position otherwise
        Quat rotation;
        Vec3 scale{1, 1, 1};
    };
    struct Set {
        std::shared_ptr<const Template> tmpl;
        std::vector<Ref<SceneObject>> spawned;
        std::vector<Ref<SceneObject>> parked;
        Placement placement;
        bool hasPlacement = false;
    };

    bool CheckAlive(std::string_view action) const;
    Set* FindSet(std::string_view set);
    const Set* FindSet(std::string_view set) const;
    std::unique_ptr<SceneObject> BuildCopy(Set& set);
    static Placement Capture(const SceneObject& obj);
    static void Restore(const Placement& placement, SceneObject& obj);
    static void Prune(std::vector<Ref<SceneObject>>& list);

    std::string m_name;
    Ref<SceneObject> m_root;
    bool m_destroyed = false;
    OrderedMap<std::string, Set> m_sets;
};

} // namespace engine
