/*
 * Builds shared, read-only templates from JSON text or a ready JSON value; text is parsed first
 * and then passes the same object check.
 */
#include "engine/assets/Template.h"

#include "engine/assets/Paths.h"
#include "engine/core/JsonText.h"

namespace engine {
using json = nlohmann::json;

// The name is cut from m_path, since `path` has been moved from by then; m_path must stay declared
// before m_name.
Template::Template(nlohmann::json root, std::string path)
    : m_root(std::move(root)), m_path(std::move(path)), m_name(Paths::LastSegment(m_path)) {}

std::shared_ptr<const Template> Template::Parse(std::string_view text, std::string path, std::string* error) {
    json root = ParseJson(text, error);
    if (root.is_discarded()) return nullptr;
    return FromJson(std::move(root), std::move(path), error);
}

std::shared_ptr<const Template> Template::FromJson(nlohmann::json root, std::string path, std::string* error) {
    if (!root.is_object()) {
        if (error) *error = "the document is not a JSON object";
        return nullptr;
    }
    return std::make_shared<const Template>(std::move(root), std::move(path));
}

// Callable on a const template because m_warned is mutable.
bool Template::NoteWarningOnce(const std::string& message) const {
    return m_warned.insert(message).second;
}

} // namespace engine
