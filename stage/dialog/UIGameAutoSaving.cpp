/*
 * Plays the blink of the saving sign as one sequence on its canvas group, then closes the screen.
 */
#include "stage/dialog/UIGameAutoSaving.h"

#include "engine/assets/TemplateFields.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

void UIGameAutoSaving::AutoSaving() {
    OpenUIBase();
    engine::CanvasGroup* group = savingContent.Get();
    // Without a group there is no sequence to close the screen later, so it is closed here.
    if (!group) {
        CloseUIBase();
        return;
    }
    // Reaches the running blink through the SetTarget below; left alive, its last callback would
    // close the screen in the middle of the new blink.
    engine::Tweens::Kill(*group);
    group->alpha(0);
    const auto fade = [group](float alpha) -> engine::Tween& {
        return engine::Tweens::To(
            *group, [](engine::CanvasGroup& g) { return g.alpha(); },
            [](engine::CanvasGroup& g, float a) { g.alpha(a); }, alpha, kStepSeconds);
    };
    engine::Sequence& seq = engine::Tweens::NewSequence();
    seq.Append(fade(1.0f)).Append(fade(0.2f)).Append(fade(1.0f)).Append(fade(0.0f));
    seq.AppendCallback([self = engine::Ref<UIGameAutoSaving>(this)] {
        if (UIGameAutoSaving* saving = self.Get()) saving->CloseUIBase();
    });
    seq.SetTarget(*group);
}

void UIGameAutoSaving::ReadFields(const engine::TemplateFields& f) {
    UIBase::ReadFields(f);
    f.Bind("savingContent", savingContent);
}

} // namespace game
