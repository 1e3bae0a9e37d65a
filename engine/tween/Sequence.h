#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

// A timeline of tweens and callbacks that plays as one tween (made by Tweens::NewSequence()).
//
//   Sequence& seq = Tweens::NewSequence();
//   seq.Append(Tweens::LocalMoveX(card, 200.0f, 0.4f)).Join(Tweens::Scale(card, 1.2f, 0.4f))
//      .AppendInterval(0.5f).AppendCallback([this] { Flip(); });
//   seq.Pause();            // made paused: nothing moves until Play()
//
// - Append places a tween (or an interval, or a callback) at the current end; Join places it at the
//   start of the last appended tween; Insert and InsertCallback at a given time (a time past the end
//   extends the sequence); PrependInterval shifts everything later.
// - The sequence owns the tweens added to it. Only a fresh top-level tween can be added (one that has
//   not ticked, is not in another sequence and is alive); anything else is logged and refused. A tween
//   added to a sequence cannot loop forever (it is given one loop, with a warning).
// - Within one tick the sequence moves through its timeline in time order, stopping at every start and
//   end of a nested tween and at every callback. However far one tick goes (a 1000× time scale), every
//   callback on the way fires once, in time order (at equal times, in the order added), and every tween
//   on the way starts and reaches its end value in that same order.
// - A callback at time 0 fires when the sequence starts. A Restart loop rewinds the nested tweens to
//   their start values (silently, last added first) and replays; a Yoyo loop plays the timeline
//   backwards, firing the callbacks it crosses again.
// - Building (Append ... InsertCallback) is legal until the sequence's first tick.
class Sequence final : public Tween {
public:
    Sequence();
    ~Sequence() override;

    Sequence& Append(Tween& tween);
    Sequence& Join(Tween& tween);
    Sequence& Insert(float time, Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float time, std::function<void()> callback);

    size_t itemCount() const { return m_items.size(); }

protected:
    void CaptureStart() override;
    bool SeekInner(double from, double to, bool fire) override;
    void RewindInner() override;
    void BeginLoop() override { RewindInner(); }
    void KillNested() override;

private:
    struct Item {
        double start = 0;
        std::unique_ptr<Tween> tween;   // a nested tween, or
        std::function<void()> callback; // a callback at `start`
    };

    bool Add(double start, Tween& tween);
    bool StepForward(double from, double to, bool fire);
    bool StepBackward(double from, double to, bool fire);
    static void Reroot(Tween& tween, Tween* root);
    void ReserveStops();

    std::vector<Item> m_items;
    std::vector<double> m_stops; // sorted times of every start, end and callback, fixed at the first start
    double m_lastStart = 0;
};

} // namespace engine
