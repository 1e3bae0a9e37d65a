#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"

namespace engine {
class Graphic;
class Image;
class RectTransform;
class Text;
} // namespace engine

namespace game {

// The sanity-check screen: a fixed 7.7 s sequence. The panel slides in, a roll counter settles below
// (success) or above (failure) the SAN value, a stamp shows the outcome, the loss text that applies is
// lit and slides into place, a second counter settles on the points lost (a plain number shows as it
// is), and the SAN value counts down, one tick sound per step. Then the chat goes on by itself.
// - A success loss text starting with "0" loses every "0D" ("0D3" shows as "3").
// - The new SAN is shown, never stored, and may go below 0.
// - With SAN 1 or less a success rolls 1; with SAN 97 or more a failure rolls SAN + 1.
class UIChoiseSanCheck : public UIBase {
public:
    static constexpr engine::Vec2 kLossPlace{79.1f, -27.435f};
    static constexpr engine::Vec2 kFailedLossPlace{332.275f, -27.435f};
    static constexpr engine::Vec3 kPanelRest{0, 500, -1000};

    engine::Ref<engine::Image> face;
    engine::Ref<engine::Text> charaName;
    engine::Ref<engine::Graphic> arrow1; // a picture or a glyph
    engine::Ref<engine::Text> sanOriCount;
    engine::Ref<engine::Text> sanResultCount;
    std::vector<engine::Ref<engine::Image>> sanResult; // 0 success, 1 failure
    engine::Ref<engine::Text> xDy1;
    engine::Ref<engine::Text> xDy2;
    engine::Ref<engine::Text> xdyResult;
    engine::Ref<engine::Graphic> arrow2;
    engine::Ref<engine::Text> fianlResult;
    engine::Ref<engine::Image> sanBottom;
    bool resultCheck = false;
    int int_sanOri = 0;
    int int_xdyResult = 0;
    int showRes1 = 0;
    int showRes2 = 0;
    int showRes3 = 0;
    engine::Ref<engine::Image> backMask;
    std::vector<engine::Ref<engine::Image>> frontMasks;
    engine::Ref<engine::RectTransform> targetRoot;

    void Init() override;
    void StartSanCheck(int characterID, int sanOriCount, const std::string& xdy1, const std::string& xdy2,
                       bool resultCheck, int xdyResultCount);
    engine::Routine ShowResult();
    void Next();

    // The roll the counter settles on.
    static int RollFor(int san, bool success);
    // The success loss text as shown.
    static std::string LossText(std::string xdy1);
    // SFX 1001 ticks played by the count-down of the last check.
    int ticks = 0;
    // The roll the counter settled on last.
    int roll = 0;

    void ReadFields(const engine::TemplateFields& fields) override;

private:
    void Counter(int& field, engine::Text* text, int target);

    engine::RoutineHandle m_routine;
};

} // namespace game
