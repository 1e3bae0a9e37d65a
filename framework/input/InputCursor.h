#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Texture;
}

namespace game {

enum class InputCursorType { Normal = 0, Phone = 1, BBS = 2 };
enum class InputCursorMode { Normal = 0, Hover = 1, Click = 2, Drag = 3 };

// One row of the cursor table: the pictures of one cursor family, indexed by InputCursorMode.
struct CursorUnit {
    InputCursorType cursorType = InputCursorType::Normal;
    std::vector<std::shared_ptr<engine::Texture>> cursours;
};

// The cursor table, indexed by InputCursorType. A JSON asset:
//   {"cursors": [{"cursorType": 0, "cursours": ["UITexture/Cursor/Normal", ...]}, ...]}
// Each picture is a PNG by resource path; one that cannot be read stays empty (the platform pointer).
struct InputCursorAsset {
    std::vector<CursorUnit> cursors;

    // nullptr (logged) when the asset is missing or is not such a table.
    static std::shared_ptr<InputCursorAsset> Load(const std::string& path);
};

// The game's own mouse pointer: sets the platform's hardware cursor from the cursor table and
// remembers the picture before the last change so it can be put back.
// - One lives across scene changes: a second one destroys its own object at creation.
// - SetCursor makes the current picture oriCursor, then shows the table's picture; SetOriCursor shows
//   oriCursor again and changes neither field. While lockState is set both do nothing.
// - A type or mode outside the table is logged and changes nothing; an empty picture shows the
//   platform's default pointer.
class InputCursor : public engine::Behaviour {
public:
    static constexpr const char* kDefaultAsset = "UITexture/Cursor/InputCursor";
    static inline engine::Ref<InputCursor> Instance;

    std::shared_ptr<InputCursorAsset> cursorData;
    std::shared_ptr<engine::Texture> currentCursor;
    std::shared_ptr<engine::Texture> oriCursor;
    InputCursorType currentType = InputCursorType::Normal;
    bool lockState = false;

    void Init();
    void SetCursor(InputCursorType type, InputCursorMode mode);
    void SetOriCursor();

    // The picture last handed to the platform (nullptr: its default pointer).
    const std::shared_ptr<engine::Texture>& shownCursor() const { return m_shown; }

    void Awake() override;
    void OnDestroy() override;
    void ReadFields(const engine::TemplateFields& fields) override;

private:
    void Show(const std::shared_ptr<engine::Texture>& picture);

    std::shared_ptr<engine::Texture> m_shown;
};

} // namespace game
