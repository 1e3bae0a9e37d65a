#include "story/choice/UIChoise.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "stage/chat/ChatManager.h"
#include "story/script/TextInstruction.h"

namespace game {
namespace {

constexpr engine::Vec2 kRowSize = {1040.0f, 88.0f};
constexpr float kRowGap = 24.0f;

} // namespace

void UIChoise::ClearRows() {
    for (const engine::Ref<engine::SceneObject>& ref : m_rows)
        if (engine::SceneObject* row = ref.Get()) row->Destroy();
    m_rows.clear();
}

void UIChoise::ShowOptions(const std::map<int, std::shared_ptr<data::ChatBase>>& chats,
                           const std::vector<int>& selectid, const std::vector<int>& selectedChoises) {
    ClearRows();
    std::vector<std::pair<int, std::string>> offered;
    for (size_t i = 0; i < selectid.size(); ++i) {
        const int index = static_cast<int>(i);
        if (std::find(selectedChoises.begin(), selectedChoises.end(), index) != selectedChoises.end()) continue;
        const auto it = chats.find(selectid[i]);
        if (it == chats.end() || !it->second) {
            engine::Log::Error("UIChoise: option line " + std::to_string(selectid[i]) + " is missing; not offered");
            continue;
        }
        offered.emplace_back(index, TextInstruction::ContentAnalysis(*it->second, false, ModuleType::Chat));
    }
    const float top = (static_cast<float>(offered.size()) - 1) * (kRowSize.y + kRowGap) / 2 + 120.0f;
    std::shared_ptr<engine::Sprite> normal = engine::Resources::LoadSprite("UITexture/Chat/Btn_Normal");
    for (size_t row = 0; row < offered.size(); ++row) {
        const int index = offered[row].first;
        engine::SceneObject& object = engine::SceneObject::CreateUI("Option" + std::to_string(index), &owner());
        if (engine::RectTransform* rect = object.rectTransform()) {
            rect->sizeDelta(kRowSize);
            rect->anchoredPosition({0.0f, top - static_cast<float>(row) * (kRowSize.y + kRowGap)});
        }
        engine::Image& image = object.AddComponent<engine::Image>();
        image.sprite(normal);
        image.type(engine::Image::Type::Sliced);
        engine::Button& button = object.AddComponent<engine::Button>();
        engine::Ref<UIChoise> self(this);
        button.onClick.Subscribe([self, index] {
            if (UIChoise* panel = self.Get()) panel->Choose(index);
        });
        engine::SceneObject& label = engine::SceneObject::CreateUI("Label", &object);
        if (engine::RectTransform* rect = label.rectTransform()) rect->Stretch();
        engine::Text& text = label.AddComponent<engine::Text>();
        text.fontSize(36);
        text.alignment(engine::TextAnchor::MiddleCenter);
        text.raycastTarget(false);
        text.text(offered[row].second);
        m_rows.emplace_back(&object);
    }
    OpenUIBase();
}

void UIChoise::Choose(int index) {
    ClearRows();
    CloseUIBase();
    ChatManager::Instance().SelectChoise(index);
}

} // namespace game
