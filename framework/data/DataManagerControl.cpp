/*
 * Runs the one-time protobuf version check at start-up and offers an image fade that can switch
 * its object off at the end. Only the check is guarded by the flag; GameExtension::Init runs on
 * each call.
 */
#include "framework/data/DataManagerControl.h"

#include <google/protobuf/stubs/common.h>

#include "engine/scene/SceneObject.h"
#include "engine/tween/UITweens.h"
#include "engine/ui/Image.h"
#include "framework/util/Extensions.h"

namespace game {

bool DataManagerControl::isInited = false;

void DataManagerControl::Serialize() {
    if (isInited) return;
    isInited = true;
    GOOGLE_PROTOBUF_VERIFY_VERSION;
}

void MyExtension::Init() {
    GameExtension::Init();
    DataManagerControl::Serialize();
}

engine::Tween& MyExtension::DOFade(engine::Image& image, float endValue, float duration, bool disActive) {
    engine::Tween& tween = engine::Tweens::Fade(image, endValue, duration);
    if (disActive)
        tween.OnComplete([ref = engine::Ref<engine::Image>(image)] {
            // The image may be gone when the fade completes, so it is looked up again through the
            // Ref.
            if (engine::Image* live = ref.Get()) live->owner().SetActive(false);
        });
    return tween;
}

} // namespace game
