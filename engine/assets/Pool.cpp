/*
 * Recycles scene objects copied from templates. Each set holds two lists of references, spawned
 * and parked, and Spawn and Despawn move a copy from one to the other. New copies come from
 * BuildCopy, which records the root's placement once per set so that Spawn can restore it on
 * reuse. Building or adopting a copy can run component hooks that call back into the pool, so the
 * set is looked up by name again afterwards. Once DestroyPool has run or the pool's object is
 * gone, CheckAlive turns the working calls away.
 */
#include "engine/assets/Pool.h"

#include <algorithm>

#include "engine/assets/Template.h"
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Pool::Pool(std::string name, SceneObject* parent) : m_name(std::move(name)) {
    m_root = Ref<SceneObject>(SceneObject::Create(m_name, parent));
}

bool Pool::CheckAlive(std::string_view action) const {
    if (!destroyed()) return true;
    Log::Warning("Pool '" + m_name + "': " + std::string(action) + " on a destroyed pool; ignored");
    return false;
}

Pool::Set* Pool::FindSet(std::string_view set) {
    return m_sets.Find(std::string(set));
}
const Pool::Set* Pool::FindSet(std::string_view set) const {
    return m_sets.Find(std::string(set));
}

bool Pool::HasSet(std::string_view set) const {
    return FindSet(set) != nullptr;
}

bool Pool::AddSet(std::shared_ptr<const Template> tmpl, int preload) {
    if (!CheckAlive("AddSet")) return false;
    if (!tmpl) {
        Log::Warning("Pool '" + m_name + "': AddSet without a template");
        return false;
    }
    // Copied before tmpl is moved into the set, because the log line and Preload below still need
    // the name.
    const std::string setName = tmpl->name();
    Set set;
    set.tmpl = std::move(tmpl);
    if (!m_sets.TryAdd(setName, std::move(set))) {
        Log::Warning("Pool '" + m_name + "': a set '" + setName + "' exists already");
        return false;
    }
    // False can also mean that the set was added but a copy could not be built; the set then stays
    // in the pool.
    return preload <= 0 || Preload(setName, preload);
}

void Pool::Prune(std::vector<Ref<SceneObject>>& list) {
    // An object on its way out can still be reached through its Ref, so both states are tested.
    // Otherwise Spawn could hand out a copy that is about to vanish.
    std::erase_if(list, [](const Ref<SceneObject>& ref) { return !ref || ref->IsDestroying(); });
}

Pool::Placement Pool::Capture(const SceneObject& obj) {
    Placement p;
    const Transform& t = obj.transform();
    p.rotation = t.localRotation();
    p.scale = t.localScale();
    if (const RectTransform* rt = obj.rectTransform()) {
        p.rect = true;
        p.anchorMin = rt->anchorMin();
        p.anchorMax = rt->anchorMax();
        p.pivot = rt->pivot();
        p.sizeDelta = rt->sizeDelta();
        p.position = rt->anchoredPosition3D();
    } else {
        p.position = t.localPosition();
    }
    return p;
}

void Pool::Restore(const Placement& p, SceneObject& obj) {
    Transform& t = obj.transform();
    if (RectTransform* rt = obj.rectTransform(); rt && p.rect) {
        rt->anchorMin(p.anchorMin);
        rt->anchorMax(p.anchorMax);
        rt->pivot(p.pivot);
        rt->sizeDelta(p.sizeDelta);
        rt->anchoredPosition3D(p.position);
    } else {
        t.localPosition(p.position);
    }
    t.localRotation(p.rotation);
    t.localScale(p.scale);
}

// A new copy of the set's template, detached and active; nullptr when it fails (Templates logs why).
std::unique_ptr<SceneObject> Pool::BuildCopy(Set& set) {
    std::unique_ptr<SceneObject> copy = Templates::Build(*set.tmpl);
    if (!copy) return nullptr;
    // Only the first copy of a set is measured, before any caller can move it; later copies share
    // the result. A root built at anchored position (5, 6) and moved to (100, 100) while in use is
    // put back to (5, 6).
    if (!set.hasPlacement) {
        set.placement = Capture(*copy);
        set.hasPlacement = true;
    }
    // The copy is not in a scene yet, so this only sets its state: Awake and OnEnable follow when
    // Spawn adopts it, and Preload switches it off again before that.
    copy->SetActive(true);
    return copy;
}

SceneObject* Pool::Spawn(std::string_view setName, SceneObject* parent) {
    if (!CheckAlive("Spawn '" + std::string(setName) + "'")) return nullptr;
    Set* set = FindSet(setName);
    if (!set) {
        Log::Warning("Pool '" + m_name + "': no set '" + std::string(setName) + "' to spawn from");
        return nullptr;
    }
    // Must come before the empty test and back(), which would otherwise meet references to
    // destroyed copies.
    Prune(set->parked);
    SceneObject* copy = nullptr;
    if (!set->parked.empty()) {
        // The copy parked last is reused first: with A and then B parked, B is taken.
        copy = set->parked.back().Get();
        set->parked.pop_back();
        copy->SetParent(parent, false);
        Restore(set->placement, *copy);
        // Recorded as spawned before activation, so an OnEnable that despawns its own object finds
        // it in the list. The set is not touched after the hooks run.
        set->spawned.emplace_back(copy);
        copy->SetActive(true);
        return copy;
    }
    std::unique_ptr<SceneObject> fresh = BuildCopy(*set);
    if (!fresh) return nullptr;
    set = nullptr; // OnTemplateReady may have changed the sets
    // Ownership passes to the parent or the active scene here; the pool keeps only a reference.
    copy = parent ? &parent->AdoptChild(std::move(fresh)) : &SceneManager::ActiveScene().AdoptRoot(std::move(fresh));
    // NOTE: the set is looked up again: Awake and OnEnable above may have added sets to this pool.
    if (Set* again = FindSet(setName)) again->spawned.emplace_back(copy);
    return copy;
}

SceneObject* Pool::Spawn(const std::shared_ptr<const Template>& tmpl, SceneObject* parent) {
    if (!CheckAlive("Spawn")) return nullptr;
    if (!tmpl) {
        Log::Warning("Pool '" + m_name + "': Spawn without a template");
        return nullptr;
    }
    // Sets are matched by name alone, so a template whose name is already taken is served from the
    // existing set.
    if (!HasSet(tmpl->name()) && !AddSet(tmpl)) return nullptr;
    return Spawn(tmpl->name(), parent);
}

bool Pool::Despawn(SceneObject& instance) {
    if (!CheckAlive("Despawn '" + instance.name() + "'")) return false;
    for (auto& [setName, set] : m_sets) {
        auto it = std::find(set.spawned.begin(), set.spawned.end(), Ref<SceneObject>(instance));
        if (it == set.spawned.end()) continue;
        // Both lists are updated before SetActive runs OnDisable, so a hook that asks the pool
        // sees the copy as parked. The loop returns right after, so it never goes on over sets a
        // hook may have changed.
        set.spawned.erase(it);
        set.parked.emplace_back(instance);
        instance.SetActive(false);
        // OnDisable may have destroyed the pool's object; the copy then stays where it is.
        if (SceneObject* root = m_root.Get(); root && !instance.IsDestroying()) instance.SetParent(root, false);
        return true;
    }
    // The loop above searched the spawned lists only, so a hit here means the copy is parked.
    const bool parked = Contains(instance);
    Log::Warning("Pool '" + m_name + "': '" + instance.Path() +
                 (parked ? "' is parked already" : "' was not spawned by this pool"));
    return false;
}

bool Pool::Preload(std::string_view setName, int count) {
    if (!CheckAlive("Preload '" + std::string(setName) + "'")) return false;
    if (!HasSet(setName)) {
        Log::Warning("Pool '" + m_name + "': no set '" + std::string(setName) + "' to preload");
        return false;
    }
    // The set is looked up on every round: OnTemplateReady of a new copy may have added sets.
    while (Set* set = FindSet(setName)) {
        Prune(set->spawned);
        Prune(set->parked);
        // Spawned copies count too: with one spawned and two parked, a count of 5 builds two more,
        // and a count of 2 builds none. A failure in a later round leaves the copies already
        // parked in place.
        if (static_cast<int>(set->spawned.size() + set->parked.size()) >= count) return true;
        std::unique_ptr<SceneObject> copy = BuildCopy(*set);
        // Fetched after BuildCopy, since a hook run while building may have destroyed the pool's
        // object.
        SceneObject* root = m_root.Get();
        if (!copy || !root) return false;
        // Deactivated before it joins the scene: no hook runs until it is spawned.
        copy->SetActive(false);
        SceneObject& parked = root->AdoptChild(std::move(copy));
        if (Set* again = FindSet(setName)) again->parked.emplace_back(parked);
    }
    // Reached only when the set is gone, for example because a hook called DestroyPool, which
    // clears the sets.
    return false;
}

void Pool::DestroyPool() {
    if (m_destroyed) return;
    // Set before any object is destroyed, so calls made into the pool meanwhile are refused and
    // cannot change the sets under the loop.
    m_destroyed = true;
    for (auto& [setName, set] : m_sets) {
        // Spawned copies sit under other parents, so destroying the pool's object alone would
        // leave them behind.
        for (const Ref<SceneObject>& ref : set.spawned)
            if (SceneObject* obj = ref.Get()) obj->Destroy();
        for (const Ref<SceneObject>& ref : set.parked)
            if (SceneObject* obj = ref.Get()) obj->Destroy();
    }
    m_sets.Clear();
    if (SceneObject* root = m_root.Get()) root->Destroy();
}

bool Pool::Contains(const SceneObject& instance) const {
    for (const auto& [setName, set] : m_sets)
        for (const auto* list : {&set.spawned, &set.parked})
            for (const Ref<SceneObject>& ref : *list)
                if (ref.Get() == &instance) return true;
    return false;
}

int Pool::SpawnedCount(std::string_view setName) const {
    const Set* set = FindSet(setName);
    if (!set) return 0;
    // A const count cannot prune the list, so entries of destroyed copies are skipped here
    // instead.
    return static_cast<int>(std::count_if(set->spawned.begin(), set->spawned.end(),
                                          [](const Ref<SceneObject>& r) { return r && !r->IsDestroying(); }));
}

int Pool::ParkedCount(std::string_view setName) const {
    const Set* set = FindSet(setName);
    if (!set) return 0;
    return static_cast<int>(std::count_if(set->parked.begin(), set->parked.end(),
                                          [](const Ref<SceneObject>& r) { return r && !r->IsDestroying(); }));
}

} // namespace engine
