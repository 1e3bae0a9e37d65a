/*
 * Puts characters on the stage and moves, swaps, tints and removes them. An operation finds the
 * character's image by key in characterExpressions, takes a still picture or else an animated
 * template for the expression, places it at a numbered bind point and leaves the rest to tweens.
 * Leaving characters are only deactivated, so a later entrance reuses the same item, while m_shown
 * remembers which expression each one has. Template fields are bound by ReadFields and the maps
 * are reset by Init before characters are added. Callbacks that run later hold references they
 * check again, because the image may be gone by then.
 */
#include "stage/presenter/UIChatExpression.h"

#include "engine/assets/Paths.h"
#include "engine/assets/TemplateFields.h"
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UITweens.h"
#include "engine/ui/Image.h"
#include "framework/data/CustomDataManager.h"
#include "framework/data/DataManager.h"
#include "framework/data/ResourceManager.h"
#include "framework/util/Extensions.h"
#include "proto/DataRecords.pb.h"
#include "stage/presenter/UIChatExpressionEffectsFollow.h"
#include "stage/scenes/BlackHoleFilter.h"

namespace game {
namespace {

constexpr const char* kExpressionFolder = "CharExpressions/Expressions/";
constexpr const char* kFallbackPicture = "201-2";
constexpr float kFadeInTime = 0.5f;
// A picture stands this far above its bind point, plus half of what it is taller than the screen.
constexpr float kPictureLift = 144.0f;
// Screen height that pictures are measured against when they are placed.
constexpr float kReferenceHeight = 1080.0f;
constexpr float kJumpPower = 20.0f;
constexpr int kShakeVibrato = 30;
constexpr float kShakeRandomness = 90.0f;
// White with zero alpha: a fade from it changes only the opacity and does not tint the picture on
// the way.
const engine::Color kClearWhite{1, 1, 1, 0};
const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

void LogBadId(const char* operation, const std::string& id) {
    engine::Log::Warning(std::string("UIChatExpression: ") + operation + " needs a character-expression id, got '" +
                         id + "'; nothing changes");
}

// The name of an expression's picture (and of its animated template). Without a Characters record or
// expression table entry the lookup fails: logged as "Miss Texture : ", and none is returned.
std::optional<std::string> ExpressionName(const ExpressionId& id) {
    // Ends in one of three ways: a record without a table name uses the id itself, such as "2-3";
    // a record with a table uses the entry's picture name; anything else collects a reason in why
    // and falls through to the warning.
    std::shared_ptr<data::Characters> character = DataManager<data::Characters>::GetData(id.character);
    std::string why;
    if (!character) {
        why = ": no character record";
    } else if (character->expressiondataname().empty()) {
        return id.ToString();
    } else if (std::shared_ptr<data::CharactersExpression> record =
                   CustomDataManager<data::CharactersExpression>::GetData(character->expressiondataname(),
                                                                          id.expression)) {
        // The name comes from table data and is appended to a folder path, so only a plain file
        // name is accepted.
        if (engine::Paths::SafeName(record->spritename())) return record->spritename();
        why = ": picture name '" + record->spritename() + "' is not a plain name";
    } else {
        why =
            ": no expression " + std::to_string(id.expression) + " in table '" + character->expressiondataname() + "'";
    }
    engine::Log::Warning("Miss Texture : " + std::to_string(id.character) + "__" + std::to_string(id.expression) + why);
    return std::nullopt;
}

} // namespace

// The quoted names must match the fields in the template. The methods below test these references
// before use, so a field without an object switches off its feature rather than stopping the
// stage.
void UIChatExpression::ReadFields(const engine::TemplateFields& f) {
    UIBase::ReadFields(f);
    f.Bind("expressionsRoot", expressionsRoot);
    f.Bind("bindPoints", bindPoints);
    f.Bind("backGround1Root", backGround1Root);
    f.Bind("backGround2Root", backGround2Root);
    f.Bind("effectsRoot", effectsRoot);
    f.Bind("outlineEffect", outlineEffect);
    f.Bind("bgMask613", bgMask613);
    f.Bind("bgMask614", bgMask614);
    f.Bind("closeUpRoot", closeUpRoot);
    f.Bind("cgImage", cgImage);
    f.Bind("followConfig", followConfig);
    f.Bind("overMask", overMask);
    f.Bind("filter2Canvas", filter2Canvas);
    f.Bind("filter3Canvas", filter3Canvas);
    f.Bind("blurEffect", blurEffect);
    f.Bind("holeChangeBG", holeChangeBG);
}

// Forgets characters and filters from an earlier use, then indexes the images directly under
// effectsRoot by object name, so that effects can be found by name. Children without an image are
// skipped.
void UIChatExpression::Init() {
    UIBase::Init();
    characterExpressions.Clear();
    m_shown.Clear();
    effectImages.Clear();
    filtersState.Clear();
    filter1Dic.Clear();
    filter2Dic.Clear();
    filter3Dic.Clear();
    if (engine::SceneObject* root = effectsRoot.Get())
        for (size_t i = 0; i < root->childCount(); ++i)
            if (engine::Image* image = root->GetChild(i)->GetComponent<engine::Image>())
                effectImages.SetValue(image->owner().name(), engine::Ref<engine::Image>(image));
}

void UIChatExpression::OpenUIBase() {
    UIBase::OpenUIBase();
    if (UIChatExpressionEffectsFollow* follow = followConfig.Get()) follow->isFollowingCam = true;
}

void UIChatExpression::CloseUIBase() {
    UIBase::CloseUIBase();
    ResetEffectImage();
    // Mirrors OpenUIBase: effects follow the camera only while the stage is open.
    if (UIChatExpressionEffectsFollow* follow = followConfig.Get()) follow->isFollowingCam = false;
}

// ---- Finding characters, pictures and points ----

engine::Image* UIChatExpression::FindCharacter(const std::string& key) const {
    // Null has two causes: the key was not registered, or its entry no longer leads to an image,
    // for instance after the characters were cleared. Callers treat both alike.
    const engine::Ref<engine::Image>* ref = characterExpressions.Find(key);
    return ref ? ref->Get() : nullptr;
}

engine::Image* UIChatExpression::CharacterImage(const std::string& key) const {
    return FindCharacter(key);
}

engine::Image* UIChatExpression::AddOneExpression(const std::string& key) {
    engine::SceneObject* root = expressionsRoot.Get();
    // The root's transform is the parent; without a root the item is requested with no parent.
    engine::SceneObject* item = AddItem("CharaExpressionItem", root ? &root->transform() : nullptr, -1);
    engine::Image* image = item ? item->GetComponent<engine::Image>() : nullptr;
    if (!image) {
        // An item without an image is of no use to the stage and is destroyed before it is entered
        // in the map, so nothing is left behind.
        if (item) item->Destroy();
        engine::Log::Error("UIChatExpression: the item CharaExpressionItem has no image; character " + key +
                           " not shown");
        return nullptr;
    }
    item->name("expression" + key);
    characterExpressions.SetValue(key, engine::Ref<engine::Image>(image));
    return image;
}

// Gives the character's image ready to be shown, creating it on first use. It takes a full id and
// reduces it to the key, so "2-1" and "2-3" share one image.
engine::Image* UIChatExpression::RegisterImageItem(const std::string& charaID) {
    const std::string key = CharacterKey(charaID);
    engine::Image* image = FindCharacter(key);
    if (!image) image = AddOneExpression(key);
    if (!image) return nullptr;
    // Must come before the two lines below. Completing a running fade-out also runs its callback,
    // which deactivates the object; done the other way round, a character who re-enters while
    // leaving would vanish at once.
    engine::Tweens::Complete(*image);
    image->enabled(true);
    image->owner().SetActive(true);
    return image;
}

std::shared_ptr<engine::Sprite> UIChatExpression::LoadExpressionSrpite(const ExpressionId& id) {
    // The fallback covers only a failed name lookup. A name that resolves but has no picture gives
    // null, which callers read as a sign to try the animated template.
    const std::string name = ExpressionName(id).value_or(kFallbackPicture);
    return ResourceManager::Instance().LoadUITexture(kExpressionFolder + name);
}

void UIChatExpression::SetSprite(engine::Image& image, const std::shared_ptr<engine::Sprite>& picture) {
    // A picture replaces a running animation: the player expects to see the new face.
    for (const engine::Ref<engine::SceneObject>& child : image.owner().ChildRefs())
        if (engine::SceneObject* animation = child.Get()) animation->Destroy();
    // SetUpAnimatedExpression switches the image off, so it has to be switched on again for a
    // still picture.
    image.enabled(true);
    image.sprite(picture);
    // The size follows the picture, in line with GetPointPosition, which works from the picture's
    // own height.
    image.SetNativeSize();
}

std::shared_ptr<engine::Sprite> UIChatExpression::SetSprite(engine::Image& image, const ExpressionId& id) {
    std::shared_ptr<engine::Sprite> picture = LoadExpressionSrpite(id);
    // On null the image keeps what it had, and the caller decides what to show instead.
    if (picture) SetSprite(image, picture);
    return picture;
}

// Swaps the still image for an instance of the expression's template, placed as a child of the
// item. The item's own image is disabled, so the returned image, on the instance's first child, is
// the one to fade. Null means there is nothing to fade: no template, no instance or no image at
// that place.
engine::Image* UIChatExpression::SetUpAnimatedExpression(engine::Image& image, const ExpressionId& id) {
    image.enabled(false);
    const std::optional<std::string> name = ExpressionName(id);
    std::shared_ptr<const engine::Template> animation =
        name ? ResourceManager::Instance().LoadUITextureGO(kExpressionFolder + *name) : nullptr;
    if (!animation) {
        engine::Log::Warning("UIChatExpression: expression " + id.ToString() +
                             " has neither a picture nor an animation");
        return nullptr;
    }
    // Older animations go only after the new template has been found; two instances would
    // otherwise be drawn on top of each other.
    for (const engine::Ref<engine::SceneObject>& child : image.owner().ChildRefs())
        if (engine::SceneObject* old = child.Get()) old->Destroy();
    engine::SceneObject* instance = engine::Templates::Instantiate(animation, &image.owner());
    if (!instance) return nullptr;
    instance->name(id.ToString());
    instance->transform().localPosition({0, 0, 0});
    instance->transform().localRotation({});
    engine::SceneObject* first = instance->GetChild(0);
    return first ? first->GetComponent<engine::Image>() : nullptr;
}

// Looks a point up by its name, so 3 means the child called "3", wherever it stands among its
// siblings. Null makes the callers fall back to zero position or rotation.
engine::RectTransform* UIChatExpression::BindPoint(int n) const {
    engine::SceneObject* root = bindPoints.Get();
    engine::SceneObject* point = root ? root->FindChild(std::to_string(n)) : nullptr;
    if (!point || !point->rectTransform()) {
        engine::Log::Warning("UIChatExpression: no bind point " + std::to_string(n) + "; the stage centre is used");
        return nullptr;
    }
    return point->rectTransform();
}

engine::Vec3 UIChatExpression::GetPointPosition(int n, const engine::Sprite* picture) const {
    const engine::RectTransform* point = BindPoint(n);
    engine::Vec3 position = point ? point->anchoredPosition3D() : engine::Vec3{};
    // Raises the picture by half its extra height plus 144. A 1080 high picture rises 144, a 1280
    // high one 100 + 144 = 244, a 900 high one -90 + 144 = 54. Without a picture, as for
    // animations, the bind point is used unchanged.
    if (picture) position.y += (picture->rect().height - kReferenceHeight) * 0.5f + kPictureLift;
    return position;
}

engine::Vec3 UIChatExpression::GetPointRotation(int n) const {
    const engine::RectTransform* point = BindPoint(n);
    return point ? point->localEulerAngles() : engine::Vec3{};
}

std::optional<engine::Vec3> UIChatExpression::BindPointWorldPosition(int index) const {
    const engine::SceneObject* root = bindPoints.Get();
    // Counts children from zero, unlike BindPoint, which goes by name. Negative values are refused
    // before the cast, which would turn them into huge indexes.
    const engine::SceneObject* point = root && index >= 0 ? root->GetChild(static_cast<size_t>(index)) : nullptr;
    if (!point) return std::nullopt;
    return point->transform().position();
}

void UIChatExpression::RemoveExpression(engine::Image& image) {
    // An endless quake would otherwise go on shaking the character in the next scene.
    engine::Tweens::Kill(image.transform());
    // The item stays in characterExpressions, ready for the next entrance; only its object is
    // switched off.
    image.owner().SetActive(false);
}

std::string UIChatExpression::ShownExpression(const std::string& key) const {
    const engine::Image* image = FindCharacter(key);
    // Asks about the whole hierarchy, so characters also count as hidden while
    // HideAllFaceExpressions has switched off their root.
    if (!image || !image->owner().activeInHierarchy()) return "hidden";
    return m_shown.GetValue(key);
}

std::string UIChatExpression::Speaker() const {
    const engine::Image* image = FindCharacter(m_speaker);
    // Looks at the character's own flag only, so the speaker is still reported while the common
    // root is hidden.
    return image && image->owner().activeSelf() ? m_speaker : std::string();
}

// ---- Character operations ----

void UIChatExpression::CharaExpMoveIn(const std::string& charaID, float angle, int posid, int flip, int time) {
    // Parsed before anything is touched, so a bad id leaves the stage as it was.
    const std::optional<ExpressionId> id = ParseExpressionId(charaID);
    if (!id) return LogBadId("CharaExpMoveIn", charaID);
    engine::Image* image = RegisterImageItem(charaID);
    engine::RectTransform* rect = image ? image->owner().rectTransform() : nullptr;
    if (!rect) return;
    m_shown.SetValue(CharacterKey(charaID), charaID);
    const float facing = flip != 0 ? -1.0f : 1.0f;
    // The slide takes a third of the given time: 3000 ms slide for 1 s. CharaExpMoveOut uses the
    // full time.
    const float slide = time / 3000.0f;
    // -1 is not a direction but the request to appear directly at the bind point.
    const bool inPlace = angle == -1.0f;
    const engine::Vec2 edge = ScreenExtension::GetScreenEdgePoint(angle);
    const engine::Vec3 start{edge.x, edge.y - kPictureLift, 0};
    engine::Image* toFade = image;
    if (std::shared_ptr<engine::Sprite> picture = SetSprite(*image, *id)) {
        // RegisterImageItem finished only the tweens on the image. Those on the rect, such as an
        // earlier slide or quake, are stopped here so that they do not fight the new placement.
        engine::Tweens::Kill(*rect);
        image->color(kClearWhite);
        rect->localScale({facing, 1, 1});
        const engine::Vec3 point = GetPointPosition(posid, picture.get());
        // The position is set before the slide is started, because the tween runs from wherever
        // the rect is now.
        rect->anchoredPosition3D(inPlace ? point : start);
        if (!inPlace) engine::Tweens::AnchorPos3D(*rect, point, slide);
        engine::Tweens::LocalRotate(*rect, GetPointRotation(posid), slide);
    } else {
        // From here on the template's image is the one to fade, since the item's own is disabled.
        toFade = SetUpAnimatedExpression(*image, *id);
        rect->localScale({facing, 1, 1});
        const engine::Vec3 point = GetPointPosition(posid, nullptr);
        rect->anchoredPosition3D(inPlace ? point : start);
        if (!inPlace) engine::Tweens::AnchorPos3D(*rect, point, slide);
        if (toFade) toFade->color(kClearWhite);
    }
    // Lasts half a second whatever time was given, so a short or zero slide still fades in softly.
    if (toFade) engine::Tweens::Fade(*toFade, 1.0f, kFadeInTime);
}

void UIChatExpression::CharaExpMoveOut(const std::string& charaID, float angle, float, int time) {
    engine::Image* image = RegisterImageItem(charaID);
    engine::RectTransform* rect = image ? image->owner().rectTransform() : nullptr;
    if (!rect) return;
    const float d = time / 1000.0f;
    // Children exist only for an animated expression; SetSprite removes them when a still picture
    // takes over.
    const bool animated = image->owner().childCount() > 0;
    const engine::Ref<engine::Image> ref(image);
    // Runs when a tween ends, possibly after the image is gone, hence the check through the
    // reference.
    auto hide = [this, ref] {
        if (engine::Image* done = ref.Get()) RemoveExpression(*done);
    };
    auto fadeOutThenHide = [&] {
        engine::Tweens::Fade(*image, 0.0f, d).OnComplete([hide, ref] {
            // Hidden first, then reset to opaque white for the next use; the reverse order would
            // make the picture visible again for a moment.
            hide();
            if (engine::Image* done = ref.Get()) done->color(engine::Color::White());
        });
    };
    if (angle != -1.0f) {
        const engine::Vec2 edge = ScreenExtension::GetScreenEdgePoint(angle);
        const engine::Vec3 from = rect->anchoredPosition3D();
        // The edge point is added to the present position, so it acts as an offset. A character at
        // (100, -50) with an edge of (960, 0) travels to (1060, -50).
        engine::Tween& move = engine::Tweens::AnchorPos3D(*rect, {edge.x + from.x, edge.y + from.y, from.z}, d);
        // An animation is not faded, so the end of its slide hides it. For a still picture the
        // fade, which lasts just as long, does the hiding.
        if (animated)
            move.OnComplete(hide);
        else
            fadeOutThenHide();
    } else if (animated) {
        // Without a slide or a fade there is nothing to wait for, so the animation disappears at
        // once.
        hide();
    } else {
        fadeOutThenHide();
    }
}

// Swaps the expression of a character that already has an image; an unknown one is ignored, not
// created. A posid of -1 means the character leaves instead.
void UIChatExpression::CharaExpReplace(const std::string& updateExpID, int posid, int flip, int time) {
    const std::optional<ExpressionId> id = ParseExpressionId(updateExpID);
    if (!id) return LogBadId("CharaExpReplace", updateExpID);
    const std::string key = CharacterKey(updateExpID);
    engine::Image* image = FindCharacter(key);
    engine::RectTransform* rect = image ? image->owner().rectTransform() : nullptr;
    if (!rect) return;
    m_shown.SetValue(key, updateExpID);
    rect->localScale({flip != 0 ? -1.0f : 1.0f, 1, 1});
    image->color(kClearWhite);
    const float d = time / 1000.0f;
    const engine::Ref<engine::Image> ref(image);
    std::shared_ptr<engine::Sprite> picture = LoadExpressionSrpite(*id);
    if (!picture) {
        if (posid == -1) {
            RemoveExpression(*image);
            image->color(engine::Color::White());
            return;
        }
        SetUpAnimatedExpression(*image, *id);
        rect->anchoredPosition3D(GetPointPosition(posid, nullptr));
        rect->eulerAngles(GetPointRotation(posid));
        return;
    }
    // The image is already transparent: the first fade only spends half the time.
    engine::Sequence& sequence = engine::Tweens::NewSequence();
    // Ties the whole sequence to the image, so that completing the image's tweens in
    // RegisterImageItem reaches the pending picture swap as well.
    sequence.SetTarget(*image);
    sequence.Append(engine::Tweens::Fade(*image, 0.0f, d / 2));
    if (posid == -1) {
        sequence.AppendCallback([this, ref] {
            if (engine::Image* done = ref.Get()) {
                RemoveExpression(*done);
                done->color(engine::Color::White());
            }
        });
        return;
    }
    // The swap happens while the image is transparent, so the jump to the new size and place is
    // not seen. The captured picture stays loaded until then through its shared pointer.
    sequence.AppendCallback([this, ref, picture, posid] {
        engine::Image* done = ref.Get();
        engine::RectTransform* at = done ? done->owner().rectTransform() : nullptr;
        if (!at) return;
        SetSprite(*done, picture);
        at->anchoredPosition3D(GetPointPosition(posid, picture.get()));
        at->eulerAngles(GetPointRotation(posid));
    });
    // For a time of 1000 the steps last 0.5, 0.55 and 0.5 s, so the new face is fully visible
    // after 1.55 s.
    sequence.AppendInterval(d / 2 + 0.05f);
    sequence.Append(engine::Tweens::Fade(*image, 1.0f, d / 2));
}

// Changes the face on the spot, without a fade; position, rotation and facing are kept. A
// character that had been hidden is switched on again, but one without an image is not created.
void UIChatExpression::ChangeExpressionImage(const std::string& updateExpID) {
    const std::optional<ExpressionId> id = ParseExpressionId(updateExpID);
    if (!id) return LogBadId("CharaExpChange", updateExpID);
    const std::string key = CharacterKey(updateExpID);
    engine::Image* image = FindCharacter(key);
    if (!image) return;
    m_shown.SetValue(key, updateExpID);
    if (!image->owner().activeSelf()) image->owner().SetActive(true);
    // The still picture has priority, and the template is tried only when there is none.
    if (!SetSprite(*image, *id)) SetUpAnimatedExpression(*image, *id);
}

void UIChatExpression::CharaExpMove(const std::string& charaID, int posid, const std::string& animfunc,
                                    const std::string& parmas, int time) {
    engine::Image* image = FindCharacter(CharacterKey(charaID));
    engine::RectTransform* rect = image ? image->owner().rectTransform() : nullptr;
    if (!rect) return;
    const float d = time / 1000.0f;
    // Checked before any tween is touched, so an unknown animation name does not interrupt a
    // movement in progress.
    const bool known = animfunc == "direct" || animfunc == "jump" || animfunc == "shake" || animfunc == "quake";
    if (!known) return;
    // Completing first brings an unfinished move to its target, so the new animation starts from a
    // settled position.
    engine::Tweens::Kill(*rect, true);
    // A quake's round, completed, starts the next one: that one goes too, or the quake never stops.
    engine::Tweens::Kill(*rect, false);
    if (animfunc == "direct" || animfunc == "jump") {
        // Uses the height of the picture now shown, so the feet-to-point relation is the same as
        // on entry.
        const engine::Vec3 point = GetPointPosition(posid, image->sprite().get());
        if (animfunc == "direct")
            engine::Tweens::AnchorPos3D(*rect, point, d);
        else
            engine::Tweens::LocalJump(*rect, point, kJumpPower, 1, d);
        engine::Tweens::LocalRotate(*rect, GetPointRotation(posid), d);
        return;
    }
    // No parameter counts as 0, while text that is not a whole number is reported and starts no
    // animation.
    const std::optional<int> p = parmas.empty() ? std::optional<int>(0) : ParseWholeNumber(parmas);
    if (!p) {
        engine::Log::Warning("UIChatExpression: " + animfunc + " needs a whole number, got '" + parmas +
                             "'; the character stays still");
        return;
    }
    if (animfunc == "shake") {
        // The division is between integers, so the strength moves in steps of ten: "25" gives 2
        // and "9" gives 0.
        engine::Tweens::ShakePosition(*rect, d, static_cast<float>(*p / 10), kShakeVibrato, kShakeRandomness, false);
        return;
    }
    // A quake of 0 is the way to stop one: the running rounds were already killed above.
    if (*p == 0) return;
    const float amount = *p / 100.0f;
    // "50" gives an amount of 0.5 and a punch of (0.5, 0.125, 0), four times stronger sideways
    // than upwards.
    TransformExtension::DOPunchShake(rect, amount, amount, engine::Vec3{1, 0.25f, 0} * amount);
}

// The id is used directly as the key, so it has to be "2" and not "2-3". X and Y negate the
// present scale, so a second call undoes the first; T and D change only the sibling order, which
// moves the character in front of or behind the others.
void UIChatExpression::CharaExpFlip(const std::string& charaID, const std::string& axis, int) {
    engine::Image* image = FindCharacter(charaID);
    if (!image) return;
    engine::Transform& transform = image->transform();
    engine::Vec3 scale = transform.localScale();
    if (axis == "X") {
        scale.x = -scale.x;
        transform.localScale(scale);
    } else if (axis == "Y") {
        scale.y = -scale.y;
        transform.localScale(scale);
    } else if (axis == "T") {
        image->owner().SetAsLastSibling();
    } else if (axis == "D") {
        image->owner().SetAsFirstSibling();
    }
}

void UIChatExpression::CharaExpScale(const std::string& charaID, int posid, float, int time) {
    engine::Image* image = FindCharacter(charaID);
    engine::RectTransform* rect = image ? image->owner().rectTransform() : nullptr;
    if (!rect) return;
    const float d = IntExternsion::Except(time, 1000);
    engine::Tweens::AnchorPos3D(*rect, GetPointPosition(posid, image->sprite().get()), d);
    // The target negates the x scale of this moment: a character at 1 ends at -1, narrowing to
    // nothing on the way, which looks like a turn. The y and z scales return to 1.
    engine::Tweens::Scale(*rect, engine::Vec3{-rect->localScale().x, 1, 1}, d);
}

void UIChatExpression::CharaExpRotate(const std::string& charaID, int posid, float x, float y, float z, int time) {
    engine::Image* image = FindCharacter(charaID);
    engine::RectTransform* rect = image ? image->owner().rectTransform() : nullptr;
    if (!rect) return;
    const float d = IntExternsion::Except(time, 1000);
    // The character also moves to posid, so a turn on the spot needs the number of the point it
    // already stands on.
    engine::Tweens::AnchorPos3D(*rect, GetPointPosition(posid, image->sprite().get()), d);
    engine::Tweens::Rotate(*rect, {x, y, z}, d);
}

// Tweens on the characters are killed before the children are cleared, so none goes on moving an
// object that is being removed. The map keeps its entries; FindCharacter gives null for those
// whose image is gone, and RegisterImageItem then creates a new item.
void UIChatExpression::ClearAllFaceExpressions(bool clearWithFade) {
    engine::SceneObject* root = expressionsRoot.Get();
    if (!root) return;
    for (size_t i = 0; i < root->childCount(); ++i)
        engine::Tweens::Kill(root->GetChild(i)->transform());
    TransformExtension::ClearAllChildren(&root->transform(), false, clearWithFade);
}

void UIChatExpression::ClearChatExpression(bool clearWithFade) {
    ClearAllFaceExpressions(clearWithFade);
}

// Despite the name, true hides. Only the common root is switched, so each character keeps its own
// active flag and the same ones return when the root is shown.
void UIChatExpression::HideAllFaceExpressions(bool state) {
    ExpressionState = state;
    if (engine::SceneObject* root = expressionsRoot.Get()) root->SetActive(!state);
}

void UIChatExpression::SetHighLight(int charaid) {
    const std::string speaker = std::to_string(charaid);
    // An unknown speaker changes nothing: the previous highlight and m_speaker remain.
    if (!characterExpressions.Find(speaker)) return;
    m_speaker = speaker;
    for (auto& [key, ref] : characterExpressions) {
        engine::Image* image = ref.Get();
        if (!image) continue;
        const bool lit = key == speaker;
        engine::Color colour = lit ? engine::Color::White() : kGrey;
        // Only the tint changes. The present alpha is carried over so that a character who is
        // still transparent or fading does not pop into view.
        colour.a = image->color().a;
        image->color(colour);
        // Last among its siblings, the speaker is drawn over the others. The loop walks the map,
        // not the children, so reordering here does not disturb it.
        if (lit) image->owner().SetAsLastSibling();
    }
}

void UIChatExpression::SetOverMask(bool show) {
    if (engine::Image* mask = overMask.Get()) mask->owner().SetActive(show);
}

} // namespace game
