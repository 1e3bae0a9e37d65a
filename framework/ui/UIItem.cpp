#include "framework/ui/UIItem.h"

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"

namespace game {

engine::RectTransform* UIItem::rect() {
    if (!m_rect) m_rect = engine::Ref<engine::RectTransform>(owner().rectTransform());
    return m_rect.Get();
}

void UIItem::Init() { m_rect = engine::Ref<engine::RectTransform>(owner().rectTransform()); }

} // namespace game
