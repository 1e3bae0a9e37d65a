/*
 * Reads typed values by key from template JSON, giving the caller's fallback for an absent or null
 * key and a warning plus the fallback for a wrong type. A root view and the sub-views opened from
 * it share one context, which collects the objects opened, the keys read and the references to
 * bind. Lookups through Find mark their key as read, so ReportUnreadKeys has to come after the
 * reading is done; what is left over then counts as unknown. Views point into the JSON without
 * owning it, so the document must outlive them.
 */
#include "engine/assets/TemplateFields.h"

#include <nlohmann/json.hpp>

#include <climits>
#include <cmath>
#include <limits>

#include "engine/anim/AnimationClip.h"
#include "engine/assets/AnimationClipReader.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using json = nlohmann::json;

// A number past the float range (1e300) is refused rather than turned into an infinity.
bool ReadNumber(const json& value, float& out) {
    if (!value.is_number()) return false;
    const double d = value.get<double>();
    // Checked on the double, because casting a value outside the float range is undefined.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}

bool ReadInt(const json& value, int& out) {
    if (value.is_number_integer()) {
        const auto wide = value.get<long long>();
        if (wide < INT_MIN || wide > INT_MAX) return false;
        out = static_cast<int>(wide);
        return true;
    }
    // 3.0 is an integer too; 3.5 is not.
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // NaN fails the floor comparison, and 3e9 is whole but above INT_MAX; both are refused
        // before the cast, which would be undefined for them.
        if (std::floor(d) != d || d < INT_MIN || d > INT_MAX) return false;
        out = static_cast<int>(d);
        return true;
    }
    return false;
}

// Reads [a, b, ...] of `min`..`max` numbers into `out`; false on anything else.
bool ReadNumbers(const json& value, size_t min, size_t max, float* out) {
    // Slots past the end of a shorter array keep what the caller put in `out`, which is how
    // optional trailing numbers get their defaults. On failure `out` may be half written: [1, "x"]
    // has already stored the 1.
    if (!value.is_array() || value.size() < min || value.size() > max) return false;
    for (size_t i = 0; i < value.size(); ++i)
        if (!ReadNumber(value[i], out[i])) return false;
    return true;
}

} // namespace

// Starts a new context. If `object` is not a JSON object the view is empty: getters return their
// fallbacks and no warning is given here.
TemplateFields::TemplateFields(const nlohmann::json& object, std::string label)
    : m_context(std::make_shared<detail::FieldsContext>()), m_object(object.is_object() ? &object : nullptr) {
    m_context->where = label;
    m_context->label = std::move(label);
    if (m_object) m_context->opened.emplace_back(m_object, "");
}

// Joins an existing context, so keys read and warnings raised through a sub-view are recorded with
// the root's. A null object makes an empty view that is not listed as opened.
TemplateFields::TemplateFields(std::shared_ptr<detail::FieldsContext> context, const nlohmann::json* object,
                               std::string prefix)
    : m_context(std::move(context)), m_object(object && object->is_object() ? object : nullptr),
      m_prefix(std::move(prefix)) {
    if (m_object) m_context->opened.emplace_back(m_object, m_prefix);
}

// Does not mark the key as read, so a key that is tested but never fetched is still reported as
// unknown.
bool TemplateFields::Has(std::string_view key) const {
    if (!m_object) return false;
    auto it = m_object->find(key);
    return it != m_object->end() && !it->is_null();
}

// A null value is marked as read but returned as absent, so "size": null selects the default with
// no warning of either kind.
const nlohmann::json* TemplateFields::Find(std::string_view key) const {
    if (!m_object) return nullptr;
    auto it = m_object->find(key);
    if (it == m_object->end()) return nullptr;
    // Keyed by the object's address, so two views of the same object share one set of read keys.
    m_context->read[m_object].insert(std::string(key));
    return it->is_null() ? nullptr : &*it;
}

void TemplateFields::MarkRead(std::string_view key) const {
    if (m_object) m_context->read[m_object].insert(std::string(key));
}

// A deferred line is stored with its template and skips NoteWarningOnce, so storing it does not
// use up its one report. Otherwise a line is logged once per template, or every time when there is
// no template.
void TemplateFields::Warn(const std::string& message) const {
    std::string line = m_context->label + ": " + message;
    if (m_context->deferred) {
        m_context->deferred->emplace_back(m_context->tmpl, std::move(line));
        return;
    }
    if (m_context->tmpl && !m_context->tmpl->NoteWarningOnce(line)) return;
    Log::Warning(line);
}

void TemplateFields::WrongType(std::string_view key, const char* expected, const nlohmann::json& got) const {
    Warn("key '" + m_prefix + std::string(key) + "' expects " + expected + ", got " + ShortJson(got) +
         "; using the default");
}

float TemplateFields::Float(std::string_view key, float fallback) const {
    const json* value = Find(key);
    if (!value) return fallback;
    float out = fallback;
    if (ReadNumber(*value, out)) return out;
    WrongType(key, "a number", *value);
    return fallback;
}

int TemplateFields::Int(std::string_view key, int fallback) const {
    const json* value = Find(key);
    if (!value) return fallback;
    int out = fallback;
    if (ReadInt(*value, out)) return out;
    WrongType(key, "an integer", *value);
    return fallback;
}

bool TemplateFields::Bool(std::string_view key, bool fallback) const {
    const json* value = Find(key);
    if (!value) return fallback;
    if (value->is_boolean()) return value->get<bool>();
    WrongType(key, "true or false", *value);
    return fallback;
}

std::string TemplateFields::String(std::string_view key, std::string fallback) const {
    const json* value = Find(key);
    if (!value) return fallback;
    if (value->is_string()) return value->get<std::string>();
    WrongType(key, "a string", *value);
    return fallback;
}

// On failure v may hold one new number, so the untouched fallback is returned instead.
engine::Vec2 TemplateFields::Vec2(std::string_view key, engine::Vec2 fallback) const {
    const json* value = Find(key);
    if (!value) return fallback;
    float v[2] = {fallback.x, fallback.y};
    if (ReadNumbers(*value, 2, 2, v)) return {v[0], v[1]};
    WrongType(key, "[x, y]", *value);
    return fallback;
}

engine::Vec3 TemplateFields::Vec3(std::string_view key, engine::Vec3 fallback) const {
    const json* value = Find(key);
    if (!value) return fallback;
    float v[3] = {fallback.x, fallback.y, fallback.z};
    // Two numbers are enough: [1, 2] with a fallback of (0, 0, 5) gives (1, 2, 5).
    if (ReadNumbers(*value, 2, 3, v)) return {v[0], v[1], v[2]};
    WrongType(key, "[x, y, z]", *value);
    return fallback;
}

engine::Color TemplateFields::Color(std::string_view key, engine::Color fallback) const {
    const json* value = Find(key);
    if (!value) return fallback;
    if (value->is_string()) {
        const auto& text = value->get_ref<const std::string&>();
        engine::Color out;
        if (engine::Color::FromHex(text.data(), text.size(), out)) return out;
    } else {
        // Alpha starts at 1, not at the fallback's alpha, so [1, 0, 0] is opaque red. Malformed
        // hex text falls through to the same warning as a wrong type.
        float v[4] = {0, 0, 0, 1};
        if (ReadNumbers(*value, 3, 4, v)) return {v[0], v[1], v[2], v[3]};
    }
    WrongType(key, "a colour (\"#RRGGBBAA\" or [r, g, b, a])", *value);
    return fallback;
}

// A list whose every item `read` accepts; anything else is one warning and an empty list.
template <typename T, typename Read>
std::vector<T> TemplateFields::ReadList(std::string_view key, const char* expected, Read read) const {
    const json* value = Find(key);
    if (!value) return {};
    std::vector<T> out;
    if (value->is_array()) {
        for (const json& item : *value) {
            T v{};
            if (!read(item, v)) break;
            out.push_back(std::move(v));
        }
        // A refused item ends the loop early and leaves `out` shorter than the array, which is the
        // failure test. An empty array matches at zero and gives an empty list without a warning.
        if (out.size() == value->size()) return out;
    }
    WrongType(key, expected, *value);
    return {};
}

std::vector<std::string> TemplateFields::StringList(std::string_view key) const {
    return ReadList<std::string>(key, "a list of strings", [](const json& item, std::string& v) {
        if (!item.is_string()) return false;
        v = item.get<std::string>();
        return true;
    });
}

std::vector<int> TemplateFields::IntList(std::string_view key) const {
    return ReadList<int>(key, "a list of integers", [](const json& item, int& v) { return ReadInt(item, v); });
}

std::vector<float> TemplateFields::FloatList(std::string_view key) const {
    return ReadList<float>(key, "a list of numbers", [](const json& item, float& v) { return ReadNumber(item, v); });
}

std::shared_ptr<engine::Sprite> TemplateFields::Sprite(std::string_view key) const {
    const json* value = Find(key);
    if (!value) return nullptr;
    if (!value->is_string()) {
        WrongType(key, "a picture path", *value);
        return nullptr;
    }
    const auto& path = value->get_ref<const std::string&>();
    // An empty path means no picture and is not worth a warning. Any other path goes to Resources
    // without an `error`, so a missing file is logged there.
    if (path.empty()) return nullptr;
    return Resources::LoadSprite(path);
}

std::shared_ptr<const AnimationClip> TemplateFields::Clip(std::string_view key) const {
    const json* value = Find(key);
    if (!value) return nullptr;
    // An inline clip is read through a sub-view, so its keys take part in the unknown-key report;
    // the key is passed along as its name.
    if (value->is_object()) return AnimationClipReader::Read(Fields(key), std::string(key));
    if (value->is_string()) return Resources::LoadAnimationClip(value->get<std::string>());
    WrongType(key, "a clip object or a clip path", *value);
    return nullptr;
}

// Returns a view even when the key is absent or has the wrong type, so callers can read on and get
// fallbacks. The prefix grows by one step: "size" inside "layout" is reported as 'layout.size'.
TemplateFields TemplateFields::Fields(std::string_view key) const {
    const json* value = Find(key);
    if (value && !value->is_object()) {
        WrongType(key, "an object", *value);
        value = nullptr;
    }
    return TemplateFields(m_context, value, m_prefix + std::string(key) + ".");
}

std::vector<TemplateFields> TemplateFields::FieldsList(std::string_view key) const {
    const json* value = Find(key);
    if (!value) return {};
    if (!value->is_array()) {
        WrongType(key, "a list of objects", *value);
        return {};
    }
    std::vector<TemplateFields> out;
    for (size_t i = 0; i < value->size(); ++i) {
        const json& item = (*value)[i];
        // Uses the index in the source array, which can differ from the position in the result:
        // [{}, 5, {}] gives two views, labelled [0] and [2], and a warning for [1].
        const std::string prefix = m_prefix + std::string(key) + "[" + std::to_string(i) + "].";
        if (!item.is_object()) {
            Warn("key '" + prefix.substr(0, prefix.size() - 1) + "' expects an object, got " + ShortJson(item) +
                 "; entry skipped");
            continue;
        }
        out.push_back(TemplateFields(m_context, &item, prefix));
    }
    return out;
}

// Marks the key as read but checks no type, so the caller has to validate the value.
const nlohmann::json* TemplateFields::Raw(std::string_view key) const {
    return Find(key);
}

// True only for a non-empty string. An empty one returns false without a warning, as an unset
// reference.
bool TemplateFields::ReferencePath(std::string_view key, std::string& path) const {
    const json* value = Find(key);
    if (!value) return false;
    if (!value->is_string()) {
        WrongType(key, "an object path", *value);
        return false;
    }
    path = value->get<std::string>();
    return !path.empty();
}

// `paths` must come in empty, since its size is compared with the array's. A null item becomes an
// empty path to keep positions: ["A", null, "B"] gives three entries. One bad item clears the
// whole list.
bool TemplateFields::ReferencePaths(std::string_view key, std::vector<std::string>& paths) const {
    const json* value = Find(key);
    if (!value) return false;
    if (value->is_array()) {
        for (const json& item : *value) {
            if (item.is_null())
                paths.emplace_back();
            else if (item.is_string())
                paths.push_back(item.get<std::string>());
            else
                break;
        }
        if (paths.size() == value->size()) return true;
    }
    paths.clear();
    WrongType(key, "a list of object paths", *value);
    return false;
}

// Only records the reference; `resolve` is stored, not called. Without a binding list and a scope
// there is nowhere to record it, so the reference is dropped with a warning.
void TemplateFields::AddBinding(std::string_view key, std::string path, detail::BindResolver resolve) const {
    if (!m_context->bindings || !m_context->scope) {
        Warn("key '" + m_prefix + std::string(key) + "' is a reference, but this view is not part of a template");
        return;
    }
    m_context->bindings->push_back(
        {m_context->where, m_prefix + std::string(key), std::move(path), m_context->scope, std::move(resolve)});
}

// Covers this object's own keys, not those of nested objects. If nothing was read from it, the
// lookup creates an empty set and every key is listed.
std::vector<std::string> TemplateFields::UnreadKeys() const {
    std::vector<std::string> unread;
    if (!m_object) return unread;
    const auto& read = m_context->read[m_object];
    for (auto it = m_object->begin(); it != m_object->end(); ++it)
        if (!read.count(it.key())) unread.push_back(it.key());
    return unread;
}

void TemplateFields::ReportUnreadKeys() const {
    std::unordered_set<const json*> seen; // a sub-object opened twice reports once
    for (const auto& [object, prefix] : m_context->opened) {
        if (!seen.insert(object).second) continue;
        // Built with a null object and filled in afterwards: passing the object to the constructor
        // would append to `opened` while this loop walks it.
        TemplateFields view(m_context, nullptr, prefix);
        view.m_object = object;
        for (const std::string& key : view.UnreadKeys())
            Warn("unknown key '" + prefix + key + "'");
    }
}

} // namespace engine
