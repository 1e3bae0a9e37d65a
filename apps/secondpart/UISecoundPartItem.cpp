/*
 * Fills one chat row from a message and works out how tall the row has to be. InitItem dresses the
 * row for its speaker, then passes the message to InitMsgItem, which looks at the prefix and ends
 * in ShowPicture or ShowText. Those two set height, which is also written to the row's own rect.
 * ReadFields has to run before InitItem, because it supplies the references and spacings and would
 * otherwise overwrite the system spacing. FreezeLayout comes last, once the row is filled.
 */
#include "apps/secondpart/UISecoundPartItem.h"

#include <string_view>

#include "engine/assets/Paths.h"
#include "engine/assets/TemplateFields.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "framework/data/ResourceManager.h"
#include "framework/ui/GifImage.h"
#include "framework/util/Extensions.h"

namespace game {

namespace {

constexpr std::string_view kImagePrefix = "Image_";
constexpr std::string_view kGifPrefix = "GIF_";
constexpr float kSystemTextGap = 20.0f;
constexpr float kBubbleTextGap = 60.0f;
constexpr float kSystemX = 70.8f;

// Null goes in and null comes out, so callers can pass a Get() result directly and Place simply
// does nothing for a missing part.
engine::RectTransform* RectOf(engine::Component* c) {
    return c ? c->owner().rectTransform() : nullptr;
}

void Place(engine::Component* c, engine::Vec2 at) {
    if (engine::RectTransform* rect = RectOf(c)) rect->anchoredPosition(at);
}

// True when a picture name from a message is a plain name; logged otherwise.
bool PlainPictureName(std::string_view name, std::string_view what) {
    if (engine::Paths::SafeName(name)) return true;
    engine::Log::Warning("UISecoundPartItem: " + std::string(what) + " name '" + std::string(name) +
                         "' is not a plain name; no picture shown");
    return false;
}

} // namespace

// A system line hides the name, disables the background and sets isSystemMsg, and the bubble
// branch undoes none of this. A row therefore keeps the kind it was first given.
void UISecoundPartItem::InitItem(int side, int characterID, const std::string& name, const std::string& str,
                                 const std::shared_ptr<engine::Sprite>& face,
                                 const std::shared_ptr<engine::Sprite>& bottom,
                                 const std::shared_ptr<engine::Sprite>& bottom1) {
    Init();
    if (engine::Image* icon = faceImage.Get()) {
        icon->sprite(face);
        icon->owner().SetActive(face != nullptr); // a speaker without sprites shows no icon
    }
    engine::Image* bg = contentbg.Get();
    if (IsSystemTalker(characterID)) {
        if (engine::Text* label = text_name.Get()) label->owner().SetActive(false);
        isSystemMsg = true;
        // Set before InitMsgItem runs, because ShowText reads both spacing and isSystemMsg to
        // compute the height.
        spacing = m_systemSpacing;
        if (bg) {
            // Disables the image component and not its object: the fitter and layout group on the
            // same object are still needed below.
            bg->enabled(false);
            Place(bg, {kSystemX, 19.5f});
            // A system line spans the room and is centred in it.
            if (engine::ContentSizeFitter* fitter = bg->owner().GetComponent<engine::ContentSizeFitter>())
                fitter->horizontalFit(engine::FitMode::Unconstrained);
            const engine::RectTransform* own = _rect();
            // The same inset is taken off both sides: a row 1600 wide gives 1600 - 2 * 70.8 =
            // 1458.4. A missing rect gives 0, which the next check treats as "leave the width
            // alone".
            const float width = own ? own->sizeDelta().x - 2 * kSystemX : 0;
            if (engine::RectTransform* rect = RectOf(bg); rect && width > 0)
                rect->sizeDelta({width, rect->sizeDelta().y});
            // The group's alignment places the text box inside the background, while the text's
            // own alignment further down places the lines inside that box.
            if (engine::LayoutGroup* layout = bg->owner().GetComponent<engine::LayoutGroup>())
                layout->childAlignment(engine::TextAnchor::UpperCenter);
        }
        if (engine::Text* text = content.Get()) {
            text->color(engine::Color::White());
            text->alignment(engine::TextAnchor::UpperCenter);
        }
    } else {
        if (engine::Text* label = text_name.Get()) label->text(name);
        if (side == 1) {
            if (bg) {
                // With the pivot in the top right corner, the x given to Place is the bubble's
                // right edge, so a wider bubble grows to the left, away from the icon.
                if (engine::RectTransform* rect = RectOf(bg)) rect->pivot({1, 1});
                bg->sprite(bottom1);
                Place(bg, {1545.0f, 16.5f});
                if (engine::LayoutGroup* layout = bg->owner().GetComponent<engine::LayoutGroup>())
                    layout->padding({28, 40, 25, 25});
            }
            Place(text_name.Get(), {1600.0f, -59.3f});
            Place(faceImage.Get(), {1600.0f, 2.0f});
        } else if (bg) {
            // A left-hand bubble changes its sprite and position here; pivot, padding, name and
            // icon places stay as the row already has them.
            bg->sprite(bottom);
            Place(bg, {110.6f, 16.5f});
        }
    }
    InitMsgItem(str);
}

// The prefix must stand at the very start and match in case: "Image_cat" loads "SecoundPart/cat",
// while "see Image_cat" is shown as text.
void UISecoundPartItem::InitMsgItem(const std::string& str) {
    const std::string_view text = str;
    // Cleared here because ShowText does not touch it, so a text following a picture would
    // otherwise still count as enlargeable.
    m_enlargeable = false;
    if (text.starts_with(kImagePrefix)) {
        const std::string_view name = text.substr(kImagePrefix.size());
        std::shared_ptr<engine::Sprite> picture;
        // A refused name leaves the sprite null but still goes on to ShowPicture, so the text is
        // hidden and the row gets its height as usual.
        if (PlainPictureName(name, "picture"))
            picture = ResourceManager::Instance().LoadUITexture("SecoundPart/" + std::string(name));
        ShowPicture(picture);
        return;
    }
    if (text.starts_with(kGifPrefix)) {
        const std::string_view name = text.substr(kGifPrefix.size());
        std::shared_ptr<GifDataObject> frames;
        if (PlainPictureName(name, "animated picture"))
            frames = GifDataObject::Load("UITexture/SecoundPart/GIFData" + std::string(name));
        // The animation player is looked up on the picture's own object. It takes the frames even
        // when they are null, so that an earlier animation does not go on playing, and frame and
        // time restart from 0.
        engine::Image* img = image.Get();
        if (GifImage* gif = img ? img->owner().GetComponent<GifImage>() : nullptr) {
            gif->dataobj = frames;
            gif->gifNum = 0;
            gif->playTime = 0;
        }
        // The first frame stands for the whole animation: its size decides the row height and
        // whether the enlarge marker appears.
        ShowPicture(frames && !frames->sprites.empty() ? frames->sprites.front() : nullptr);
        return;
    }
    ShowText(str);
}

void UISecoundPartItem::ShowPicture(const std::shared_ptr<engine::Sprite>& sprite) {
    if (engine::Text* text = content.Get()) text->owner().SetActive(false);
    engine::Image* img = image.Get();
    // Without a picture component the height is the bare margin of 70, and the row's own rect
    // keeps its size.
    if (!img) {
        height = kPictureMargin;
        return;
    }
    img->owner().SetActive(true);
    img->sprite(sprite);
    // Has to come before the height is computed, which reads the rect's size after this call.
    img->SetNativeSize();
    const engine::Vec2 size = sprite ? sprite->size() : engine::Vec2{0, 0};
    // The bubble's layout sizes its picture by hand: a picture has no size of its own to offer.
    if (engine::LayoutElement* element = img->owner().GetComponent<engine::LayoutElement>()) {
        element->preferredWidth = size.x;
        element->preferredHeight = size.y;
    }
    // The comparison is strict and one side is enough: 512 x 512 cannot be enlarged, 513 x 100
    // can.
    m_enlargeable = size.x > kEnlargeFrom || size.y > kEnlargeFrom;
    // The picture's first child is taken to be the enlarge marker, so the order of children in the
    // template matters.
    if (engine::SceneObject* marker = img->owner().GetChild(0)) marker->SetActive(m_enlargeable);
    img->raycastTarget(m_enlargeable);
    engine::RectTransform* rect = img->owner().rectTransform();
    // A rect 300 high gives a row of 370. The sprite's own height is used when there is no rect.
    height = (rect ? rect->sizeDelta().y : size.y) + kPictureMargin;
    if (engine::RectTransform* own = _rect()) own->sizeDelta({own->sizeDelta().x, height});
}

void UISecoundPartItem::ShowText(const std::string& str) {
    if (engine::Image* img = image.Get()) img->owner().SetActive(false);
    int lines = 1;
    // The line count is passed in as 1 and read back after the call, so the height follows the
    // wrapped text and not the raw string.
    const std::string wrapped = StringExtension::SplitByLength(str, kWrapWidth, lines);
    if (engine::Text* text = content.Get()) {
        text->owner().SetActive(true);
        text->text(wrapped);
    }
    // Three lines in a bubble with spacing 30 give 30 + 135 + 60 = 225; as a system line with
    // spacing 15 they give 15 + 135 + 20 = 170.
    height = spacing + kLineHeight * static_cast<float>(lines) + (isSystemMsg ? kSystemTextGap : kBubbleTextGap);
    if (engine::RectTransform* own = _rect()) own->sizeDelta({own->sizeDelta().x, height});
}

// The background keeps the size it has at this moment, so the layout must already have run for the
// final content. Nothing in this class switches the two components on again.
void UISecoundPartItem::FreezeLayout() {
    engine::Image* bg = contentbg.Get();
    if (!bg) return;
    if (engine::ContentSizeFitter* fitter = bg->owner().GetComponent<engine::ContentSizeFitter>())
        fitter->enabled(false);
    if (engine::LayoutGroup* layout = bg->owner().GetComponent<engine::LayoutGroup>()) layout->enabled(false);
}

void UISecoundPartItem::ReadFields(const engine::TemplateFields& f) {
    UIItem::ReadFields(f);
    f.Bind("content", content);
    f.Bind("text_name", text_name);
    f.Bind("image", image);
    f.Bind("contentbg", contentbg);
    f.Bind("faceImage", faceImage);
    // The fallbacks 30 and 15 repeat the initial values in the class; change them together.
    spacing = f.Float("spacing", 30);
    m_systemSpacing = f.Float("systemSpacing", 15);
}

} // namespace game
