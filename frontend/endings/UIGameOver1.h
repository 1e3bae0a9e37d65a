#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Image;
class RectTransform;
class SceneObject;
class Sprite;
class TemplateFields;
class Text;
class Transform;
} // namespace engine

namespace game {

// The look of one bad ending: its newspaper, the newspaper's content page and the ending's last part.
struct GameOverSpriteGroup {
    int id = 0;
    std::shared_ptr<engine::Sprite> newsPaper;
    std::shared_ptr<engine::Sprite> content;
    engine::Ref<engine::Transform> part3;
};

// The bad-ending screen: five copies of the ending's newspaper, a flip clock whose day, weekday and
// month dials keep flipping to random later dates, and after six seconds its second part. Its way out is
// Over, which fades through black to the ending's last part and then leaves the game scene.
// - Show(id) takes the first group with that id; an id no group carries is logged and takes the first
//   group, so Over always has a last part to show. It sets the tweens' global time scale to 1 (a skip
//   mode's 12 must not hurry the ending), hides and locks the settings buttons, fades mask1 out, starts
//   mask2's fade in at 5 s and moves part 1 away from 3 s to 6 s; then menu sound 1006 and part 2.
// - A dial flip waits the dial's delay, turns the card to 90° (the new face then shows) and on to 180° three
//   times as fast, then draws the next value (kDials) and starts the next flip. The flips never stop on
//   their own; the game over that leaves the screen kills them. A flip allocates its tweens when it
//   starts, nothing while it turns.
// - BTN_ShowContent plays sound 1007 and shows or hides the content page; showing restarts its growth
//   from 0.1 to 20 in 0.3 s.
// - Over(1) ends at the title. Over(other) restarts the chapter from its start save (90 + the chapter);
//   when that record does not read the restart is logged and the title is taken instead.
class UIGameOver1 : public engine::Behaviour {
public:
    enum Dial { kDay = 0, kWeek = 1, kMonth = 2 };
    struct DialRule {
        int first;      // the value of the first flip
        float halfTime; // seconds of the first half of a turn
        float delay;    // seconds before each turn starts
        int stepMin;    // the random step, inclusive
        int stepMax;
        int wrapAt;  // a sum at or above it wraps
        int modulus; // to sum mod modulus
    };
    static constexpr std::array<DialRule, 3> kDials{{
        {2, 0.08f, 0.04f, 2, 4, 32, 31},
        {3, 0.08f, 0.0f, 2, 4, 8, 7},
        {2, 0.1f, 0.08f, 1, 2, 13, 12},
    }};
    static constexpr float kSecondHalfSpeed = 3.0f;
    static constexpr int kOpenSound = 1014;  // menu bank
    static constexpr int kPart2Sound = 1006; // menu bank
    static constexpr int kContentSound = 1007;
    static constexpr float kMask2Delay = 5.0f;
    static constexpr float kPart1Delay = 3.0f;
    static constexpr float kPart1Move = 3.0f;
    static constexpr float kContentFrom = 0.1f;
    static constexpr float kContentTo = 20.0f;
    static constexpr float kContentGrow = 0.3f;
    static constexpr float kOverHold = 3.0f;
    static constexpr int kTitleEnding = 1;
    static constexpr int kChapterSlotBase = 90;

    std::vector<GameOverSpriteGroup> gameoverSpritegroup;
    std::array<engine::Ref<engine::Image>, 5> newspapers;
    engine::Ref<engine::Image> newsContent;
    engine::Ref<engine::SceneObject> contentRoot;
    engine::Ref<engine::RectTransform> part1;
    engine::Ref<engine::Transform> part2;
    engine::Ref<engine::Transform> part3;
    engine::Ref<engine::Image> mask1;
    engine::Ref<engine::Image> mask2;
    engine::Ref<engine::Image> mask3;
    std::vector<engine::Ref<engine::Transform>> clock;
    engine::Ref<engine::Transform> dayCenter;
    engine::Ref<engine::Transform> weekCenter;
    engine::Ref<engine::Transform> monthCenter;
    std::array<engine::Ref<engine::Text>, 4> days;       // day1 … day4
    std::array<engine::Ref<engine::Text>, 4> months;     // month1 … month4
    std::array<engine::Ref<engine::Image>, 4> weekFaces; // week1 … week4
    engine::Ref<engine::SceneObject> goDay3;
    engine::Ref<engine::SceneObject> goWeek3;
    engine::Ref<engine::SceneObject> goMonth3;
    std::vector<std::shared_ptr<engine::Sprite>> weeks; // weekday w shows weeks[w - 1]
    int lastDay = 16;
    int lastWeek = 1;
    int lastMonth = 10;

    void Show(int id);
    void BTN_ShowContent(bool state);
    void Over(int id);
    void DayChange(int day);
    void WeekChange(int week);
    void MonthChange(int month);

    // The value that follows `value` on a dial after a step of `step`.
    static int NextValue(Dial dial, int value, int step);
    // Tests: repeatable dial steps.
    void SeedRandom(uint32_t seed) { m_random.seed(seed); }
    // Flips started on a dial since the screen was made.
    int FlipCount(Dial dial) const { return m_flips[dial]; }

    void ReadFields(const engine::TemplateFields& fields) override;
    void Awake() override;

private:
    void Flip(Dial dial, int value);
    void ShowFaces(Dial dial, int oldValue, int newValue);
    void EndFlip(Dial dial, int value);
    const GameOverSpriteGroup* GroupFor(int id) const;
    void Leave(int id);

    std::mt19937 m_random{std::random_device{}()};
    std::array<int, 3> m_flips{};
};

} // namespace game
