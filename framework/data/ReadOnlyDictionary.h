#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/OrderedMap.h"

namespace game {

// A read-only view over a map owned elsewhere; the map must outlive the view. Reads forward to the
// map. Add, Remove, Clear and Set change nothing: they log "This dictionary is read-only" and return false.
template <typename K, typename V> class ReadOnlyDictionary {
public:
    explicit ReadOnlyDictionary(const engine::OrderedMap<K, V>& dictionary) : _dictionary(&dictionary) {}

    bool ContainsKey(const K& key) const { return _dictionary->Contains(key); }
    bool TryGetValue(const K& key, V& value) const {
        const V* found = _dictionary->Find(key);
        if (!found) return false;
        value = *found;
        return true;
    }
    // The value of `key`, or nullptr when missing.
    const V* operator[](const K& key) const { return _dictionary->Find(key); }
    std::vector<K> Keys() const {
        std::vector<K> keys;
        for (const auto& [k, v] : *_dictionary)
            keys.push_back(k);
        return keys;
    }
    std::vector<V> Values() const {
        std::vector<V> values;
        for (const auto& [k, v] : *_dictionary)
            values.push_back(v);
        return values;
    }
    size_t Count() const { return _dictionary->size(); }
    bool IsReadOnly() const { return true; }
    auto begin() const { return _dictionary->begin(); }
    auto end() const { return _dictionary->end(); }

    bool Add(const K&, const V&) { return Refuse(); }
    bool Set(const K&, const V&) { return Refuse(); }
    bool Remove(const K&) { return Refuse(); }
    bool Clear() { return Refuse(); }

private:
    static bool Refuse() {
        engine::Log::Error("This dictionary is read-only");
        return false;
    }
    const engine::OrderedMap<K, V>* _dictionary;
};

} // namespace game
