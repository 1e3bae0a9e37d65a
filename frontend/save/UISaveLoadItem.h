#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/EventHandlers.h"
#include "proto/SaveRecords.pb.h"

namespace engine {
class Button;
class Image;
class Material;
class SceneObject;
class Sprite;
class Text;
class Texture;
} // namespace engine

namespace game {

class ForgedLayer;
class ReactionImageGroup;
class UISaveLoad;

// One slot card of the save/load panel: thumbnail, label (t_Num), save time, in-game date, play time
// and mode icon, or the empty look.
// - Init shows a record (filled look, then the fade-in of IE_RefeshSelf(false)) or, without one, the
//   empty look. A slot the list names whose record is missing or does not read shows the empty look
//   with kDamagedText: no thumbnail, no mode icon.
// - The thumbnail draws through the item's own copy of the template's dissolve material; its
//   "_Dissloveamount" runs 0 (dissolved) to 1 (shown).
// - Pointer input counts only while canUse is set, for pointer 0 (a click also needs the left button).
//   In save and delete mode the automatic save (slot "0") ignores hover and clicks.
// - A click in save mode saves (asking the overwrite question first on a filled or damaged slot); in
//   load mode it loads the record, shows 存档无法读取 for a damaged slot, and ignores an empty one.
// - A failed save keeps what the slot showed and says 存档失败.
class UISaveLoadItem : public engine::Behaviour,
                       public engine::IPointerClickHandler,
                       public engine::IPointerEnterHandler,
                       public engine::IPointerExitHandler {
public:
    static constexpr const char* kDamagedText = "存档损坏";
    static constexpr const char* kOverwriteText =
        "<color=#FFEC83>是否覆盖当前存档？</color>\n\n<size=35>\n<i>被覆盖的存档将<color=#F83737>无法恢复</color>！\n</"
        "i></size>";
    static constexpr const char* kUnreadableText = "存档无法读取";
    static constexpr const char* kSaveFailedText = "存档失败";
    static constexpr float kFadeIn = 0.5f;
    static constexpr float kFadeOut = 0.1f;

    engine::Ref<engine::Image> i_Texture;
    engine::Ref<engine::Text> t_Time;
    engine::Ref<engine::Text> t_Stage;
    engine::Ref<engine::Text> t_GameTime;
    engine::Ref<engine::Text> t_Num;
    engine::Ref<engine::Text> t_Empty; // the empty look's text; kDamagedText for a damaged slot
    engine::Ref<engine::Button> btn_close;
    std::string currentTitle;
    std::shared_ptr<const save::GameSaveData> currentData;
    bool damaged = false;
    bool state = false;
    std::shared_ptr<engine::Material> oriMat;
    std::shared_ptr<engine::Material> currentMat;
    engine::Ref<ReactionImageGroup> imageGroup;
    engine::Ref<ForgedLayer> forgedLayer;
    bool canUse = false;
    engine::Ref<engine::SceneObject> info;
    engine::Ref<engine::SceneObject> empty;
    engine::Ref<engine::Image> mode;
    std::vector<std::shared_ptr<engine::Sprite>> modeSpites; // [0] second content on, [1] off
    engine::Ref<UISaveLoad> panel;                           // set by the panel that lists this item

    void Init(const std::string& num, std::shared_ptr<const save::GameSaveData> data);
    // The look of a slot the list names whose record cannot be read.
    void InitDamaged(const std::string& num);
    void Clear();
    void PointerClick();
    void PointerEnter();
    void PointerExit();
    engine::Routine IE_RefeshSelf(bool isSave);

    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void OnPointerEnter(engine::PointerEventData& eventData) override;

    // The in-game date of a record: "M月  D日", or 通关模式 on the last day's stages 3 and 4.
    static std::string StageText(const save::GameSaveData& data);
    // The slot's label: 自动存档 for slot 0, NO.n for every other.
    static std::string Label(int slot);

    void ReadFields(const engine::TemplateFields& f) override;
    void OnTemplateReady() override;

private:
    bool HoverAllowed() const;
    void EnsureMaterial();
    void ShowRecord(const save::GameSaveData& data);
    void ShowThumbnail(const save::GameSaveData& data);
    void SetTextsAlpha(float alpha);
    void FadeIn(float duration);
    void Load();
    void Ask(const char* text, bool withNo, std::function<void()> yes);

    std::string m_emptyText;
    const save::GameSaveData* m_thumbnailOf = nullptr; // the record m_thumbnail was decoded from
    std::shared_ptr<const save::GameSaveData> m_thumbnailRecord;
    std::shared_ptr<engine::Texture> m_thumbnail;
};

} // namespace game
