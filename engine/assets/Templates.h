#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/SceneObject.h"

namespace engine {

class Template;

// Templates: turns a template (see docs/templates.md) into a tree of scene objects.
// - Instantiation happens in steps, all before the tree joins the scene: build every object and
//   component (detached, so no hook runs), call each component's ReadFields in tree order, bind every
//   reference (TemplateFields::Bind), call each component's OnTemplateReady, and only then attach the
//   root under `parent` (nullptr: a root of the active scene). Awake and OnEnable therefore run in
//   tree order with every field read and every reference bound.
// - All or nothing: a template that cannot be read, names an unknown component, holds a reference that
//   leads nowhere, or nests a missing template or itself yields nullptr and leaves nothing in the scene.
//   The failure is one line naming the file and the problem: logged as an error, or written to `error`
//   instead when the caller passes one.
// - Nested templates ("template": "UIPrefabs/Items/Button") are loaded through Resources, at most
//   kMaxNesting deep. Their references resolve inside their own tree.
// - Data warnings (wrong types, unknown keys) do not fail the instantiation; each is logged once per
//   template.
// - Not promised: the "(Clone)" names of other engines. The root is named by the template's "name"
//   key, or after the template's file.
class Templates {
public:
    static constexpr int kMaxNesting = 16;      // nested templates inside nested templates
    static constexpr int kMaxObjectDepth = 128; // objects inside objects, nested templates included

    static SceneObject* Instantiate(std::string_view path, SceneObject* parent, std::string* error = nullptr);
    static SceneObject* Instantiate(const std::shared_ptr<const Template>& tmpl, SceneObject* parent,
                                    std::string* error = nullptr);

    // The same steps without attaching: the finished tree has run no hook yet. Attach it with
    // SceneObject::AdoptChild or Scene::AdoptRoot, or drop it. nullptr on failure (reported as above).
    static std::unique_ptr<SceneObject> Build(const Template& tmpl, std::string* error = nullptr);
};

} // namespace engine
