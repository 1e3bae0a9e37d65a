/*
 * Implements the scene tree: ownership, activation, reparenting and destruction. Changes to links
 * or active flags end in RefreshActive, which compares the wanted state with the stored one and
 * walks the subtree through Activate or Deactivate, delivering hooks. Destroy only queues;
 * FlushDestroys later runs DestroyImmediate, which disables the subtree, runs its OnDestroy hooks,
 * then detaches and deletes it. Hooks may alter the tree at many points, so flags are set before
 * hooks run and walks recheck what they hold.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/Redraw.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/BehaviourRunner.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

// Objects and components waiting for the end-of-frame flush, in the order Destroy was called.
std::vector<Ref<SceneObject>> g_pendingObjects;
std::vector<Ref<Component>> g_pendingComponents;
// RectTransform compares this with the value its rect was computed at, so a link or active-state
// change that skips TouchHierarchy leaves stale rects behind.
uint64_t g_hierarchyVersion = 0;

Behaviour* AsBehaviour(Component* c) {
    return dynamic_cast<Behaviour*>(c);
}

// A snapshot of Refs for a walk whose hooks may change what it walks. Every snapshot of one type shares
// a buffer used as a stack: a nested walk (a hook switching something else on) pushes after its caller's
// snapshot and pops back to it before the caller goes on, so once the buffer has grown no walk allocates.
// NOTE: read the entries by index; a nested push may move the buffer.
template <typename T> class Snapshot {
public:
    // m_begin is taken before anything is pushed, so this snapshot covers just its own entries
    // above those of an outer walk.
    template <typename Owners> explicit Snapshot(const Owners& owners) : m_begin(Stack().size()) {
        for (const auto& owner : owners)
            Stack().emplace_back(owner.get());
    }
    // Snapshots must end in the reverse order of their creation, which holds while they are plain
    // local variables; otherwise this would cut off entries still in use.
    ~Snapshot() { Stack().resize(m_begin); }
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

    size_t size() const { return Stack().size() - m_begin; }
    // Gives null once the object has been deleted, so callers check each entry.
    T* Get(size_t i) const { return Stack()[m_begin + i].Get(); }

private:
    static std::vector<Ref<T>>& Stack() {
        static std::vector<Ref<T>> stack;
        return stack;
    }
    size_t m_begin;
};

} // namespace

uint64_t SceneObject::HierarchyVersion() {
    return g_hierarchyVersion;
}
void SceneObject::TouchHierarchy() {
    ++g_hierarchyVersion;
    Redraw::Mark();
}

SceneObject::SceneObject(std::string name, TransformKind kind) : m_name(std::move(name)) {
    std::unique_ptr<Transform> t;
    if (kind == TransformKind::Rect)
        t = std::make_unique<RectTransform>();
    else
        t = std::make_unique<Transform>();
    // The Transform is given its owner by hand instead of through AttachComponent, and goes in
    // first so it is also the last component destroyed.
    t->m_owner = this;
    m_transform = t.get();
    m_components.push_back(std::move(t));
}

SceneObject::~SceneObject() {
    // Children first, last sibling first, so the teardown mirrors construction.
    while (!m_children.empty())
        m_children.pop_back();
    // The Transform sits at the front and goes last, so it outlives the other components. No hooks
    // are delivered here; DestroyImmediate runs them before deletion.
    while (!m_components.empty())
        m_components.pop_back();
}

SceneObject& SceneObject::Create(std::string name, SceneObject* parent, TransformKind kind) {
    auto obj = std::unique_ptr<SceneObject>(new SceneObject(std::move(name), kind));
    // The new object holds only its Transform when it is adopted, so no Awake runs yet. Components
    // added afterwards wake one by one in AttachComponent if the object is active.
    if (parent) return parent->AdoptChild(std::move(obj));
    return SceneManager::ActiveScene().AdoptRoot(std::move(obj));
}

std::unique_ptr<SceneObject> SceneObject::CreateDetached(std::string name, TransformKind kind) {
    return std::unique_ptr<SceneObject>(new SceneObject(std::move(name), kind));
}

Scene* SceneObject::scene() const {
    // Only roots carry m_scene, so the answer comes from the top of the tree; a detached tree
    // gives null.
    const SceneObject* root = this;
    while (root->m_parent)
        root = root->m_parent;
    return root->m_scene;
}

RectTransform* SceneObject::rectTransform() const {
    return dynamic_cast<RectTransform*>(m_transform);
}

bool SceneObject::ParentActive() const {
    // Reads the parent's stored flag, not its ancestors, so a parent's flag must be updated before
    // its children are refreshed.
    if (m_parent) return m_parent->m_activeInHierarchy;
    return m_scene != nullptr;
}

void SceneObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    // Counts as a change even when an inactive parent means that no hook will run.
    TouchHierarchy();
    RefreshActive();
}

void SceneObject::RefreshActive() {
    const bool shouldBeActive = m_activeSelf && ParentActive();
    // Hooks run only on a real change. A child with activeSelf true under an inactive parent stays
    // inactive, and repeated calls do nothing.
    if (shouldBeActive == m_activeInHierarchy) return;
    if (shouldBeActive)
        Activate();
    else
        Deactivate();
}

void SceneObject::Activate() {
    // Set before any hook: WakeAndEnable tests it, and the children read it through ParentActive.
    m_activeInHierarchy = true;
    // Walk snapshots: a hook may add, remove or deactivate anything.
    const Snapshot<Component> components(m_components);
    for (size_t i = 0; i < components.size(); ++i) {
        if (!m_activeInHierarchy) return; // a hook switched us off again
        Behaviour* b = AsBehaviour(components.Get(i));
        if (!b || b->IsDestroying()) continue;
        WakeAndEnable(*b);
    }
    const Snapshot<SceneObject> children(m_children);
    for (size_t i = 0; i < children.size(); ++i) {
        if (!m_activeInHierarchy) return;
        // An earlier hook may have deleted this child or moved it elsewhere; a moved one was
        // already refreshed under its new parent.
        if (SceneObject* child = children.Get(i); child && child->m_parent == this) child->RefreshActive();
    }
}

// Awake once in a behaviour's life, then OnEnable if Awake left it enabled on an active object.
void SceneObject::WakeAndEnable(Behaviour& b) {
    if (!b.m_awoken) {
        // Set before the call, so an Awake that switches its object off and on again does not run
        // twice.
        b.m_awoken = true;
        b.Awake();
    }
    // Everything is tested again because Awake may have disabled the behaviour, deactivated the
    // object or asked for destruction. The m_isLive test stops a second OnEnable when a nested
    // activation got here first.
    if (m_activeInHierarchy && b.m_enabled && !b.m_isLive && !b.IsDestroying()) {
        // Marked live before OnEnable, so if that hook deactivates the object, Deactivate finds it
        // live and delivers the matching OnDisable.
        b.m_isLive = true;
        BehaviourRunner::Add(b);
        b.OnEnable();
    }
}

void SceneObject::Deactivate() {
    {
        const Snapshot<SceneObject> children(m_children);
        for (size_t i = children.size(); i-- > 0;)
            if (SceneObject* child = children.Get(i); child && child->m_parent == this && child->m_activeInHierarchy)
                child->Deactivate();
    }
    // Lowered after the children are done and before this object's own hooks, so its OnDisable
    // already sees it as inactive.
    m_activeInHierarchy = false;
    const Snapshot<Component> components(m_components);
    for (size_t i = components.size(); i-- > 0;) {
        Behaviour* b = AsBehaviour(components.Get(i));
        // Behaviours that never went live, such as disabled ones, get no OnDisable.
        if (!b || !b->m_isLive) continue;
        // Cleared first, so a nested walk cannot deliver OnDisable a second time.
        b->m_isLive = false;
        BehaviourRunner::Remove(*b);
        b->OnDisable();
    }
}

void SceneObject::RunDestroyHooks() {
    // DestroyImmediate calls this after Deactivate has finished with the whole subtree, which is
    // what puts every OnDisable before the first OnDestroy.
    std::vector<Ref<SceneObject>> children = ChildRefs();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (SceneObject* child = it->Get()) child->RunDestroyHooks();
    for (auto it = m_components.rbegin(); it != m_components.rend(); ++it) {
        Behaviour* b = AsBehaviour(it->get());
        // A behaviour that was never awoken, for example on an object that was never active, gets
        // no OnDestroy.
        if (!b || !b->m_awoken) continue;
        b->m_awoken = false; // OnDestroy runs once
        b->OnDestroy();
    }
}

std::vector<Ref<SceneObject>> SceneObject::ChildRefs() const {
    std::vector<Ref<SceneObject>> refs;
    refs.reserve(m_children.size());
    for (auto& c : m_children)
        refs.emplace_back(c.get());
    return refs;
}

SceneObject* SceneObject::GetChild(size_t index) const {
    return index < m_children.size() ? m_children[index].get() : nullptr;
}

int SceneObject::GetSiblingIndex() const {
    if (m_parent) {
        for (size_t i = 0; i < m_parent->m_children.size(); ++i)
            if (m_parent->m_children[i].get() == this) return static_cast<int>(i);
    } else if (m_scene) {
        for (size_t i = 0; i < m_scene->m_roots.size(); ++i)
            if (m_scene->m_roots[i].get() == this) return static_cast<int>(i);
    }
    // A detached root has no siblings and reports 0.
    return 0;
}

void SceneObject::SetSiblingIndex(int index) {
    std::vector<std::unique_ptr<SceneObject>>* list =
        m_parent ? &m_parent->m_children : (m_scene ? &m_scene->m_roots : nullptr);
    // A detached root has no list to be ordered in, so the call does nothing.
    if (!list || list->empty()) return;
    const int from = GetSiblingIndex();
    const int to = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    if (from == to) return;
    auto moved = std::move((*list)[static_cast<size_t>(from)]);
    list->erase(list->begin() + from);
    // The index refers to the list after removal, so it is the final position: moving A from 0 to
    // 2 in A, B, C, D first leaves B, C, D, then gives B, C, A, D.
    list->insert(list->begin() + to, std::move(moved));
    TouchHierarchy();
}

void SceneObject::SetAsLastSibling() {
    // Any index past the end is clamped to the last position.
    SetSiblingIndex(1 << 30);
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (auto& c : m_children)
        if (c->m_name == name) return c.get();
    return nullptr;
}

SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* node = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        // Empty parts are skipped, so "a//b" and "/a/b" find the same object as "a/b", and an
        // empty path returns this object.
        if (!part.empty()) {
            node = node->FindChild(part);
            if (!node) return nullptr;
        }
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<SceneObject*>(node);
}

std::string SceneObject::Path() const {
    std::string path = m_name;
    for (const SceneObject* p = m_parent; p; p = p->m_parent)
        path = p->m_name + "/" + path;
    return path;
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* o = this; o; o = o->m_parent)
        if (o == &ancestor) return true;
    return false;
}

// Unlinks the object and hands its ownership to the caller; dropping the result deletes the
// subtree. Returns null for a detached root, which its holder owns. The active flags are left as
// they were, so the caller must refresh or deactivate.
std::unique_ptr<SceneObject> SceneObject::Detach() {
    std::unique_ptr<SceneObject> self;
    if (m_parent) {
        auto& list = m_parent->m_children;
        auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
        assert(it != list.end());
        self = std::move(*it);
        list.erase(it);
        m_parent = nullptr;
    } else if (m_scene) {
        self = m_scene->Release(*this);
    }
    m_scene = nullptr;
    TouchHierarchy();
    return self;
}

SceneObject& SceneObject::AdoptChild(std::unique_ptr<SceneObject> child, bool worldPositionStays) {
    SceneObject& ref = *child;
    ref.m_parent = this;
    ref.m_scene = nullptr;
    m_children.push_back(std::move(child));
    TouchHierarchy();
    (void)worldPositionStays; // a detached tree has no world pose worth keeping
    // The pose is marked dirty before RefreshActive, so hooks that run there do not read a
    // position kept from before the attachment.
    ref.transform().SetDirty();
    ref.RefreshActive();
    return ref;
}

void SceneObject::SetParent(SceneObject* newParent, bool worldPositionStays) {
    // Already in place. A null parent counts as in place only for a root that is in a scene.
    if (newParent == m_parent && (newParent || m_scene)) return;
    // Moving an object under itself or a descendant would cut the branch off from the scene and
    // make it own itself.
    if (newParent && newParent->IsChildOf(*this)) {
        Log::Error("SceneObject: cannot move '" + Path() + "' under its own descendant '" + newParent->Path() + "'");
        return;
    }
    // Looked up before Detach, because a child finds its scene through its parents and would get
    // null afterwards.
    Scene* targetScene = newParent ? nullptr : (scene() ? scene() : &SceneManager::ActiveScene());
    // The world pose also depends on the old parent, so it must be read before the links change.
    const Vec3 worldPos = m_transform->position();
    const Quat worldRot = m_transform->rotation();
    const Vec3 worldScale = m_transform->lossyScale();

    std::unique_ptr<SceneObject> self = Detach();
    if (!self) return; // a detached tree's root cannot be reparented through here; use AdoptChild
    if (newParent) {
        m_parent = newParent;
        newParent->m_children.push_back(std::move(self));
    } else {
        m_scene = targetScene;
        targetScene->m_roots.push_back(std::move(self));
    }
    TouchHierarchy();
    if (worldPositionStays) {
        Transform* pt = newParent ? &newParent->transform() : nullptr;
        const Quat parentRot = pt ? pt->rotation() : Quat{};
        const Vec3 parentScale = pt ? pt->lossyScale() : Vec3::One();
        // Near-zero parent scale cannot be divided out, so the world value is used as it is.
        // Otherwise world scale 2 under a parent of scale 4 becomes local 0.5.
        auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
        m_transform->localRotation(parentRot.Inverse() * worldRot);
        m_transform->localScale({safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                                 safeDiv(worldScale.z, parentScale.z)});
        m_transform->position(worldPos);
    }
    m_transform->SetDirty();
    // Detach left the active flag untouched, so moving between two active places runs no hooks;
    // only a real change of state does.
    RefreshActive();
}

void SceneObject::AttachComponent(std::unique_ptr<Component> c) {
    c->m_owner = this;
    Component& ref = *c;
    m_components.push_back(std::move(c));
    // On an inactive object the hooks wait for Activate. On an active one, Awake and OnEnable run
    // before AddComponent returns, so values the caller sets afterwards are not yet there in those
    // hooks.
    if (!m_activeInHierarchy) return;
    if (Behaviour* b = AsBehaviour(&ref)) WakeAndEnable(*b);
}

void SceneObject::RemoveComponent(Component& c) {
    if (Behaviour* b = AsBehaviour(&c)) {
        if (b->m_isLive) {
            b->m_isLive = false;
            BehaviourRunner::Remove(*b);
            b->OnDisable();
        }
        if (b->m_awoken) {
            b->m_awoken = false;
            b->OnDestroy();
        }
    }
    // Searched only after the hooks, since they may have changed the list and made an earlier
    // iterator invalid. The erase deletes the component, so the reference is dead from here on.
    auto it = std::find_if(m_components.begin(), m_components.end(), [&c](auto& p) { return p.get() == &c; });
    if (it != m_components.end()) m_components.erase(it);
}

void SceneObject::Destroy() {
    // The flag keeps an object from being queued twice.
    if (m_destroying) return;
    m_destroying = true;
    g_pendingObjects.emplace_back(this);
}

void Component::Destroy() {
    if (m_destroying) return;
    // transform() dereferences a plain pointer to this component, so it has to last as long as its
    // owner.
    if (m_owner && static_cast<Component*>(&m_owner->transform()) == this) {
        Log::Warning("Component: the Transform of '" + m_owner->Path() + "' cannot be destroyed");
        return;
    }
    m_destroying = true;
    g_pendingComponents.emplace_back(this);
}

Transform& Component::transform() const {
    return m_owner->transform();
}
RectTransform* Component::rectTransform() const {
    return m_owner->rectTransform();
}

void SceneObject::DestroyImmediate() {
    m_destroying = true;
    if (m_activeInHierarchy) Deactivate();
    RunDestroyHooks();
    // Detaching also removes the entry from the parent's or scene's list, which lets
    // Scene::DestroyAll make progress.
    std::unique_ptr<SceneObject> self = Detach(); // deleting `self` deletes the subtree
}

void SceneObject::FlushDestroys() {
    // Hooks may destroy more; walk by index so late additions are flushed in this same pass.
    for (size_t i = 0; i < g_pendingComponents.size(); ++i) {
        // Read through the index each time, because a hook calling Destroy may grow the vector and
        // move its storage. A component already deleted reads as null.
        Component* c = g_pendingComponents[i].Get();
        if (c && c->m_owner) c->m_owner->RemoveComponent(*c);
    }
    g_pendingComponents.clear();
    for (size_t i = 0; i < g_pendingObjects.size(); ++i) {
        SceneObject* obj = g_pendingObjects[i].Get();
        if (!obj) continue;                            // already gone with a destroyed ancestor
        if (!obj->m_parent && !obj->m_scene) continue; // a detached root is owned by whoever holds it
        obj->DestroyImmediate();
    }
    g_pendingObjects.clear();
}

size_t SceneObject::PendingDestroyCount() {
    // Counts queue entries, including those whose object has since been deleted.
    return g_pendingObjects.size() + g_pendingComponents.size();
}

void SceneObject::DontDestroyOnLoad() {
    if (m_parent) {
        Log::Warning("SceneObject: DontDestroyOnLoad only works on root objects ('" + Path() + "')");
        return;
    }
    Scene& persistent = SceneManager::PersistentScene();
    if (m_scene == &persistent) return;
    // A detached root has no scene to release it, so the call ends without effect.
    std::unique_ptr<SceneObject> self = m_scene ? m_scene->Release(*this) : nullptr;
    if (!self) return;
    // The object goes straight from one scene to another, so its active state still holds and no
    // hooks need to run.
    m_scene = &persistent;
    persistent.m_roots.push_back(std::move(self));
    TouchHierarchy();
}

} // namespace engine
