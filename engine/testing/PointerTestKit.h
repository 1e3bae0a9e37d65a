#pragma once
// Helpers for tests that drive the event system with a scripted pointer over overlay canvases.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/PointerEventData.h"

namespace engine::testing {

// A plain rectangle that can be hit.
class Panel : public Graphic {};

// A panel that writes "name.Event" (plus ":id:button" for press, release and click) for every pointer
// event it receives.
class RecordingPanel : public Graphic,
                       public IPointerEnterHandler,
                       public IPointerExitHandler,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IPointerClickHandler {
public:
    explicit RecordingPanel(std::vector<std::string>* log) : m_log(log) {}
    void OnPointerEnter(PointerEventData&) override { Add("Enter"); }
    void OnPointerExit(PointerEventData&) override { Add("Exit"); }
    void OnPointerDown(PointerEventData& e) override { Add("Down", &e); }
    void OnPointerUp(PointerEventData& e) override { Add("Up", &e); }
    void OnPointerClick(PointerEventData& e) override { Add("Click", &e); }

private:
    void Add(const char* what, const PointerEventData* e = nullptr) {
        std::string line = owner().name() + "." + what;
        if (e) line += ":" + std::to_string(e->pointerId) + ":" + std::to_string(static_cast<int>(e->button));
        m_log->push_back(line);
    }
    std::vector<std::string>* m_log;
};

// Boots the engine with a scripted pointer and an 800 × 600 screen of overlay canvases.
class PointerFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        EventSystem::Reset();
        auto input = std::make_unique<ManualPointerInput>();
        pointer = input.get();
        EventSystem::SetPointerInput(std::move(input));
    }
    void TearDown() override {
        EventSystem::Reset();
        EngineFixture::TearDown();
    }

    // A root overlay canvas filling the screen, with a raycaster.
    static Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0) {
        SceneObject& obj = SceneObject::CreateUI(name, nullptr);
        Canvas& canvas = obj.AddComponent<Canvas>();
        canvas.sortingOrder(sortingOrder);
        obj.AddComponent<GraphicRaycaster>();
        canvas.UpdateLayout({800, 600});
        return canvas;
    }
    // A UI object at `center` (screen pixels, as canvases fill the screen) of `size`, under `parent`.
    static SceneObject& MakeRect(const std::string& name, SceneObject& parent, Vec2 center, Vec2 size) {
        SceneObject& obj = SceneObject::CreateUI(name, &parent);
        RectTransform& rt = *obj.rectTransform();
        rt.sizeDelta(size);
        rt.position(Vec3{center.x, center.y, 0});
        return obj;
    }
    static SceneObject& RootOf(Canvas& canvas) { return canvas.owner(); }

    // Moves the pointer and runs a frame.
    void MoveTo(Vec2 p, int id = 0) {
        pointer->Move(id, p);
        StepFrames(1);
    }
    void Click(Vec2 p, PointerButton b = PointerButton::Left, int id = 0) {
        pointer->Move(id, p);
        pointer->Press(id, b);
        StepFrames(1);
        pointer->Release(id, b);
        StepFrames(1);
    }
    // Presses at `from`, moves to `to` over `steps` frames, releases there.
    void Drag(Vec2 from, Vec2 to, int steps = 4, bool release = true) {
        pointer->Move(0, from);
        pointer->Press(0);
        StepFrames(1);
        for (int i = 1; i <= steps; ++i) {
            pointer->Move(0, Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
            StepFrames(1);
        }
        if (!release) return;
        pointer->Release(0);
        StepFrames(1);
    }
    static std::string TopAt(Vec2 p) {
        std::vector<RaycastResult> hits;
        EventSystem::RaycastAll(p, hits);
        return hits.empty() || !hits.front().object.Get() ? std::string("none") : hits.front().object->name();
    }

    ManualPointerInput* pointer = nullptr;
};

} // namespace engine::testing
