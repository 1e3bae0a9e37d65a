/*
 * Shows one save slot as a card and turns clicks on it into a save, an overwrite question or a
 * load. Init and InitDamaged choose the look; for a record they start the coroutine IE_RefeshSelf,
 * which fades picture and texts in or, when told to save, fades them out, writes the slot and
 * reads it back. The panel's isSave decides what a click means, and the panel also says whether
 * saving is allowed and starts the game. Running routines are stopped before Init or a click
 * starts another, so two refreshes do not drive the same material and texts.
 */
#include "frontend/save/UISaveLoadItem.h"

#include "engine/assets/EngineComponents.h"
#include "engine/assets/TemplateFields.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UITweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "framework/ui/ForgedLayer.h"
#include "framework/ui/ReactionImageGroup.h"
#include "framework/util/Extensions.h"
#include "frontend/save/ButtonsManagerSaveLoad.h"
#include "frontend/save/SaveManager.h"
#include "frontend/save/UISaveLoad.h"
#include "frontend/settings/GameSettingManager.h"

namespace game {
namespace {

// Has to match the property name in the dissolve material; the fades and Clear reach the amount
// through this spelling.
constexpr const char* kDissolve = "_Dissloveamount";
// Black with alpha 0: texts start from here, so raising alpha alone brings them in as black.
constexpr engine::Color kClear{0, 0, 0, 0};

void SetActive(const engine::Ref<engine::SceneObject>& ref, bool active) {
    if (engine::SceneObject* object = ref.Get()) object->SetActive(active);
}

bool PrimaryPointer(const engine::PointerEventData& e) {
    return e.pointerId == 0;
}

} // namespace

std::string UISaveLoadItem::Label(int slot) {
    return slot == 0 ? "自动存档" : "NO." + std::to_string(slot);
}

// Day and stage must both match. On kAllClearDay stage 2 still gives the date, month "10" and day
// "20" becoming "10月  20日", while stage 3 gives 通关模式. The day is tested for equality, so a later
// day shows its date again.
std::string UISaveLoadItem::StageText(const save::GameSaveData& data) {
    const save::CalendarSaveRecord& calendar = data.calendarsavedata();
    const int stage = calendar.currentstagenum();
    if (calendar.currentday() == SaveManager::kAllClearDay && (stage == 3 || stage == 4)) return "通关模式";
    return calendar.mounth() + "月  " + calendar.day() + "日";
}

// Keeps the template's wording, because InitDamaged writes over it and Init has to put it back
// when the card shows another slot.
void UISaveLoadItem::OnTemplateReady() {
    if (engine::Text* text = t_Empty.Get()) m_emptyText = text->text();
}

// Does its work once; later calls return at the first line. The clone lets this card dissolve
// without moving the amount on others that share the template's material. If the template gave no
// oriMat, the image's present material is the source and must be read before the clone replaces
// it; with neither, a new UI/Dissolve material is made.
void UISaveLoadItem::EnsureMaterial() {
    if (currentMat) return;
    engine::Image* image = i_Texture.Get();
    if (!oriMat && image) oriMat = image->material();
    currentMat = oriMat ? oriMat->Clone() : engine::Material::Create("UI/Dissolve");
    if (image && currentMat) image->material(currentMat);
}

// Points the card at slot num and drops the damaged flag and wording left by the slot shown
// before. A null record gives the empty look at once, without a routine; a record fills the texts
// first and then fades in. state stays false until that fade has ended.
void UISaveLoadItem::Init(const std::string& num, std::shared_ptr<const save::GameSaveData> data) {
    currentTitle = num;
    currentData = std::move(data);
    damaged = false;
    state = false;
    EnsureMaterial();
    if (engine::Text* text = t_Empty.Get()) text->text(m_emptyText);
    if (!currentData) {
        Clear();
        SetActive(info, false);
        SetActive(empty, true);
        if (engine::Image* icon = mode.Get()) icon->owner().SetActive(false);
        return;
    }
    ShowRecord(*currentData);
    engine::Routines::StopAll(owner());
    engine::Routines::Start(owner(), IE_RefeshSelf(false));
}

// Init clears damaged and restores the empty text, so both are set after it; the other way round
// the slot would look empty.
void UISaveLoadItem::InitDamaged(const std::string& num) {
    Init(num, nullptr);
    damaged = true;
    if (engine::Text* text = t_Empty.Get()) text->text(kDamagedText);
}

void UISaveLoadItem::ShowRecord(const save::GameSaveData& data) {
    SetActive(info, true);
    SetActive(empty, false);
    if (engine::Text* text = t_Time.Get()) text->text(data.time());
    if (engine::Text* text = t_Stage.Get()) text->text(StageText(data));
    if (engine::Text* text = t_GameTime.Get()) text->text(GameExtension::TranslateToDateTime(data.gametime()));
    if (engine::Image* icon = mode.Get()) {
        // Index 0 is the second-content sprite and 1 the other, in the order ReadFields fills
        // them.
        const size_t pick = data.issecondparton() ? 0 : 1;
        if (pick < modeSpites.size()) icon->sprite(modeSpites[pick]);
        icon->owner().SetActive(true);
    }
}

// Expects *currentData as its argument, since currentData is what it stores as the owner of the
// decoded record.
void UISaveLoadItem::ShowThumbnail(const save::GameSaveData& data) {
    engine::Image* image = i_Texture.Get();
    if (!image) return;
    // One picture per record: the cache hands out the same record until the slot is saved again.
    if (m_thumbnailOf != &data) {
        // Records are told apart by address, so m_thumbnailRecord keeps this one alive: once
        // freed, its address could go to a new record, which would then show the old picture. A
        // decode that gave no texture is remembered too and is not repeated for the same record.
        m_thumbnail = engine::Texture::Decode(data.texture(), "thumbnail of slot " + currentTitle);
        m_thumbnailOf = &data;
        m_thumbnailRecord = currentData;
    }
    image->sprite(m_thumbnail ? GameExtension::GetSprite(m_thumbnail) : nullptr);
}

void UISaveLoadItem::Clear() {
    EnsureMaterial();
    // Tweens end before values are written, or a running fade would carry on over the reset below.
    for (const engine::Ref<engine::Text>* text : {&t_Stage, &t_Time})
        if (engine::Text* t = text->Get()) engine::Tweens::Kill(*t, true);
    if (engine::Image* image = i_Texture.Get()) engine::Tweens::Kill(*image, true);
    if (engine::Button* cross = btn_close.Get()) cross->owner().SetActive(false);
    for (const engine::Ref<engine::Text>* text : {&t_Stage, &t_Time, &t_GameTime})
        if (engine::Text* t = text->Get()) t->text("");
    if (engine::Image* image = i_Texture.Get()) {
        image->sprite(nullptr);
        // Stays black until IE_RefeshSelf turns the picture white.
        image->color(engine::Color::Black());
    }
    if (currentMat) currentMat->SetFloat(kDissolve, 0.0f);
    state = false;
}

void UISaveLoadItem::SetTextsAlpha(float alpha) {
    for (const engine::Ref<engine::Text>* text : {&t_Time, &t_Stage, &t_GameTime})
        if (engine::Text* t = text->Get()) t->color(t->color().WithAlpha(alpha));
}

// Only starts the tweens and returns; the caller waits the same duration before it sets state.
void UISaveLoadItem::FadeIn(float duration) {
    if (engine::Image* image = i_Texture.Get()) engine::Tweens::MaterialFloat(*image, kDissolve, 1.0f, duration);
    for (const engine::Ref<engine::Text>* text : {&t_Time, &t_Stage, &t_GameTime})
        if (engine::Text* t = text->Get()) engine::Tweens::Fade(*t, 1.0f, duration);
}

// With isSave false it starts from dissolved, waits a frame and fades in over 0.5 s. With isSave
// true it fades out for 0.1 s, saves, reads the slot back and fades in, about 0.6 s plus three
// frames in all.
engine::Routine UISaveLoadItem::IE_RefeshSelf(bool isSave) {
    if (engine::Image* image = i_Texture.Get()) image->color(engine::Color::White());
    if (!isSave) {
        if (currentMat) currentMat->SetFloat(kDissolve, 0.0f);
        for (const engine::Ref<engine::Text>* text : {&t_Time, &t_Stage, &t_GameTime})
            if (engine::Text* t = text->Get()) t->color(kClear);
        if (currentData) ShowThumbnail(*currentData);
        co_await engine::WaitFrames(1);
        FadeIn(kFadeIn);
        co_await engine::WaitSeconds(kFadeIn);
        state = true;
        co_return;
    }
    if (engine::Image* image = i_Texture.Get()) engine::Tweens::MaterialFloat(*image, kDissolve, 0.0f, kFadeOut);
    for (const engine::Ref<engine::Text>* text : {&t_Time, &t_GameTime, &t_Stage})
        if (engine::Text* t = text->Get()) engine::Tweens::Fade(*t, 0.0f, kFadeOut);
    co_await engine::WaitSeconds(kFadeOut);
    // Taken before the save so that a failure can restore the old record, or the damaged look,
    // through the Init methods.
    const std::shared_ptr<const save::GameSaveData> before = currentData;
    const bool wasDamaged = damaged;
    UISaveLoad* screen = panel.Get();
    // The order matters: without a panel, or when CanSave refuses, Save is not called and the
    // failure branch runs.
    const bool saved = screen && screen->CanSave() && SaveManager::Instance().Save(currentTitle, true);
    co_await engine::WaitFrames(1);
    if (!saved) {
        // The slot shows what it showed before, and the player is told.
        if (wasDamaged)
            InitDamaged(currentTitle);
        else
            Init(currentTitle, before);
        Ask(kSaveFailedText, false, nullptr);
        co_return;
    }
    // The card shows what was read back, not what was meant to be written, and the new record
    // makes ShowThumbnail decode again.
    currentData = screen ? screen->RefeshItemData(currentTitle) : nullptr;
    damaged = false;
    co_await engine::WaitFrames(1);
    if (currentData) {
        ShowThumbnail(*currentData);
        ShowRecord(*currentData);
    } else {
        Clear();
    }
    co_await engine::WaitFrames(1);
    FadeIn(kFadeIn);
    co_await engine::WaitSeconds(kFadeIn);
    state = true;
}

// Slot "0" reacts to hover in load mode only, the one mode in which a click on it does something.
bool UISaveLoadItem::HoverAllowed() const {
    const UISaveLoad* screen = panel.Get();
    return canUse && ((screen && screen->isSave == SaveLoadType::load) || currentTitle != "0");
}

void UISaveLoadItem::OnPointerEnter(engine::PointerEventData& e) {
    if (PrimaryPointer(e) && HoverAllowed()) PointerEnter();
}

void UISaveLoadItem::OnPointerExit(engine::PointerEventData& e) {
    if (PrimaryPointer(e) && HoverAllowed()) PointerExit();
}

void UISaveLoadItem::OnPointerClick(engine::PointerEventData& e) {
    if (PrimaryPointer(e) && e.button == engine::PointerButton::Left && canUse) PointerClick();
}

// Keeps the present alpha, so hovering during a fade changes the colour without making the text
// jump to full strength.
void UISaveLoadItem::PointerEnter() {
    if (ForgedLayer* layer = forgedLayer.Get()) layer->Up();
    if (ReactionImageGroup* group = imageGroup.Get()) group->SetImagesHighLight();
    for (const engine::Ref<engine::Text>* text : {&t_Stage, &t_Time, &t_GameTime})
        if (engine::Text* t = text->Get()) t->color(engine::Color::White().WithAlpha(t->color().a));
}

void UISaveLoadItem::PointerExit() {
    if (ForgedLayer* layer = forgedLayer.Get()) layer->Down();
    if (ReactionImageGroup* group = imageGroup.Get()) group->SetImagesNor();
    for (const engine::Ref<engine::Text>* text : {&t_Stage, &t_Time, &t_GameTime})
        if (engine::Text* t = text->Get()) t->color(engine::Color::Black().WithAlpha(t->color().a));
}

// Does not look at canUse; OnPointerClick does that, and a direct caller skips the check. In
// delete and chapter mode a click on a slot other than "0" only highlights it.
void UISaveLoadItem::PointerClick() {
    UISaveLoad* screen = panel.Get();
    if (!screen) return;
    const SaveLoadType current = screen->isSave;
    if (current != SaveLoadType::load && currentTitle == "0") return; // the automatic save only loads
    if (ReactionImageGroup* group = imageGroup.Get()) group->SetImagesHighLight();
    if (current == SaveLoadType::save) {
        if (!currentData && !damaged) {
            engine::Routines::StopAll(owner());
            engine::Routines::Start(owner(), IE_RefeshSelf(true));
            return;
        }
        // The answer comes later, so the callback holds a Ref and does nothing if the card is gone
        // by then.
        Ask(kOverwriteText, true, [ref = engine::Ref<UISaveLoadItem>(this)] {
            UISaveLoadItem* self = ref.Get();
            if (!self) return;
            self->PointerExit();
            engine::Routines::StopAll(self->owner());
            engine::Routines::Start(self->owner(), self->IE_RefeshSelf(true));
        });
        return;
    }
    if (current == SaveLoadType::load) Load();
}

void UISaveLoadItem::Load() {
    if (damaged) {
        engine::Log::Warning("UISaveLoadItem: slot " + currentTitle + " cannot be read; nothing is loaded");
        Ask(kUnreadableText, false, nullptr);
        return;
    }
    if (!currentData) return; // an empty slot loads nothing
    UISaveLoad* screen = panel.Get();
    if (screen) screen->StartGameWith(currentTitle);
}

// With withNo false the dialog has a single yes button and no handler for no. With it true, no
// only takes the highlight off again.
void UISaveLoadItem::Ask(const char* text, bool withNo, std::function<void()> yes) {
    UIGameSettingDialog* dialog =
        GameSettingManager::HasInstance() ? GameSettingManager::Instance().uiSettingDialog.Get() : nullptr;
    if (!dialog) {
        // Without the dialog nothing is overwritten: the question cannot be asked.
        engine::Log::Warning(std::string("UISaveLoadItem: no dialog to say '") + text + "'; nothing done");
        return;
    }
    using Type = UIGameSettingDialog::SettingDialogType;
    std::function<void()> no;
    if (withNo)
        no = [ref = engine::Ref<UISaveLoadItem>(this)] {
            if (UISaveLoadItem* self = ref.Get()) self->PointerExit();
        };
    dialog->Set(text, withNo ? Type::Null : Type::SingleYes, std::move(yes), std::move(no), true);
}

void UISaveLoadItem::ReadFields(const engine::TemplateFields& f) {
    Behaviour::ReadFields(f);
    f.Bind("i_Texture", i_Texture);
    f.Bind("t_Time", t_Time);
    f.Bind("t_Stage", t_Stage);
    f.Bind("t_GameTime", t_GameTime);
    f.Bind("t_Num", t_Num);
    f.Bind("t_Empty", t_Empty);
    f.Bind("btn_close", btn_close);
    f.Bind("imageGroup", imageGroup);
    f.Bind("forgedLayer", forgedLayer);
    f.Bind("info", info);
    f.Bind("empty", empty);
    f.Bind("mode", mode);
    modeSpites = {f.Sprite("modeSpriteOn"), f.Sprite("modeSpriteOff")};
    // May stay null; EnsureMaterial then falls back to the image's own material.
    oriMat = engine::ReadMaterial(f, "oriMat", nullptr);
}

} // namespace game
