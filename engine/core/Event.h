#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// Multicast callbacks. Subscribe returns a token for Unsubscribe.
// - Invoke calls the subscribers present when it starts, in subscription order.
// - A callback may subscribe or unsubscribe anyone, itself included, during Invoke: an unsubscribed
//   callback that has not run yet is skipped; a new one runs from the next Invoke on.
template <typename... Args> class Event {
public:
    using Token = uint64_t;
    using Callback = std::function<void(Args...)>;

    Token Subscribe(Callback cb) {
        Token t = ++m_nextToken;
        m_slots.push_back({t, std::make_shared<Callback>(std::move(cb))});
        return t;
    }

    // Same as Subscribe; reads like the C# `+=` it replaces.
    Token operator+=(Callback cb) { return Subscribe(std::move(cb)); }

    void Unsubscribe(Token t) {
        for (auto& s : m_slots)
            if (s.token == t) s.token = 0; // cleared now, erased once no Invoke is running
        Compact();
    }

    void Clear() {
        for (auto& s : m_slots)
            s.token = 0;
        Compact();
    }

    bool empty() const {
        for (auto& s : m_slots)
            if (s.token != 0) return false;
        return true;
    }
    size_t size() const {
        size_t n = 0;
        for (auto& s : m_slots)
            n += s.token != 0;
        return n;
    }

    void Invoke(Args... args) {
        ++m_depth;
        const size_t count = m_slots.size(); // new subscribers wait for the next Invoke
        for (size_t i = 0; i < count; ++i) {
            if (m_slots[i].token == 0) continue;
            // Held apart from the list, which a subscriber added meanwhile may move; sharing it, rather
            // than copying the callback, keeps an invoke from allocating.
            const std::shared_ptr<Callback> cb = m_slots[i].callback;
            (*cb)(args...);
        }
        --m_depth;
        Compact();
    }
    void operator()(Args... args) { Invoke(args...); }

private:
    struct Slot {
        Token token;
        std::shared_ptr<Callback> callback;
    };
    void Compact() {
        if (m_depth > 0) return;
        std::erase_if(m_slots, [](const Slot& s) { return s.token == 0; });
    }
    std::vector<Slot> m_slots;
    Token m_nextToken = 0;
    int m_depth = 0;
};

} // namespace engine
