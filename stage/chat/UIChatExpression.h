#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/OrderedMap.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"

namespace engine {
class Image;
class RectTransform;
class SceneObject;
class TemplateFields;
} // namespace engine

namespace game {

// The stage behind the chat box: one background picture and the characters standing in front of it.
// - Characters are keyed by character id (the part of an expression id before the hyphen). Moving a
//   character in shows its expression picture at one of five stage positions; changing or replacing it
//   swaps the picture; moving it out or clearing removes it.
// - SetHighLight draws the speaker at full colour and in front, the others greyed.
// - A background change shows the picture of the TEXBackGround record of that id, or a plain dark
//   stage when the record or picture is missing (logged once per id).
// FIXME: transitions, filters, close-ups, CGs and motions apply their end state at once or do nothing
// yet.
class UIChatExpression : public UIBase {
public:
    engine::Ref<engine::SceneObject> characterRoot; // the characters' layer
    engine::Ref<engine::SceneObject> closeUpRoot;
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Image> overMask;

    void ReadFields(const engine::TemplateFields& fields) override;

    // Characters.
    void ClearAllFaceExpressions(bool clearWithFade = false);
    void HideAllFaceExpressions(bool hide);
    bool CharactersHidden() const;
    void ChangeExpressionImage(const std::string& updateExpID);
    void CharaExpReplace(const std::string& updateExpID, int posid, int flip, int time);
    void CharaExpMoveIn(const std::string& charaExpid, float angle, int posid, int flip, int time);
    void CharaExpMoveOut(const std::string& charaExpid, float angle, float distance, int time);
    void CharaExpFlip(const std::string& charaExpid, const std::string& axis, int flip);
    void CharaExpMove(const std::string& charaExpid, int posid, const std::string& animFunc, const std::string& parmas,
                      int time);
    void CharaExpScale(const std::string& charaExpid, int posid, float value, int time);
    void CharaExpRotate(const std::string& charaExpid, int posid, float x, float y, float z, int time);
    void RegisterCharacterCloseUp(const std::string& charaID, float posX, float posy);
    // The speaker at full colour and in front; -1 greys nobody.
    void SetHighLight(int talker);
    int CharacterCount() const { return static_cast<int>(m_characters.size()); }

    // Backgrounds.
    void ChatBGFade(engine::Color rgba, int time, int delay);
    void ChatBGChangeFade(engine::Color rgba, int changeid, int time);
    void ChatBGChangeFadeLoop(engine::Color rgba, int changeid, int time);
    void ChatBGChangeCrossFade(int changeid, int time);
    void ChatBGScroll(const std::string& inout, float angle, int time);
    void ChatBGChangeScroll(const std::string& inout, float angle, int changeid, int time);
    void ChatBGChangeScrollLoop(float angle, int changeid, int time);
    void ChatBGChangeCrossScroll(float value, float angle, int changeid, int time);
    void ChatBGChange(int changeid);
    void ChatBGHide(bool hide);
    void ChatBGChangeHole(int changeID, int time);
    void ChatBGEventListener(int eventID);
    // Milliseconds the background event `eventID` lasts.
    int ChatBGEventTime(int eventID);
    void SetCG(const std::string& cgname);
    int currentBackground() const { return m_background; }

    // Filters and the stage's over-mask.
    void SetFilter(int layerID, const std::string& code, const std::string& paramContent);
    void ResetFilter(int layerID, float duration);
    int GetFilterTime(const std::string& code, const std::string& paramContent);
    void SetOverMask(bool show);

private:
    struct Character {
        engine::Ref<engine::SceneObject> object;
        engine::Ref<engine::Image> image;
        std::string expression;
    };
    Character* Find(const std::string& characterKey);
    Character& Place(const std::string& expressionId, int posid);
    void ShowExpression(Character& character, const std::string& expressionId);

    engine::OrderedMap<std::string, Character> m_characters;
    int m_background = -1;
};

} // namespace game
