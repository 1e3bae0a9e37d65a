#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/OrderedMap.h"
#include "engine/routine/Routine.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"
#include "stage/presenter/ExpressionId.h"

namespace engine {
class Image;
class RectTransform;
class SceneObject;
class Sprite;
class TemplateFields;
class Transform;
} // namespace engine

namespace game {

class BlackHoleFilter;
class ChatBackGroundModule;
class UIChatExpressionEffectsFollow;
struct FilterArgs;

// One character as a save keeps it.
struct CharacterExpressionData {
    std::string expID; // the picture's name, or the animated instance's (an expression id)
    engine::Vec2 anchoredPosition;
    float anchoredPositionZ = 0.0f;
    engine::Vec3 localScale{1, 1, 1};
    engine::Vec3 localRotate; // world Euler angles, degrees
    bool highlight = false;   // drawn in opaque white (the speaker)
    bool active = false;
};

// The stage behind the chat box, on a world-space canvas that the background camera films: the
// characters of the scene with their expressions, two background slots with their transitions, the
// full-screen effect images and the CG picture.
//
// Characters
// - One character image per character key (the part of an expression id before the hyphen), made from
//   the item "CharaExpressionItem" under expressionsRoot on first use and kept for the life of the stage.
//   Every operation that registers a character completes its colour tweens and shows it again.
// - An expression shows as a picture, or as an animated template when there is no picture of that name.
//   A picture replaces a running animation.
// - Movement tweens target the image's transform, colour tweens its image; hiding a character kills
//   its movement tweens, so an endless quake does not follow it into the next scene.
// - Bind points are the children of bindPoints named by number; a missing one is logged and the
//   operation uses the stage centre.
// - Bad ids and parameters are logged and change nothing.
//
// Backgrounds
// - Slot 2 (backGround2Root) holds the incoming background, slot 1 (backGround1Root) the current one;
//   slot 2 draws from order 35, slot 1 from 50 (55 after a cross-fade), so the current covers the next.
// - A background id without record or template is logged once and the current background stays.
// - A change during a cross-fade wins: the fading background is dropped and the faded one is never
//   touched again once destroyed.
class UIChatExpression : public UIBase {
public:
    // Characters.
    engine::Ref<engine::SceneObject> expressionsRoot;
    engine::Ref<engine::SceneObject> bindPoints;
    engine::OrderedMap<std::string, engine::Ref<engine::Image>> characterExpressions;
    bool ExpressionState = false;
    // Backgrounds and effects.
    engine::Ref<engine::SceneObject> backGround1Root;
    engine::Ref<engine::SceneObject> backGround2Root;
    engine::Ref<ChatBackGroundModule> bg1Module;
    engine::Ref<ChatBackGroundModule> bg2Module;
    engine::Ref<engine::SceneObject> effectsRoot;
    engine::OrderedMap<std::string, engine::Ref<engine::Image>> effectImages;
    engine::Ref<engine::SceneObject> outlineEffect;
    engine::Ref<engine::SceneObject> bgMask613;
    engine::Ref<engine::SceneObject> bgMask614;
    engine::Ref<engine::SceneObject> closeUpRoot;
    engine::Ref<engine::Image> cgImage;
    engine::Ref<UIChatExpressionEffectsFollow> followConfig;
    engine::Ref<engine::Image> overMask;
    // The wormhole transition between two backgrounds (ChatBGChangeHole).
    engine::Ref<BlackHoleFilter> holeChangeBG;
    bool BGState = false;
    int eventid = -1;
    int eventid2 = -1;

    void ReadFields(const engine::TemplateFields& fields) override;
    void Init() override;
    void CloseUIBase() override;
    void OpenUIBase() override;

    // Characters.
    void CharaExpMoveIn(const std::string& charaID, float angle, int posid, int flip, int time);
    void CharaExpMoveOut(const std::string& charaID, float angle, float distance, int time);
    void CharaExpReplace(const std::string& updateExpID, int posid, int flip, int time);
    void ChangeExpressionImage(const std::string& updateExpID);
    void CharaExpMove(const std::string& charaID, int posid, const std::string& animfunc, const std::string& parmas,
                      int time);
    void CharaExpFlip(const std::string& charaID, const std::string& axis, int flip);
    void CharaExpScale(const std::string& charaID, int posid, float value, int time);
    void CharaExpRotate(const std::string& charaID, int posid, float x, float y, float z, int time);
    void ClearAllFaceExpressions(bool clearWithFade = true);
    void ClearChatExpression(bool clearWithFade);
    void HideAllFaceExpressions(bool state);
    bool CharactersHidden() const { return ExpressionState; }
    // The speaker at full colour and drawn last, everyone else grey; an id without an image changes nothing.
    void SetHighLight(int charaid);
    // A close-up of "character-expression" flashes over the stage: shown at once, held 1 s, dissolved
    // over about 1 s, back in its pool. The positions are not used. A character without an expression
    // table, an id that is not two numbers or a missing template shows nothing.
    void RegisterCharacterCloseUp(const std::string& charaID, float posX, float posY);
    // The close-ups alive now.
    int CloseUpCount() const;
    int CharacterCount() const { return static_cast<int>(characterExpressions.size()); }
    // The character image of a key, or nullptr.
    engine::Image* CharacterImage(const std::string& key) const;
    // What a character shows: its expression id, or "hidden" when it is not on stage.
    std::string ShownExpression(const std::string& key) const;
    // The key of the character drawn last among those shown in full colour, or "" when none is.
    std::string Speaker() const;
    // The world position of bind point child number `index`; none when there is no such child.
    std::optional<engine::Vec3> BindPointWorldPosition(int index) const;

    // Backgrounds.
    void ChatBGChange(int changeid);
    void ChatBGFade(engine::Color color, int tweentime, int delayTime);
    void ChatBGChangeFade(engine::Color color, int changeID, int tweentime);
    void ChatBGChangeFadeLoop(engine::Color color, int changeID, int tweentime);
    void ChatBGChangeCrossFade(int changeID, int time);
    void ChatBGScroll(const std::string& inout, float angle, int time);
    void ChatBGChangeScroll(const std::string& inout, float angle, int changeID, int time);
    void ChatBGChangeScrollLoop(float angle, int changeID, int time);
    void ChatBGChangeCrossScroll(float value, float angle, int changeID, int time);
    void ChatBGChangeHole(int changid, int eventid);
    void ChatBGEventListener(int eventID);
    int ChatBGEventTime(int eventID);
    void ChatBGHide(bool hide);
    void SetCG(const std::string& cgname);
    void SetCGAlpha(float alpha, float tweentime);
    engine::Image* GetEffectImage(const std::string& name);
    void ResetEffectImage();
    void ShowOutline(bool show);
    // The id of the current background, or -1 before the first change.
    int currentBackground() const;
    // The id of the background in slot 2, or -1 when it is empty.
    int incomingBackground() const;

    // The stage in a save. Backgrounds by slot (1 current, 2 incoming) as "id|angle|value"; characters in
    // the order they were first shown, hidden ones included. Restoring logs and skips what does not
    // read back (a bad background text, an expression that is not a plain "character-expression").
    engine::OrderedMap<int, std::string> GetBackgrounds() const;
    std::vector<CharacterExpressionData> GetCharacterExpression() const;
    void SetFilter(const engine::OrderedMap<std::string, std::string>& filtersData);
    void SetBackGrounds(const engine::OrderedMap<int, std::string>& bgData);
    void SetCharacterExpression(const std::vector<CharacterExpressionData>& data);
    // Screen filters on three layers: 1 the first child of the hover screen (over the chat box and the
    // dialogs), 2 filter2Canvas (over the backgrounds and characters), 3 filter3Canvas (over the whole
    // stage). A filter is the child of its name under the layer's parent.
    // - filtersState: the parameter text last applied, by "layer|name" (what a save keeps). The same
    //   text again does nothing. Filters that hide themselves ("Blink", "Shield", "Duang", "RGBOffset"
    //   closing, "Movie" 0) are forgotten at once: never in the state, never blocked from repeating.
    // - filterNDic: the filters registered on a layer since its last reset.
    // - A parameter text that does not read for its filter is logged once, applies nothing and waits 0.
    // - ResetFilter(layer, seconds) forgets the layer's state entries and fades out or hides its
    //   registered filters; "Illusion", "Blood" and unknown names stay as they are.
    engine::OrderedMap<std::string, std::string> filtersState;
    engine::OrderedMap<std::string, engine::Ref<engine::SceneObject>> filter1Dic;
    engine::OrderedMap<std::string, engine::Ref<engine::SceneObject>> filter2Dic;
    engine::OrderedMap<std::string, engine::Ref<engine::SceneObject>> filter3Dic;
    engine::Ref<engine::SceneObject> filter2Canvas;
    engine::Ref<engine::SceneObject> filter3Canvas;
    engine::Ref<engine::Image> blurEffect;
    engine::RoutineHandle ie_CLoseFilter;

    void SetFilter(int layerID, const std::string& code, const std::string& paramContent);
    void ResetFilter(int layerID, float duration);
    // The stage reset at the end of a chat: every layer reset at once, and the overlays "Illusion" and
    // "Blood", which a reset leaves and which never hide themselves, hidden as well.
    void ResetAllFilters();
    // The wait a FilterChange instruction returns, in ms (0 for a text that does not read).
    int GetFilterTime(const std::string& code, const std::string& paramContent);
    // The background blur of observation: shown and tweened to `value` over 0.5 s; 0 tweens it away
    // and hides it.
    void SetBGBlur(float value);
    // The filter object of a name on a layer (registered or not), or nullptr.
    engine::SceneObject* FilterObject(int layerID, const std::string& name) const;
    void SetOverMask(bool show);

private:
    // Characters.
    engine::Image* RegisterImageItem(const std::string& charaID);
    engine::Image* AddOneExpression(const std::string& key);
    engine::Image* FindCharacter(const std::string& key) const;
    std::shared_ptr<engine::Sprite> SetSprite(engine::Image& image, const ExpressionId& id);
    void SetSprite(engine::Image& image, const std::shared_ptr<engine::Sprite>& picture);
    std::shared_ptr<engine::Sprite> LoadExpressionSrpite(const ExpressionId& id);
    engine::Image* SetUpAnimatedExpression(engine::Image& image, const ExpressionId& id);
    engine::Vec3 GetPointPosition(int n, const engine::Sprite* picture) const;
    engine::Vec3 GetPointRotation(int n) const;
    engine::RectTransform* BindPoint(int n) const;
    void RemoveExpression(engine::Image& image);
    // Close-ups.
    engine::SceneObject* AddOneCloseUp(const std::string& charaID);
    engine::Routine IE_CallCloseUp(std::string charaID);
    // Filters.
    engine::SceneObject* FilterParent(int layerID) const;
    engine::OrderedMap<std::string, engine::Ref<engine::SceneObject>>* FilterDic(int layerID);
    engine::SceneObject* GetFilter(int layerID, const std::string& effect);
    // Applies a filter whose text has been read; true when the filter forgets itself.
    static engine::Routine IE_CloseFilter(engine::Ref<engine::SceneObject> go, float time);
    bool ApplyFilter(int layerID, const std::string& name, engine::SceneObject& filter, const FilterArgs& args);
    // Backgrounds.
    bool LoadBG(int id, bool init);
    void MakeCurrent(int layer);
    void FinishCrossFade();
    void ReportMissingBackground(int id, const std::string& why);
    void ShowMasks(int id);

    // Expression ids the characters show, by key (for play checks and saves).
    engine::OrderedMap<std::string, std::string> m_shown;
    std::string m_speaker;
    // Background ids already reported as missing: each is logged once.
    std::vector<int> m_missingBackgrounds;
    // The background fading out during a cross-fade, and the count that tells a stale swap from the live one.
    engine::Ref<ChatBackGroundModule> m_fadingOut;
    int m_crossFadeSerial = 0;
};

} // namespace game
