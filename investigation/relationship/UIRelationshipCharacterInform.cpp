/*
 * Fills a character form from the character table, or shows one picture for the special
 * characters. SetValue compares id and level with the last fill, hides the rows it made earlier,
 * then walks the attributes once: base values go into existing children, changed skills into rows
 * supplied by Row. Row keeps what it makes in m_rows, so later characters reuse them. SetMao
 * shares the id field but touches only the picture. ReadFields has to run first, since it supplies
 * the row template and the pictures.
 */
#include "investigation/relationship/UIRelationshipCharacterInform.h"

#include "engine/assets/Resources.h"
#include "engine/assets/TemplateFields.h"
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "investigation/relationship/UIRelationshipCharacterIntroduce.h"
#include "story/characters/CharacterManager.h"

namespace game {

void UIRelationshipCharacterInform::ReadFields(const engine::TemplateFields& f) {
    f.Bind("introduce", introduce);
    f.Bind("baseInform", baseInform);
    f.Bind("skillInform", skillInform);
    f.Bind("skillInformitem", skillInformitem);
    f.Bind("contentRect", contentRect);
    f.Bind("characterIntroduce", characterIntroduce);
    f.Bind("maocharacters", maocharacters);
    spsMaocharacters.clear();
    for (const std::string& path : f.StringList("spsMaocharacters")) {
        std::string error;
        // A picture that fails to load still takes its slot, so SetMao's index, id minus 401,
        // stays right for those after it.
        spsMaocharacters.push_back(engine::Resources::LoadSprite(path, &error));
        if (!spsMaocharacters.back()) f.Warn("picture '" + path + "' is missing: " + error);
    }
    rowTemplate = f.String("rowTemplate");
}

void UIRelationshipCharacterInform::SetRowTexts(engine::SceneObject& row, const std::string& title,
                                                const std::string& value) {
    if (engine::Text* text = row.GetComponent<engine::Text>()) text->text(title);
    if (engine::SceneObject* child = row.GetChild(0))
        if (engine::Text* text = child->GetComponent<engine::Text>()) text->text(value);
}

// SetValue asks for indexes 0, 1, 2 and so on, so an index is at most m_rows.size() and a new row
// appended below lands at that index. A row whose Ref no longer resolves is replaced in its slot.
engine::SceneObject* UIRelationshipCharacterInform::Row(size_t index) {
    if (index < m_rows.size())
        if (engine::SceneObject* row = m_rows[index].Get()) return row;
    engine::Transform* list = skillInform.Get();
    if (!list) return nullptr;
    std::string error;
    engine::SceneObject* row = engine::Templates::Instantiate(rowTemplate, &list->owner(), &error);
    if (!row) {
        engine::Log::Error("UIRelationshipCharacterInform: no skill row: " + error);
        return nullptr;
    }
    if (index < m_rows.size())
        m_rows[index] = engine::Ref<engine::SceneObject>(*row);
    else
        m_rows.emplace_back(*row);
    return row;
}

void UIRelationshipCharacterInform::SetValue(int charID) {
    // Runs ahead of the early return, so the introduction tab is reset even when the same
    // character is opened again.
    if (UIRelationshipCharacterIntroduce* tab = characterIntroduce.Get()) tab->ResetIntroduce();
    std::shared_ptr<CharacterBase> chara =
        CharacterManager::HasInstance() ? CharacterManager::Instance().characterBases.GetValue(charID) : nullptr;
    // A missing character counts as level -1. If it later exists at level 3, the next call sees a
    // changed level and fills the form.
    const int level = chara ? chara->currentLevel : -1;
    // The same character at the same level shows the same rows; a new level changes them.
    if (charID == id && level == m_level) return;
    id = charID;
    m_level = level;
    // The new character may need fewer rows: after 8 rows, one with 5 leaves the last 3 hidden.
    for (const engine::Ref<engine::SceneObject>& row : m_rows)
        if (engine::SceneObject* obj = row.Get()) obj->SetActive(false);
    if (!chara) return;

    size_t shown = 0;
    engine::SceneObject* trailing = nullptr;
    for (const auto& [key, value] : chara->attribute) {
        const std::string title = chara->arrtiTitles.GetValue(key);
        if (key >= 0 && key <= kLastBaseAttribute) {
            engine::SceneObject* base = baseInform.Get() ? baseInform.Get()->owner().GetChild(key) : nullptr;
            if (base) SetRowTexts(*base, title, value);
            continue;
        }
        if (key > kLastSkillAttribute || key < 0) continue;
        // Skips instead of ending the loop, so base attributes that come after the eleventh skill
        // are still written. Skill 44 counts toward the limit too: if 11 changed skills precede
        // it, it is not shown.
        if (shown >= kMaxSkillRows || value == chara->oriArrtis.GetValue(key)) continue;
        engine::SceneObject* row = Row(shown);
        if (!row) break;
        row->SetActive(true);
        row->SetSiblingIndex(static_cast<int>(shown) + 1); // after the hidden row template
        SetRowTexts(*row, title, value);
        ++shown;
        if (key == kTrailingSkill) trailing = row;
    }
    // With 4 rows shown and skill 44 second, its sibling index goes from 2 to 4, and m_rows turns
    // from A, T, B, C into A, B, C, T. Hidden rows beyond the shown ones keep their slots.
    if (trailing) {
        trailing->SetSiblingIndex(static_cast<int>(shown));
        // Keep the row list in shown order, so the trailing row is reused last next time too.
        for (size_t i = 0; i + 1 < shown; ++i)
            if (m_rows[i].Get() == trailing)
                std::rotate(m_rows.begin() + i, m_rows.begin() + i + 1, m_rows.begin() + shown);
    }
    // Attribute 105 lies above the skill range, so the loop passed over it and it is written here.
    if (engine::Text* text = introduce.Get()) text->text(chara->attribute.GetValue(kIntroduceAttribute));
}

void UIRelationshipCharacterInform::SetMao(int charaID) {
    if (charaID == id) return;
    id = charaID;
    // Character 403 gives index 2, the third picture. An index outside the list leaves the picture
    // as it is.
    const int index = charaID - 401;
    if (index < 0 || index >= static_cast<int>(spsMaocharacters.size())) return;
    if (engine::Image* picture = maocharacters.Get()) picture->sprite(spsMaocharacters[index]);
}

// Reads the list's active children rather than m_rows, so the result follows the sibling order on
// screen. The template row is left out even if it is active.
std::vector<engine::SceneObject*> UIRelationshipCharacterInform::ShownSkillRows() const {
    std::vector<engine::SceneObject*> rows;
    engine::Transform* list = skillInform.Get();
    if (!list) return rows;
    for (size_t i = 0; i < list->owner().childCount(); ++i) {
        engine::SceneObject* child = list->owner().GetChild(i);
        if (child && child->activeSelf() && (!skillInformitem.Get() || child != &skillInformitem.Get()->owner()))
            rows.push_back(child);
    }
    return rows;
}

} // namespace game
