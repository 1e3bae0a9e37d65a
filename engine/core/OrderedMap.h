#pragma once
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// A map that enumerates in insertion order. Replacing a value keeps its place; Find never inserts.
// Erase is O(n) in the number of entries (the game's maps are small and erased rarely).
template <typename K, typename V, typename Hash = std::hash<K>> class OrderedMap {
public:
    using Entry = std::pair<K, V>;

    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    bool Contains(const K& key) const { return m_index.count(key) != 0; }

    V* Find(const K& key) {
        auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : &m_entries[it->second].second;
    }
    const V* Find(const K& key) const {
        auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : &m_entries[it->second].second;
    }

    // The value of `key`, or `fallback` when it is missing. Adds nothing.
    V GetValue(const K& key, V fallback = V{}) const {
        const V* v = Find(key);
        return v ? *v : fallback;
    }

    // Replaces the value of `key` in place, or appends a new entry.
    V& SetValue(const K& key, V value) {
        auto it = m_index.find(key);
        if (it != m_index.end()) return m_entries[it->second].second = std::move(value);
        m_index.emplace(key, m_entries.size());
        m_entries.emplace_back(key, std::move(value));
        return m_entries.back().second;
    }

    // The value of `key`, appended default-constructed if missing.
    V& operator[](const K& key) {
        if (V* v = Find(key)) return *v;
        return SetValue(key, V{});
    }

    // Appends only when the key is new. Returns false (and changes nothing) for a duplicate.
    bool TryAdd(const K& key, V value) {
        if (Contains(key)) return false;
        SetValue(key, std::move(value));
        return true;
    }

    bool Erase(const K& key) {
        auto it = m_index.find(key);
        if (it == m_index.end()) return false;
        size_t pos = it->second;
        m_index.erase(it);
        m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(pos));
        for (auto& [k, i] : m_index)
            if (i > pos) --i;
        return true;
    }

    void Clear() {
        m_entries.clear();
        m_index.clear();
    }

    auto begin() { return m_entries.begin(); }
    auto end() { return m_entries.end(); }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }
    const Entry& At(size_t i) const { return m_entries[i]; }
    Entry& At(size_t i) { return m_entries[i]; }

private:
    std::vector<Entry> m_entries;
    std::unordered_map<K, size_t, Hash> m_index;
};

} // namespace engine
