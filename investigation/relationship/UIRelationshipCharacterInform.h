#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Image;
class RectTransform;
class SceneObject;
class Sprite;
class Text;
class Transform;
} // namespace engine

namespace game {

class UIRelationshipCharacterIntroduce;

// A character form of the relationship map: base attribute rows, the skills that changed from their
// starting values, and the introduction; or, for characters 401 to 404, one picture.
// - Base rows: child k of baseInform shows attribute k (0 to 26): its title, and its value on the
//   row's first child.
// - Skill rows (27 to 94): at most 11, in the attribute table's order, unchanged values left out, a
//   changed skill 44 moved last. Rows are made from rowTemplate once and reused by later characters.
// - Opening the character shown already rebuilds nothing unless its level changed since.
class UIRelationshipCharacterInform : public engine::Behaviour {
public:
    static constexpr int kMaxSkillRows = 11;
    static constexpr int kLastBaseAttribute = 26;
    static constexpr int kLastSkillAttribute = 94;
    static constexpr int kIntroduceAttribute = 105;
    static constexpr int kTrailingSkill = 44;

    engine::Ref<engine::Text> introduce;
    engine::Ref<engine::Transform> baseInform;
    engine::Ref<engine::Transform> skillInform;
    engine::Ref<engine::Transform> skillInformitem;
    engine::Ref<engine::RectTransform> contentRect;
    int id = -1;
    engine::Ref<UIRelationshipCharacterIntroduce> characterIntroduce;
    engine::Ref<engine::Image> maocharacters;
    std::vector<std::shared_ptr<engine::Sprite>> spsMaocharacters;
    std::string rowTemplate; // the skill row's template path

    void SetValue(int charID);
    void SetMao(int charaID);
    // The skill rows shown now, in order (for tests and the play conditions).
    std::vector<engine::SceneObject*> ShownSkillRows() const;

    void ReadFields(const engine::TemplateFields& fields) override;

private:
    engine::SceneObject* Row(size_t index);
    static void SetRowTexts(engine::SceneObject& row, const std::string& title, const std::string& value);

    std::vector<engine::Ref<engine::SceneObject>> m_rows; // made rows, reused in order
    int m_level = -1;                                     // the level the rows were filled at
};

} // namespace game
