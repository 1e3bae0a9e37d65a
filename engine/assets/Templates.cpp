/*
 * Turns a parsed template into a detached tree of scene objects, then hands the finished root to a
 * parent object or to the active scene. One Builder serves one build: it first walks the JSON
 * recursively, creating objects and components and queueing the components, then reads the queued
 * fields, which in turn queues references, and binds those last. This order lets a reference point
 * to an object that appears later in the template. Structural errors and broken references end the
 * build with a null root and one error text, while warnings about data are collected and logged
 * only on success.
 */
#include "engine/assets/Templates.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Paths.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/assets/TemplateFields.h"
#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

using json = nlohmann::json;

// A component created in the first step, waiting for its fields.
struct PendingComponent {
    // Not owned here; the pointer is usable only while the detached tree exists.
    Component* component = nullptr;
    // Points into the JSON of `tmpl`, so that template must stay loaded until the fields are read
    // and reported.
    const json* fields = nullptr;
    const Template* tmpl = nullptr;
    // Root of the template that declared the component. For a component added on a nested
    // reference this is the outer template's root, not the nested one's.
    SceneObject* scope = nullptr;
    std::string where; // "UIPrefabs/Dialog: object 'Dialog/Panel' Text"
};

// The name a node gives its object when it does not override it: its "name", else the nested
// template's file name, else (for a template's root) the template's file name.
std::string NodeName(const json& node, const Template& t, bool isTemplateRoot) {
    // A "name" that is not a string is passed over here; the warning comes from the second read in
    // BuildNode.
    if (auto it = node.find("name"); it != node.end() && it->is_string()) return it->get<std::string>();
    if (auto it = node.find("template"); it != node.end() && it->is_string())
        return Paths::LastSegment(it->get<std::string>());
    return isTemplateRoot ? t.name() : std::string("Object");
}

// Each current value serves as its own fallback, so a missing key changes nothing. A node that
// nests a template can therefore give only "sizeDelta" and keep the anchors and pivot the nested
// root already has.
void ApplyRect(const TemplateFields& r, RectTransform& rt) {
    rt.anchorMin(r.Vec2("anchorMin", rt.anchorMin()));
    rt.anchorMax(r.Vec2("anchorMax", rt.anchorMax()));
    rt.pivot(r.Vec2("pivot", rt.pivot()));
    rt.sizeDelta(r.Vec2("sizeDelta", rt.sizeDelta()));
    rt.anchoredPosition3D(r.Vec3("anchoredPosition", rt.anchoredPosition3D()));
    // Guarded so that a missing key leaves the rotation untouched instead of writing back angles
    // derived from it.
    if (r.Has("localRotation")) rt.localEulerAngles(r.Vec3("localRotation", rt.localEulerAngles()));
    rt.localScale(r.Vec3("localScale", rt.localScale()));
}

void ApplyTransform(const TemplateFields& t, Transform& transform) {
    transform.localPosition(t.Vec3("position", transform.localPosition()));
    if (t.Has("rotation")) transform.localEulerAngles(t.Vec3("rotation", transform.localEulerAngles()));
    transform.localScale(t.Vec3("scale", transform.localScale()));
}

// Builds one template instance. Every failure stops the build and leaves its reason in `error`; the
// half-built tree is then dropped as it is (it is detached, so no hook ever ran on it).
class Builder {
public:
    std::string error;

    std::unique_ptr<SceneObject> Run(const Template& tmpl) {
        // The outermost template goes on the stack first, so a nested template that refers back to
        // it is found as a cycle.
        m_stack.push_back(tmpl.path());
        // Plain is the transform kind for a root with neither "rect" nor "transform"; the null
        // scope marks the node as a template root.
        std::unique_ptr<SceneObject> root = BuildNode(tmpl.root(), tmpl, nullptr, TransformKind::Plain, "", 0);
        if (!root) return nullptr;
        // Has no result to check: a value of the wrong type only warns and falls back, so it
        // cannot fail the build.
        ReadAllFields();
        if (!BindAll()) return nullptr;
        // Has to follow ReadAllFields, since a key counts as unknown only if nothing has asked for
        // it by then.
        for (const TemplateFields& view : m_views)
            view.ReportUnreadKeys();
        // Comes after the report so that unknown-key warnings queued by it are written out too.
        FlushWarnings();
        for (const PendingComponent& p : m_components)
            p.component->OnTemplateReady();
        return root;
    }

private:
    // Keeps the first message, which is the most specific one, and returns false so that callers
    // can fail in one statement.
    bool Fail(std::string message) {
        if (error.empty()) error = std::move(message);
        return false;
    }

    std::shared_ptr<detail::FieldsContext> NewContext(const std::string& where, const Template& t) {
        auto context = std::make_shared<detail::FieldsContext>();
        context->where = where;
        context->label = "Templates: " + where;
        context->tmpl = &t;
        // Sends the warnings of this view and its sub-views into the builder's queue, so a failed
        // build reports its error without them.
        context->deferred = &m_warnings;
        return context;
    }

    std::unique_ptr<SceneObject> BuildNode(const json& node, const Template& t, SceneObject* scope,
                                           TransformKind parentKind, const std::string& parentPath, int depth);
    void ApplyPlacement(const TemplateFields& nf, SceneObject& obj);
    bool AddComponents(const TemplateFields& nf, SceneObject& obj, const Template& t, SceneObject* scope,
                       const std::string& where);
    bool AddChildren(const TemplateFields& nf, SceneObject& obj, const Template& t, SceneObject* scope,
                     const std::string& path, int depth);
    const Template* EnterNested(const std::string& refPath, const std::string& where);
    void ReadAllFields();
    bool BindAll();
    bool Bind(const detail::PendingBinding& binding);
    void FlushWarnings();

    std::vector<PendingComponent> m_components;
    std::vector<detail::PendingBinding> m_bindings;
    // Copies of a view share one context, so keys read through the original also count as read in
    // the copy kept here.
    std::vector<TemplateFields> m_views;                             // every object's and component's fields
    std::vector<std::pair<const Template*, std::string>> m_warnings; // logged only if the build succeeds
    // Queued components, views and warnings hold raw pointers to these templates or into their
    // JSON.
    std::vector<std::shared_ptr<const Template>> m_nested;           // kept alive until the build ends
    std::vector<std::string> m_stack;                                // templates being expanded, outermost first
};

// One node of a template: a plain object, or a reference to another template whose root takes its
// place (with this node's name, active flag, layer and placement keys applied over it, and its
// components and children added). `scope` is nullptr for the root of a template.
std::unique_ptr<SceneObject> Builder::BuildNode(const json& node, const Template& t, SceneObject* scope,
                                                TransformKind parentKind, const std::string& parentPath, int depth) {
    // Names the parent's path because this node's own name is not known until the node is found to
    // be an object.
    const std::string where = t.path() + ": below '" + parentPath + "'";
    // The root has depth 0, so depth 128 is still built and 129 fails. A nested reference uses up
    // a level as well: a node at depth 3 builds the nested root at depth 4, although that root
    // takes the node's place.
    if (depth > Templates::kMaxObjectDepth) {
        Fail(where + ": objects nested more than " + std::to_string(Templates::kMaxObjectDepth) + " deep");
        return nullptr;
    }
    if (!node.is_object()) {
        Fail(where + ": an object entry is not a JSON object");
        return nullptr;
    }
    const bool isTemplateRoot = scope == nullptr;
    std::string name = NodeName(node, t, isTemplateRoot);
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    auto context = NewContext(t.path() + ": object '" + path + "'", t);
    const TemplateFields nf(context, &node, "");
    nf.String("name"); // already used above; read again for its type check

    std::unique_ptr<SceneObject> obj;
    // An empty or missing "template" makes this a plain object.
    if (const std::string refPath = nf.String("template"); !refPath.empty()) {
        const Template* nested = EnterNested(refPath, context->where);
        if (!nested) return nullptr;
        // The null scope gives the nested tree its own root for references, and the parent's
        // transform kind is passed on for a nested root that does not choose one.
        obj = BuildNode(nested->root(), *nested, nullptr, parentKind, parentPath, depth + 1);
        // Undoes the push in EnterNested before the result is checked. Without it, using the same
        // template for two siblings would look like a cycle.
        m_stack.pop_back();
        if (!obj) return nullptr;
        if (node.contains("name")) obj->name(name);
        // The nested root may carry a name of its own, so the path is rebuilt from the real one
        // before it is used for children.
        path = parentPath.empty() ? obj->name() : parentPath + "/" + obj->name();
    } else {
        // "rect" wins when both keys are present, and with neither the object follows its parent.
        // Has does not mark a key as read; ApplyPlacement does that later.
        const TransformKind kind = nf.Has("rect")        ? TransformKind::Rect
                                   : nf.Has("transform") ? TransformKind::Plain
                                                         : parentKind;
        obj = SceneObject::CreateDetached(name, kind);
    }
    // The root becomes the scope for its own components and its descendants. When it is itself a
    // nested reference, both templates use this same object as their root.
    if (isTemplateRoot) scope = obj.get();

    // Falls back to the current state, so a node that nests a template keeps the nested root's
    // active flag and layer unless it overrides them.
    obj->SetActive(nf.Bool("active", obj->activeSelf()));
    obj->layer(nf.String("layer", obj->layer()));
    ApplyPlacement(nf, *obj);
    if (!AddComponents(nf, *obj, t, scope, context->where)) return nullptr;
    if (!AddChildren(nf, *obj, t, scope, path, depth)) return nullptr;
    m_views.push_back(nf);
    return obj;
}

// The transform the object really has decides which key applies. This matters for a nested root,
// whose kind was chosen inside its own template and may not match the key given here.
void Builder::ApplyPlacement(const TemplateFields& nf, SceneObject& obj) {
    if (RectTransform* rt = obj.rectTransform()) {
        if (nf.Has("transform")) {
            // Without this the ignored key would draw a second warning as an unknown key.
            nf.MarkRead("transform");
            nf.Warn("'transform' ignored on a UI object; use 'rect'");
        }
        ApplyRect(nf.Fields("rect"), *rt);
        return;
    }
    if (nf.Has("rect")) {
        nf.MarkRead("rect");
        nf.Warn("'rect' ignored on an object without a RectTransform; use 'transform'");
    }
    ApplyTransform(nf.Fields("transform"), obj.transform());
}

bool Builder::AddComponents(const TemplateFields& nf, SceneObject& obj, const Template& t, SceneObject* scope,
                            const std::string& where) {
    // Read raw because a malformed list must fail the build, while the typed getters would only
    // warn and return an empty list.
    const json* list = nf.Raw("components");
    if (!list) return true;
    if (!list->is_array()) return Fail(where + ": 'components' is not a list");
    for (const json& item : *list) {
        if (!item.is_object()) return Fail(where + ": a component entry is not a JSON object");
        auto type = item.find("type");
        if (type == item.end() || !type->is_string()) return Fail(where + ": a component entry has no \"type\"");
        const std::string& typeName = type->get_ref<const std::string&>();
        if (typeName == "Transform" || typeName == "RectTransform")
            return Fail(where + ": " + typeName + " is set with the \"rect\" or \"transform\" key, not as a component");
        // Components are created without their fields, so that no ReadFields runs before the whole
        // tree exists.
        Component* component = ComponentRegistry::Create(typeName, obj);
        if (!component) return Fail(where + ": unknown component type '" + typeName + "'");
        // Queue order is the order in which fields are read. For a nested reference, the
        // components of the whole nested tree come before those the node adds.
        m_components.push_back({component, &item, &t, scope, where + " " + typeName});
    }
    return true;
}

bool Builder::AddChildren(const TemplateFields& nf, SceneObject& obj, const Template& t, SceneObject* scope,
                          const std::string& path, int depth) {
    const json* list = nf.Raw("children");
    if (!list) return true;
    if (!list->is_array()) return Fail(t.path() + ": object '" + path + "': 'children' is not a list");
    // Children of a UI object get a RectTransform by default, even when their entries have no
    // "rect".
    const TransformKind kind = obj.rectTransform() ? TransformKind::Rect : TransformKind::Plain;
    for (const json& item : *list) {
        std::unique_ptr<SceneObject> child = BuildNode(item, t, scope, kind, path, depth + 1);
        if (!child) return false;
        // The child's subtree is complete when it is adopted; a child that failed has already
        // ended the build above.
        obj.AdoptChild(std::move(child));
    }
    return true;
}

// Loads a nested template and pushes it on the expansion stack; the caller pops it.
const Template* Builder::EnterNested(const std::string& refPath, const std::string& where) {
    // Only templates still being expanded count, so repeated use is fine. With A nesting B and B
    // nesting A, the stack holds A and B and the message reads "A -> B -> A".
    if (std::find(m_stack.begin(), m_stack.end(), refPath) != m_stack.end()) {
        std::string cycle;
        for (const std::string& p : m_stack)
            cycle += p + " -> ";
        Fail(where + ": template cycle " + cycle + refPath);
        return nullptr;
    }
    // The stack also holds the outermost template: at 17 entries 16 nested levels are open, and
    // one more is refused.
    if (static_cast<int>(m_stack.size()) > Templates::kMaxNesting) {
        Fail(where + ": templates nested more than " + std::to_string(Templates::kMaxNesting) + " deep");
        return nullptr;
    }
    std::string reason;
    std::shared_ptr<const Template> nested = Resources::LoadTemplate(refPath, &reason);
    if (!nested) {
        Fail(where + ": nested template '" + refPath + "': " + reason);
        return nullptr;
    }
    m_nested.push_back(nested);
    m_stack.push_back(refPath);
    return nested.get();
}

void Builder::ReadAllFields() {
    for (size_t i = 0; i < m_components.size(); ++i) {
        const PendingComponent& p = m_components[i];
        // A new context for each component keeps its read keys, label and reference scope apart
        // from those of other components.
        auto context = NewContext(p.where, *p.tmpl);
        context->scope = p.scope;
        context->bindings = &m_bindings;
        const TemplateFields f(context, p.fields, "");
        // AddComponents has already used this key; unmarked, it would be reported as unknown.
        f.MarkRead("type");
        // Set before ReadFields, so a component that changes its own enabled state there has the
        // last word. On a component that is not a Behaviour, "enabled" is reported as unknown
        // unless its ReadFields asks for it.
        if (auto* behaviour = dynamic_cast<Behaviour*>(p.component))
            behaviour->enabled(f.Bool("enabled", behaviour->enabled()));
        p.component->ReadFields(f);
        m_views.push_back(f);
    }
}

bool Builder::BindAll() {
    for (const detail::PendingBinding& binding : m_bindings)
        if (!Bind(binding)) return false;
    return true;
}

// "Panel/Title" is an object below the scope's root, "." the root, "Panel/Title:Text" a component.
bool Builder::Bind(const detail::PendingBinding& b) {
    // Splits at the last colon: "Panel/Title:Text" gives the object path "Panel/Title" and the
    // type "Text". An object name containing a colon is therefore cut there too, and "Panel:"
    // counts as a plain path.
    const size_t colon = b.path.rfind(':');
    const std::string objectPath = colon == std::string::npos ? b.path : b.path.substr(0, colon);
    const std::string typeName = colon == std::string::npos ? std::string() : b.path.substr(colon + 1);
    auto broken = [&](const std::string& why) {
        return Fail(b.location + ": broken reference '" + b.key + "' = '" + b.path + "': " + why);
    };
    // An empty object part means the root as well, so ":Text" names a component on the root
    // itself.
    SceneObject* target = objectPath.empty() || objectPath == "." ? b.scope : b.scope->Find(objectPath);
    if (!target) return broken("no such object in the template");
    Component* named = nullptr;
    if (!typeName.empty()) {
        // Takes the first component that matches the type name, in the object's component order.
        for (size_t i = 0; i < target->componentCount() && !named; ++i)
            if (Component* c = target->GetComponentAt(i); c && ComponentRegistry::IsA(typeName, *c)) named = c;
        if (!named) return broken("no " + typeName + " on that object");
    }
    // With no named component, the resolver looks up the field's own type on the object. A
    // reference to a SceneObject ignores `named`, but the type written in the path must still have
    // been found above.
    if (!b.resolve(*target, named)) return broken("not the kind of object or component this field takes");
    return true;
}

void Builder::FlushWarnings() {
    // A line without a template is logged each time; the others go through the template's record
    // of lines already noted, which outlasts this builder.
    for (const auto& [tmpl, line] : m_warnings)
        if (!tmpl || tmpl->NoteWarningOnce(line)) Log::Warning(line);
    m_warnings.clear();
}

// A caller that passes `error` gets the text and nothing is logged, so showing it is then up to
// the caller.
void Report(const std::string& problem, std::string* error) {
    if (error)
        *error = problem;
    else
        Log::Error("Templates: cannot instantiate " + problem);
}

} // namespace

std::unique_ptr<SceneObject> Templates::Build(const Template& tmpl, std::string* error) {
    Builder builder;
    std::unique_ptr<SceneObject> root = builder.Run(tmpl);
    if (!root) Report("'" + tmpl.path() + "': " + builder.error, error);
    return root;
}

SceneObject* Templates::Instantiate(std::string_view path, SceneObject* parent, std::string* error) {
    std::string reason;
    // The local shared pointer keeps the template loaded during the build, which works with raw
    // pointers into it.
    std::shared_ptr<const Template> tmpl = Resources::LoadTemplate(path, &reason);
    if (!tmpl) {
        Report("'" + std::string(path) + "': " + reason, error);
        return nullptr;
    }
    return Instantiate(tmpl, parent, error);
}

SceneObject* Templates::Instantiate(const std::shared_ptr<const Template>& tmpl, SceneObject* parent,
                                    std::string* error) {
    if (!tmpl) {
        Report("a null template", error);
        return nullptr;
    }
    // Build has already reported any failure, so a null root is passed on without a second
    // message.
    std::unique_ptr<SceneObject> root = Build(*tmpl, error);
    if (!root) return nullptr;
    if (parent) return &parent->AdoptChild(std::move(root));
    return &SceneManager::ActiveScene().AdoptRoot(std::move(root));
}

} // namespace engine
