/*
 * Runs one photo node: it checks that the character can be shown, picks a form, flies photo and
 * form to places around the camera, and later puts them back. PointerClick marks the node open,
 * stores the camera position and calls OpenForm. When that flight ends, RegisterClose hooks click
 * and Esc to ExitCharacterInform, whose own flight ends in FinishClose, where the flags are
 * cleared. ExitCharacterInformNoTween restores the photo in one step instead. The board's
 * showCharInfoForm is shared by these nodes: while it is set, they ignore hover and clicks.
 */
#include "investigation/relationship/UIRelationshipCharItem.h"

#include <charconv>

#include "engine/assets/TemplateFields.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "framework/input/InputCenter.h"
#include "frontend/settings/GameSettingManager.h"
#include "investigation/relationship/RelationshipManager.h"
#include "investigation/relationship/UIRelationship.h"
#include "investigation/relationship/UIRelationshipCharacterInform.h"
#include "story/characters/CharacterManager.h"

namespace game {

namespace {
constexpr float kMoveTime = 0.5f;
constexpr float kPhotoScale = 0.4f;
constexpr const char* kCloseEvent = "CloseCharacterInform";

// Photo and form places relative to the camera's x and y, and the point forms enter from and leave to.
struct VariantPlaces {
    engine::Vec3 photo;
    engine::Vec3 form;
};
constexpr VariantPlaces kFull{{-133.5f, 131.0f, -5.0f}, {0.0f, 9.0f, -2.0f}};
constexpr VariantPlaces kConcise{{-80.5f, 44.0f, -5.0f}, {80.0f, -76.0f, -2.0f}};
// The photo place is not used: OpenForm returns before moving the photo for this variant.
constexpr VariantPlaces kSpecial{{0.0f, 0.0f, 0.0f}, {60.0f, -81.0f, -2.0f}};
constexpr engine::Vec3 kFormGate{500.0f, -500.0f, -2.0f};

// Only x and y follow the camera; z is the offset's own value. With the camera at (200, -50,
// -400), the full form's photo goes to (66.5, 81, -5).
engine::Vec3 AtCamera(engine::Vec3 cam, engine::Vec3 offset) {
    return {cam.x + offset.x, cam.y + offset.y, offset.z};
}

bool SecoundContent() {
    return GameSettingManager::Instance().secoundContent();
}
} // namespace

void UIRelationshipCharItem::ReadFields(const engine::TemplateFields& f) {
    UIButtonChoose::ReadFields(f);
    f.Bind("collider", collider);
}

// Tests HasInstance first, so a lookup without a manager gives nullptr rather than calling
// Instance(). Callers must handle nullptr.
UIRelationship* UIRelationshipCharItem::board() const {
    if (!RelationshipManager::HasInstance()) return nullptr;
    return RelationshipManager::Instance().uiRelationship.Get();
}

void UIRelationshipCharItem::OnEnable() {
    UIButtonChoose::OnEnable();
    // The resting pose is taken on the first enable only. Both exits fly or snap back to it, so
    // taking it again while the photo is away from its place would make that place the new home.
    if (!m_started) {
        m_started = true;
        oriPos = transform().localPosition();
        oriRot = transform().eulerAngles();
        oriScale = transform().localScale();
        const std::string& text = owner().name();
        int parsed = -1;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
        // The whole name must be consumed: "401" gives 401, while "401a" stops early and gives -1.
        // An empty or overflowing name sets ec and also gives -1.
        charID = ec == std::errc() && end == text.data() + text.size() ? parsed : -1;
        if (engine::BoxCollider* box = collider.Get()) {
            // The hit box covers 80% of the rect in both directions: a 100 by 150 photo gets 80 by
            // 120, 20 deep. Without a rect, width and height are 0.
            const engine::Vec2 size = rect() ? rect()->rect().size() : engine::Vec2{};
            box->size({0.8f * size.x, 0.8f * size.y, 20.0f});
        }
    }
    if (engine::BoxCollider* box = collider.Get()) box->enabled(true);
}

void UIRelationshipCharItem::OnDisable() {
    UIButtonChoose::OnDisable();
    if (engine::BoxCollider* box = collider.Get()) box->enabled(true);
}

bool UIRelationshipCharItem::CanOpen() const {
    std::string why;
    if (charID < 0) {
        why = "its name is not a character id";
    } else if (!IsSpecial(charID)) {
        std::shared_ptr<CharacterBase> chara =
            CharacterManager::HasInstance() ? CharacterManager::Instance().characterBases.GetValue(charID) : nullptr;
        if (!chara || chara->attribute.empty())
            why = "character " + std::to_string(charID) + " has no attributes";
        else if (!chara->attribute.Contains(UIRelationshipCharacterInform::kIntroduceAttribute))
            why = "character " + std::to_string(charID) + " has no introduction (attribute 105)";
    }
    if (why.empty()) return true;
    if (!m_warned) {
        // The method is const, so the cast is needed to remember that the message was logged. The
        // flag affects logging only; the answer stays false on later calls.
        const_cast<UIRelationshipCharItem*>(this)->m_warned = true;
        engine::Log::Error("UIRelationshipCharItem '" + owner().name() + "': " + why + "; the photo does nothing");
    }
    return false;
}

void UIRelationshipCharItem::PointerEnter() {
    UIRelationship* map = board();
    if (!map || map->showCharInfoForm || map->camLevel != 2) return;
    UIButtonChoose::PointerEnter();
    // PointerExit does not clear this, so it keeps naming the last node hovered, not necessarily
    // one still under the pointer.
    map->lastHoverTarget = engine::Ref<UIButtonChoose>(this);
}

void UIRelationshipCharItem::PointerExit() {
    UIRelationship* map = board();
    if (!map || map->showCharInfoForm || map->camLevel != 2) return;
    UIButtonChoose::PointerExit();
}

UIRelationshipCharacterInform* UIRelationshipCharItem::FormOf(Variant variant) const {
    UIRelationship* map = board();
    if (!map) return nullptr;
    switch (variant) {
    case Variant::Full:
        return map->charInfoForm.Get();
    case Variant::Concise:
        return map->charInfoFormConcise.Get();
    case Variant::Special:
        return map->charInfoFormMao.Get();
    }
    return nullptr;
}

UIRelationshipCharItem::Variant UIRelationshipCharItem::PickVariant() const {
    if (IsSpecial(charID)) return Variant::Special;
    return SecoundContent() ? Variant::Full : Variant::Concise;
}

void UIRelationshipCharItem::PointerClick() {
    UIRelationship* map = board();
    // state stays true until FinishClose, so a click on a photo still flying home does nothing.
    if (state || !map || map->camLevel != 2 || map->showCharInfoForm || !CanOpen()) return;
    // Stored because FormOf needs it again when the flight ends and when the form closes; asking
    // the setting anew could then name a different form.
    m_variant = PickVariant();
    UIRelationshipCharacterInform* form = FormOf(m_variant);
    engine::Transform* cam = map->cameraTransform();
    if (!form || !cam) return;
    map->HideZoomHints();
    if (engine::Image* picture = image.Get()) {
        if (hovertexture) picture->sprite(hovertexture);
        // The picture stops taking pointer rays while its form is open; FinishClose and
        // ExitCharacterInformNoTween turn this on again.
        picture->raycastTarget(false);
    }
    state = true;
    SeForgeLayertState(false);
    map->showCharInfoForm = true;
    map->characterItem = engine::Ref<UIRelationshipCharItem>(this);
    // Opening and closing both compute places from this snapshot, so the form leaves toward the
    // gate it came from even if the camera has moved since.
    camPos = cam->localPosition();
    map->ShowCharacterHints(m_variant == Variant::Full);
    if (m_variant == Variant::Special)
        form->SetMao(charID);
    else
        form->SetValue(charID);
    engine::Tweens::Kill(transform());
    OpenForm(*map, *form);
}

void UIRelationshipCharItem::OpenForm(UIRelationship& map, UIRelationshipCharacterInform& form) {
    (void)map;
    const VariantPlaces& places = m_variant == Variant::Full      ? kFull
                                  : m_variant == Variant::Concise ? kConcise
                                                                  : kSpecial;
    engine::Transform& formTransform = form.transform();
    engine::Tweens::Kill(formTransform);
    form.owner().SetActive(true);
    // Starting from the gate makes the slide the same whether the form was at rest or its earlier
    // tween was just killed midway.
    formTransform.localPosition(AtCamera(camPos, kFormGate));
    form.owner().SetAsLastSibling();
    engine::Tween& slide = engine::Tweens::LocalMove(formTransform, AtCamera(camPos, places.form), kMoveTime);
    if (m_variant == Variant::Special) {
        // The close handlers are registered on arrival, so this opening adds no way to close the
        // form while it is still sliding in.
        slide.OnComplete([this] { RegisterClose(); });
        return;
    }
    owner().SetAsLastSibling();
    engine::Tweens::LocalRotate(transform(), {0.0f, 0.0f, 0.0f}, kMoveTime);
    engine::Tweens::Scale(transform(), kPhotoScale, kMoveTime);
    engine::Tweens::LocalMove(transform(), AtCamera(camPos, places.photo), kMoveTime).OnComplete([this] {
        // Once in place, the photo becomes a child of the form's content and moves along with it.
        // This waits for the end of the flight because the tween's target is meant for the photo's
        // former parent.
        if (UIRelationshipCharacterInform* f = FormOf(m_variant))
            if (engine::RectTransform* content = f->contentRect.Get()) owner().SetParent(&content->owner(), true);
        RegisterClose();
    });
}

void UIRelationshipCharItem::RegisterClose() {
    InputCenter& input = InputCenter::Instance();
    // The handlers hold a Ref and look the node up when they fire, so they do nothing once it no
    // longer resolves.
    engine::Ref<UIRelationshipCharItem> self(this);
    input.RegisterClickEvent(kCloseEvent, [self] {
        if (UIRelationshipCharItem* item = self.Get()) item->ExitCharacterInform();
    });
    input.RegisterEscEvent(RelationshipManager::kEscName, [self] {
        if (UIRelationshipCharItem* item = self.Get()) item->ExitCharacterInform();
    });
}

void UIRelationshipCharItem::ExitCharacterInform() {
    UIRelationship* map = board();
    UIRelationshipCharacterInform* form = FormOf(m_variant);
    if (!map || !form || !state) return;
    map->ShowLevelHints(true);
    engine::Transform& formTransform = form->transform();
    engine::Tweens::Kill(formTransform);
    engine::Tween& leave = engine::Tweens::LocalMove(formTransform, AtCamera(camPos, kFormGate), kMoveTime);
    if (m_variant == Variant::Special) {
        leave.OnComplete([this] { FinishClose(false); });
    } else {
        InputCenter::Instance().DeleteClickEvent(kCloseEvent);
        if (engine::Image* picture = image.Get(); picture && oritexture) picture->sprite(oritexture);
        // oriPos and oriScale are local values, so the photo has to leave the form's content
        // before the tweens start; under that parent the same numbers would mean another place and
        // size.
        if (engine::Transform* root = map->charactersRoot.Get()) owner().SetParent(&root->owner(), true);
        engine::Tweens::Kill(transform());
        engine::Tweens::LocalRotate(transform(), oriRot, kMoveTime);
        engine::Tweens::Scale(transform(), oriScale, kMoveTime);
        // Form and photo both take 0.5 s, and the photo's tween carries the completion, so the
        // form is hidden when the photo is home.
        engine::Tweens::LocalMove(transform(), oriPos, kMoveTime).OnComplete([this] { FinishClose(true); });
    }
    // Esc goes back to closing the whole module as soon as the way back starts, not when it ends.
    InputCenter::Instance().RegisterEscEvent(RelationshipManager::kEscName,
                                             [] { RelationshipManager::Instance().CloseModule(); });
}

void UIRelationshipCharItem::FinishClose(bool siblingFirst) {
    if (siblingFirst) owner().SetAsFirstSibling();
    if (UIRelationshipCharacterInform* form = FormOf(m_variant)) form->owner().SetActive(false);
    state = false;
    UIRelationship* map = board();
    if (!map) return;
    // Forgetting the press position keeps the press that closed the form from carrying on as a
    // drag of the board.
    map->lastDownPos.reset();
    map->showCharInfoForm = false;
    // characterItem must be read before it is cleared below, as it names the photo whose pointer
    // rays PointerClick switched off.
    if (UIRelationshipCharItem* open = map->characterItem.Get())
        if (engine::Image* picture = open->image.Get()) picture->raycastTarget(true);
    map->characterItem = {};
}

// Restores the photo without waiting for any tween, and does not ask whether a form is open.
// Without a board, FormOf gives nullptr and the form and board steps are skipped, but the photo
// still gets its pose back.
void UIRelationshipCharItem::ExitCharacterInformNoTween() {
    UIRelationship* map = board();
    if (engine::Image* picture = image.Get()) {
        if (oritexture) picture->sprite(oritexture);
        picture->raycastTarget(true);
    }
    if (UIRelationshipCharacterInform* form = FormOf(m_variant)) {
        engine::Tweens::Kill(form->transform());
        form->transform().localPosition(AtCamera(camPos, kFormGate));
    }
    // Tweens are killed before the pose is written, or a running one would overwrite it. The
    // parent is changed next, because position and scale are local to it.
    engine::Tweens::Kill(transform());
    if (map)
        if (engine::Transform* root = map->charactersRoot.Get()) owner().SetParent(&root->owner(), true);
    transform().localEulerAngles(oriRot);
    transform().localScale(oriScale);
    transform().localPosition(oriPos);
    state = false;
    if (map) {
        map->lastDownPos.reset();
        map->showCharInfoForm = false;
        map->characterItem = {};
    }
    if (InputCenter::HasInstance()) InputCenter::Instance().DeleteClickEvent(kCloseEvent);
}

} // namespace game
