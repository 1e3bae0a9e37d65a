/*
 * Switches an image between loaded pictures and plays a short flash over it when the choice
 * changes. SetSprite checks the index and Flash runs two tweens, one for scale and one for colour,
 * whose end step puts the overlay back to rest.
 */
#include "framework/ui/UISpriteGroup.h"

#include <string>

#include "engine/assets/Resources.h"
#include "engine/assets/TemplateFields.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace game {

void UISpriteGroup::SetSprite(int index) {
    if (index < 0 || index >= static_cast<int>(sprites.size())) {
        engine::Log::Warning("UISpriteGroup: " + owner().Path() + " has no picture " + std::to_string(index) +
                             " (it has " + std::to_string(sprites.size()) + "); nothing shown");
        return;
    }
    if (engine::Image* target = image.Get()) target->sprite(sprites[index]);
    engine::Image* overlay = outShow.Get();
    // Choosing the same index again still sets the picture above but doesn't flash. Without an
    // overlay, num keeps its value.
    if (!overlay || index == num) return;
    num = index;
    Flash(*overlay);
}

void UISpriteGroup::Flash(engine::Image& overlay) {
    engine::Transform& t = overlay.transform();
    // The colour tween belongs to the image and the scale tween to its transform, so each is
    // finished separately. This comes before enabled(true), because the end step of an earlier
    // flash switches the overlay off.
    engine::Tweens::Complete(overlay);
    engine::Tweens::Complete(t);
    overlay.enabled(true);
    engine::Tweens::Scale(t, engine::Vec3{2, 2, 2}, kFlashTime);
    // The callback holds a reference, not the pointer, since the overlay may be gone when the
    // tween ends.
    const engine::Ref<engine::Image> ref(overlay);
    engine::Color clear = overlay.color();
    clear.a = 0;
    engine::Tweens::To(
        overlay, [](engine::Image& i) { return i.color(); }, [](engine::Image& i, engine::Color c) { i.color(c); },
        clear, kFlashTime)
        .OnComplete([ref] {
            engine::Image* done = ref.Get();
            if (!done) return;
            done->transform().localScale({1, 1, 1});
            done->color(engine::Color::White());
            done->enabled(false);
        });
}

void UISpriteGroup::ReadFields(const engine::TemplateFields& f) {
    Behaviour::ReadFields(f);
    f.Bind("image", image);
    f.Bind("outShow", outShow);
    // Reading again replaces the list instead of adding to it.
    sprites.clear();
    for (const std::string& path : f.StringList("sprites"))
        sprites.push_back(engine::Resources::LoadSprite(path));
}

} // namespace game
