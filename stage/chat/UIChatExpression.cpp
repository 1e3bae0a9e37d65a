/*
 * Puts characters and one background picture on the stage from the ids its callers pass in. An
 * expression id is cut to its character key, Find or Place turns the key into an entry of
 * m_characters, and ShowExpression loads the picture through ExpressionSprite and sets it on the
 * entry's image. SetHighLight later recolours and reorders those same images. Background calls
 * that carry a change id end in ChatBGChange, which remembers the id in m_background. An entry
 * merely refers to its scene object, so taking a character off needs both a Destroy and an Erase
 * or Clear.
 */
#include "stage/chat/UIChatExpression.h"

#include <array>

#include "engine/assets/Resources.h"
#include "engine/assets/TemplateFields.h"
#include "engine/core/Log.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "framework/data/CustomDataManager.h"
#include "framework/data/DataManager.h"
#include "proto/DataRecords.pb.h"

namespace game {
namespace {

// Stage positions 0 … 4 on the 1920×1080 reference canvas, left to right; feet on the chat box.
constexpr std::array<float, 5> kPositionsX = {-640.0f, -320.0f, 0.0f, 320.0f, 640.0f};
// Wider than the 320 units between two positions, so neighbours overlap: at x 0 a picture covers
// -280 to 280, at x 320 it covers 40 to 600. Drawing order therefore matters, see SetHighLight.
constexpr engine::Vec2 kCharacterSize = {560.0f, 880.0f};
const engine::Color kGreyed = {0.55f, 0.55f, 0.6f, 1.0f};

// "12-3" → "12"; a text without a hyphen is its own key.
std::string CharacterKey(const std::string& expressionId) {
    return expressionId.substr(0, expressionId.find('-'));
}

// Succeeds only when the whole text is a number: "3" gives 3, while "" and "3a" fail and leave out
// untouched.
bool ParseInt(const std::string& text, int& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (end != text.c_str() + text.size()) return false;
    out = static_cast<int>(value);
    return true;
}

// The picture of expression "character-expression", or nullptr (logged) when any step misses.
std::shared_ptr<engine::Sprite> ExpressionSprite(const std::string& expressionId) {
    // The first hyphen splits the id, so "12-3-4" becomes "12" and "3-4", and the second part
    // fails to parse.
    const size_t hyphen = expressionId.find('-');
    int characterId = 0;
    int expression = 0;
    if (hyphen == std::string::npos || !ParseInt(expressionId.substr(0, hyphen), characterId) ||
        !ParseInt(expressionId.substr(hyphen + 1), expression)) {
        engine::Log::Warning("UIChatExpression: expression id '" + expressionId + "' is not character-expression");
        return nullptr;
    }
    std::shared_ptr<data::Characters> character = DataManager<data::Characters>::GetData(characterId);
    if (!character) {
        engine::Log::Warning("UIChatExpression: no character " + std::to_string(characterId));
        return nullptr;
    }
    // The character's record names the table its expressions are in, so the same expression number
    // can give different pictures for two characters.
    std::shared_ptr<data::CharactersExpression> record =
        CustomDataManager<data::CharactersExpression>::GetData(character->expressiondataname(), expression);
    if (!record) {
        engine::Log::Warning("Miss Texture : " + expressionId);
        return nullptr;
    }
    return engine::Resources::LoadSprite("UITexture/CharExpressions/Expressions/" + record->spritename());
}

} // namespace

void UIChatExpression::ReadFields(const engine::TemplateFields& f) {
    UIBase::ReadFields(f);
    f.Bind("characterRoot", characterRoot);
    f.Bind("closeUpRoot", closeUpRoot);
    f.Bind("background", background);
    f.Bind("overMask", overMask);
}

// An entry whose object no longer exists is dropped here, which lets Place build the character
// anew. The result points into m_characters: use it before erasing the entry.
UIChatExpression::Character* UIChatExpression::Find(const std::string& characterKey) {
    Character* found = m_characters.Find(characterKey);
    if (found && !found->object.Get()) {
        m_characters.Erase(characterKey);
        return nullptr;
    }
    return found;
}

// Returns the character's entry, creating object and entry when it is not on the stage. A posid
// outside 0 to 4 moves nothing, so a character already there keeps its place. The picture is left
// to ShowExpression.
UIChatExpression::Character& UIChatExpression::Place(const std::string& expressionId, int posid) {
    const std::string key = CharacterKey(expressionId);
    Character* character = Find(key);
    if (!character) {
        engine::SceneObject* root = characterRoot.Get() ? characterRoot.Get() : &owner();
        engine::SceneObject& object = engine::SceneObject::CreateUI("Character" + key, root);
        engine::Image& image = object.AddComponent<engine::Image>();
        image.raycastTarget(false);
        if (engine::RectTransform* rect = object.rectTransform()) {
            // Both anchors and the pivot sit at the bottom centre: sizeDelta is then the real
            // size, and y 0 puts the picture's lower edge on the layer's lower edge.
            rect->anchorMin({0.5f, 0.0f});
            rect->anchorMax({0.5f, 0.0f});
            rect->pivot({0.5f, 0.0f});
            rect->sizeDelta(kCharacterSize);
        }
        m_characters.SetValue(
            key, Character{engine::Ref<engine::SceneObject>(&object), engine::Ref<engine::Image>(&image), {}});
        character = m_characters.Find(key);
    }
    if (posid >= 0 && posid < static_cast<int>(kPositionsX.size()))
        if (engine::SceneObject* object = character->object.Get())
            if (engine::RectTransform* rect = object->rectTransform())
                rect->anchoredPosition({kPositionsX[posid], 0.0f});
    return *character;
}

// Also ends any greying from SetHighLight, because a found picture is drawn at full colour again.
void UIChatExpression::ShowExpression(Character& character, const std::string& expressionId) {
    character.expression = expressionId;
    engine::Image* image = character.image.Get();
    if (!image) return;
    std::shared_ptr<engine::Sprite> sprite = ExpressionSprite(expressionId);
    image->sprite(sprite);
    // An image without a sprite would show as a flat block of its colour, as the dark background
    // does, so a missing picture is made fully transparent.
    image->color(sprite ? engine::Color::White() : engine::Color{0, 0, 0, 0});
}

void UIChatExpression::ClearAllFaceExpressions(bool) {
    for (auto& [key, character] : m_characters)
        if (engine::SceneObject* object = character.object.Get()) object->Destroy();
    m_characters.Clear();
}

// Switches the layers and leaves the entries alone, so the characters come back with the same
// pictures and places.
void UIChatExpression::HideAllFaceExpressions(bool hide) {
    if (engine::SceneObject* root = characterRoot.Get()) root->SetActive(!hide);
    if (engine::SceneObject* root = closeUpRoot.Get()) root->SetActive(!hide);
}

bool UIChatExpression::CharactersHidden() const {
    const engine::SceneObject* root = characterRoot.Get();
    return root && !root->activeSelf();
}

void UIChatExpression::ChangeExpressionImage(const std::string& updateExpID) {
    if (Character* character = Find(CharacterKey(updateExpID)))
        ShowExpression(*character, updateExpID);
    else
        engine::Log::Warning("UIChatExpression: character of '" + updateExpID + "' is not on the stage");
}

// A character already on the stage keeps its object: "12-5" after "12-3" finds key "12", moves it
// to posid and swaps the picture.
void UIChatExpression::CharaExpReplace(const std::string& updateExpID, int posid, int, int) {
    ShowExpression(Place(updateExpID, posid), updateExpID);
}

void UIChatExpression::CharaExpMoveIn(const std::string& charaExpid, float, int posid, int, int) {
    ShowExpression(Place(charaExpid, posid), charaExpid);
}

// Any expression id of the character will do, since just the key counts: "12-7" removes one that
// came in as "12-3". Destroy comes before Erase because the object is reached through the entry.
void UIChatExpression::CharaExpMoveOut(const std::string& charaExpid, float, float, int) {
    const std::string key = CharacterKey(charaExpid);
    if (Character* character = Find(key)) {
        if (engine::SceneObject* object = character->object.Get()) object->Destroy();
        m_characters.Erase(key);
    }
}

void UIChatExpression::CharaExpFlip(const std::string&, const std::string&, int) {}
void UIChatExpression::CharaExpMove(const std::string& charaExpid, int posid, const std::string&, const std::string&,
                                    int) {
    // Without this test Place would create a character that has no picture yet. The expression
    // part of the id is not applied here.
    if (Find(CharacterKey(charaExpid))) Place(charaExpid, posid);
}
void UIChatExpression::CharaExpScale(const std::string&, int, float, int) {}
void UIChatExpression::CharaExpRotate(const std::string&, int, float, float, float, int) {}
void UIChatExpression::RegisterCharacterCloseUp(const std::string&, float, float) {}

// The talker's number is compared with the keys as text. A negative talker lights everybody and
// leaves the order alone; a talker who is not on the stage leaves everybody grey.
void UIChatExpression::SetHighLight(int talker) {
    const std::string speaker = talker < 0 ? std::string() : std::to_string(talker);
    for (auto& [key, character] : m_characters) {
        engine::Image* image = character.image.Get();
        // Skips characters whose picture is missing: setting a colour would turn their transparent
        // image into a visible block.
        if (!image || !image->sprite()) continue;
        const bool lit = talker < 0 || key == speaker;
        image->color(lit ? engine::Color::White() : kGreyed);
        // The last sibling is drawn last, so the speaker covers the neighbours it overlaps.
        if (key == speaker) image->owner().SetAsLastSibling();
    }
}

void UIChatExpression::ChatBGFade(engine::Color, int, int) {}
void UIChatExpression::ChatBGChangeFade(engine::Color, int changeid, int) {
    ChatBGChange(changeid);
}
void UIChatExpression::ChatBGChangeFadeLoop(engine::Color, int changeid, int) {
    ChatBGChange(changeid);
}
void UIChatExpression::ChatBGChangeCrossFade(int changeid, int) {
    ChatBGChange(changeid);
}
void UIChatExpression::ChatBGScroll(const std::string&, float, int) {}
void UIChatExpression::ChatBGChangeScroll(const std::string&, float, int changeid, int) {
    ChatBGChange(changeid);
}
void UIChatExpression::ChatBGChangeScrollLoop(float, int changeid, int) {
    ChatBGChange(changeid);
}
void UIChatExpression::ChatBGChangeCrossScroll(float, float, int changeid, int) {
    ChatBGChange(changeid);
}
void UIChatExpression::ChatBGChangeHole(int changeID, int) {
    ChatBGChange(changeID);
}

void UIChatExpression::ChatBGChange(int changeid) {
    // Asking again for the current id does no loading and repeats no warning. The id is stored
    // before the image is checked, so currentBackground() reports it even without an image.
    if (changeid == m_background) return;
    m_background = changeid;
    engine::Image* image = background.Get();
    if (!image) return;
    std::shared_ptr<data::TEXBackGround> record = DataManager<data::TEXBackGround>::GetData(changeid);
    std::shared_ptr<engine::Sprite> sprite =
        record ? engine::Resources::LoadSprite("UITexture/ChatBackGround/" + record->texname()) : nullptr;
    // Id 1 may have no record without a warning; it gives the same dark stage.
    if (!record && changeid != 1)
        engine::Log::Warning("UIChatExpression: no background " + std::to_string(changeid) + "; the stage stays dark");
    image->sprite(sprite);
    image->color(sprite ? engine::Color::White() : engine::Color{0.06f, 0.07f, 0.09f, 1.0f});
}

// Leaves m_background as it is, so showing the stage again brings back the last background,
// including one chosen while hidden.
void UIChatExpression::ChatBGHide(bool hide) {
    if (engine::Image* image = background.Get()) image->owner().SetActive(!hide);
}

void UIChatExpression::ChatBGEventListener(int) {}
int UIChatExpression::ChatBGEventTime(int) {
    return 0;
}
void UIChatExpression::SetCG(const std::string&) {}
void UIChatExpression::SetFilter(int, const std::string&, const std::string&) {}
void UIChatExpression::ResetFilter(int, float) {}
int UIChatExpression::GetFilterTime(const std::string&, const std::string&) {
    return 0;
}

void UIChatExpression::SetOverMask(bool show) {
    if (engine::Image* mask = overMask.Get()) mask->owner().SetActive(show);
}

} // namespace game
