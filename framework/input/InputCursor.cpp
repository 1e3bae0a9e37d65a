/*
 * Loads a JSON table of picture paths into textures and shows one of them at a time as the
 * platform's pointer. Awake claims the static Instance, fills in the default table when none was
 * given and shows the Normal picture. Later changes go through SetCursor, which picks by row and
 * column, or SetOriCursor, which brings back the remembered picture; both respect lockState and
 * end in Show, the one place that sets a picture on the platform.
 */
#include "framework/input/InputCursor.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Paths.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateFields.h"
#include "engine/core/Log.h"
#include "engine/input/Cursor.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"

namespace game {

namespace {

// A cursor picture with its pixels kept: the platform cursor is made from them.
std::shared_ptr<engine::Texture> LoadPicture(const std::string& path) {
    const std::optional<std::string> file = engine::Paths::InInstall(path + ".png");
    if (!file) return nullptr;
    engine::TextureOptions options;
    options.keepPixels = true;
    return engine::Texture::Load(*file, options);
}

} // namespace

std::shared_ptr<InputCursorAsset> InputCursorAsset::Load(const std::string& path) {
    std::shared_ptr<const nlohmann::json> json = engine::Resources::LoadJson(path);
    if (!json) return nullptr;
    if (!json->is_object()) {
        engine::Log::Warning("InputCursorAsset: '" + path + "' is not a cursor table");
        return nullptr;
    }
    const engine::TemplateFields fields(*json, "InputCursorAsset '" + path + "'");
    auto asset = std::make_shared<InputCursorAsset>();
    for (const engine::TemplateFields& row : fields.FieldsList("cursors")) {
        CursorUnit unit;
        // The type is only stored. SetCursor finds a row by its position in the list, so rows must
        // stand in enum order: Phone (1) is the second row.
        unit.cursorType = static_cast<InputCursorType>(row.Int("cursorType", 0));
        // A picture that fails to load is still added, as nullptr, so the pictures after it keep
        // the column that matches their mode.
        for (const std::string& picture : row.StringList("cursours"))
            unit.cursours.push_back(LoadPicture(picture));
        asset->cursors.push_back(std::move(unit));
    }
    // Must follow the loop, since a key counts as read only once something has asked for it.
    fields.ReportUnreadKeys();
    return asset;
}

void InputCursor::Awake() {
    // A duplicate leaves before it touches Instance, the table or the pointer.
    if (InputCursor* first = Instance.Get(); first && first != this) {
        owner().Destroy();
        return;
    }
    engine::SceneObject* root = &owner();
    // Climbs to the topmost ancestor, so the whole tree around the cursor survives a scene change,
    // not just this object.
    while (root->parent())
        root = root->parent();
    root->DontDestroyOnLoad();
    Instance = engine::Ref<InputCursor>(this);
    if (!cursorData) cursorData = InputCursorAsset::Load(kDefaultAsset);
    SetCursor(InputCursorType::Normal, InputCursorMode::Normal);
}

void InputCursor::OnDestroy() {
    // A duplicate destroyed by Awake also ends here; without this test it would clear the first
    // cursor's Instance and reset its pointer.
    if (Instance.Get() != this) return;
    Instance.Reset();
    engine::Cursor::SetDefault();
}

void InputCursor::Init() {
    SetCursor(InputCursorType::Normal, InputCursorMode::Normal);
}

void InputCursor::SetCursor(InputCursorType type, InputCursorMode mode) {
    if (lockState) return;
    const int row = static_cast<int>(type);
    const int column = static_cast<int>(mode);
    // The order matters: the table and the row are proven valid before cursors[row] is indexed for
    // the column test. Rows may differ in length, so a row with one picture accepts mode 0 and
    // refuses mode 1.
    if (!cursorData || row < 0 || row >= static_cast<int>(cursorData->cursors.size()) || column < 0 ||
        column >= static_cast<int>(cursorData->cursors[row].cursours.size())) {
        engine::Log::Warning("InputCursor: no picture for type " + std::to_string(row) + ", mode " +
                             std::to_string(column) + "; the pointer stays as it is");
        return;
    }
    // The first change finds no current picture and leaves oriCursor null, so SetOriCursor does
    // nothing until a second change. Normal followed by Click leaves Normal in oriCursor.
    if (currentCursor) oriCursor = currentCursor;
    currentCursor = cursorData->cursors[row].cursours[column];
    Show(currentCursor);
}

void InputCursor::SetOriCursor() {
    if (lockState || !oriCursor) return;
    Show(oriCursor);
}

void InputCursor::Show(const std::shared_ptr<engine::Texture>& picture) {
    m_shown = picture;
    const engine::Texture* texture = picture.get();
    if (!texture || texture->pixels().empty()) {
        engine::Cursor::SetDefault();
        return;
    }
    // Without video the platform keeps its pointer (the cursor layer logs that once).
    (void)engine::Cursor::SetImage(texture->pixels(), texture->width(), texture->height(), texture->width() * 4, 0, 0);
}

void InputCursor::ReadFields(const engine::TemplateFields& f) {
    Behaviour::ReadFields(f);
    const std::string path = f.String("cursorData");
    // An empty path keeps the table already set. A path that fails to load leaves nullptr, which
    // Awake replaces with the default table if it runs afterwards.
    if (!path.empty()) cursorData = InputCursorAsset::Load(path);
}

} // namespace game
