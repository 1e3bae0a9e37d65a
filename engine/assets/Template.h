#pragma once
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>

namespace engine {

// A parsed template: the JSON description of an object tree (see docs/templates.md), as loaded from
// "<path>.json" under the data folder. Templates are immutable once parsed and shared by every
// instance; Templates::Instantiate turns one into scene objects.
class Template {
public:
    // Parses `text`. On a syntax error or a document that is not a JSON object, returns nullptr and
    // writes the problem ("line 3, column 7: syntax error ...") to `error`. Nothing is logged.
    [[nodiscard]] static std::shared_ptr<const Template> Parse(std::string_view text, std::string path,
                                                               std::string* error = nullptr);
    // A template made in code (tests, tools). `path` only labels log lines and names the root.
    [[nodiscard]] static std::shared_ptr<const Template> FromJson(nlohmann::json root, std::string path,
                                                                  std::string* error = nullptr);

    Template(nlohmann::json root, std::string path);

    // The resource path without extension, e.g. "UIPrefabs/Phone/UIPhoneMsg".
    const std::string& path() const { return m_path; }
    // The last segment of the path, e.g. "UIPhoneMsg": the root's default name and a pool's set name.
    const std::string& name() const { return m_name; }
    const nlohmann::json& root() const { return m_root; }

    // True the first time `message` is noted for this template. Data warnings (wrong types, unknown
    // keys) go through this so a template that is instantiated many times warns once.
    bool NoteWarningOnce(const std::string& message) const;

private:
    nlohmann::json m_root;
    std::string m_path;
    std::string m_name;
    mutable std::unordered_set<std::string> m_warned;
};

} // namespace engine
