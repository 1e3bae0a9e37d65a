#pragma once
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "framework/ui/UIItem.h"

namespace engine {
class Image;
class Sprite;
class Text;
} // namespace engine

namespace game {

// One message of the chat room: a speaker's bubble (icon, name, text or picture), or a system line.
// - Characters 107, 108 and 109 speak system lines: no name, no bubble background, white text centred.
// - Side 1 is the right-hand (the player's) bubble; any other side is a left-hand one.
// - A text is wrapped at 72 width units; the bubble is spacing + 45 per line + 60 high (system lines:
//   + 20). A picture ("Image_" + name under "UITexture/SecoundPart/", "GIF_" + name for the frames
//   "UITexture/SecoundPart/GIFData" + name) shows at its own size in a bubble 70 higher than itself;
//   a picture wider or taller than 512 carries the enlarge marker and takes clicks.
// - A picture name that is not a plain name is refused (logged) and the bubble shows no picture.
class UISecoundPartItem : public UIItem {
public:
    static constexpr int kWrapWidth = 72;
    static constexpr float kLineHeight = 45.0f;
    static constexpr float kEnlargeFrom = 512.0f;
    static constexpr float kPictureMargin = 70.0f;

    engine::Ref<engine::Text> content;
    engine::Ref<engine::Text> text_name;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Image> contentbg;
    engine::Ref<engine::Image> faceImage;
    float height = 0;
    float spacing = 30;
    bool isSystemMsg = false;

    static bool IsSystemTalker(int characterID) { return characterID >= 107 && characterID <= 109; }

    void InitItem(int side, int characterID, const std::string& name, const std::string& str,
                  const std::shared_ptr<engine::Sprite>& face, const std::shared_ptr<engine::Sprite>& bottom,
                  const std::shared_ptr<engine::Sprite>& bottom1);
    void InitMsgItem(const std::string& str);
    // Stops laying the bubble out: its text or picture never changes once it is filled, and a room of
    // bubbles laid out again every frame costs more than everything else it draws.
    void FreezeLayout();
    // True when the picture of this bubble can be enlarged.
    bool enlargeable() const { return m_enlargeable; }

    void ReadFields(const engine::TemplateFields& fields) override;

private:
    void ShowPicture(const std::shared_ptr<engine::Sprite>& sprite);
    void ShowText(const std::string& str);

    float m_systemSpacing = 15;
    bool m_enlargeable = false;
};

} // namespace game
