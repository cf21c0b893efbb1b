#pragma once
// Ordered dictionary that designers fill as a list of key/value pairs (the stored form).
// After loading, the list is rebuilt into a lookup; of several pairs with one key the first wins,
// the rest stay in the list untouched so storing again loses nothing.

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

// A key that is a null handle cannot be looked up; stored pairs with such a key are skipped.
template <class TKey>
bool DictionaryKeyIsMissing(const TKey& key) {
    if constexpr (std::is_pointer_v<TKey>) {
        return key == nullptr;
    } else if constexpr (requires(const TKey& k) {
                             k.get();
                             static_cast<bool>(k);
                         }) {
        return !static_cast<bool>(key);
    } else {
        return false;
    }
}

template <class TKey, class TValue, class Hash = std::hash<TKey>, class KeyEqual = std::equal_to<TKey>>
class GenericDictionary {
public:
    struct KeyValuePair {
        TKey Key{};
        TValue Value{};
        KeyValuePair() = default;
        KeyValuePair(TKey key, TValue value) : Key(std::move(key)), Value(std::move(value)) {}
    };

    // The stored form. A loader that fills it directly must call OnAfterDeserialize before any lookup.
    std::vector<KeyValuePair> list;
    // Set by the rebuild when a stored pair had to be skipped.
    bool keyCollision = false;

    // Throws std::out_of_range for a missing key.
    const TValue& Get(const TKey& key) const {
        auto it = dict_.find(key);
        if (it == dict_.end()) throw std::out_of_range("The given key was not present in the dictionary.");
        return it->second;
    }

    // Replaces the key's pair in place, keeping the order; a new key appends a pair.
    void Set(const TKey& key, TValue value) {
        RejectMissingKey(key);
        dict_.insert_or_assign(key, value);
        auto at = indexByKey_.find(key);
        if (at != indexByKey_.end() && at->second < list.size()) {
            list[at->second] = KeyValuePair(key, std::move(value));
        } else {
            list.emplace_back(key, std::move(value));
            indexByKey_[key] = list.size() - 1;
        }
    }

    // Throws std::invalid_argument when the key is already present; nothing changes then.
    void Add(const TKey& key, TValue value) {
        RejectMissingKey(key);
        if (!dict_.emplace(key, value).second) {
            throw std::invalid_argument("An item with the same key has already been added.");
        }
        list.emplace_back(key, std::move(value));
        indexByKey_[key] = list.size() - 1;
    }
    void Add(const KeyValuePair& pair) { Add(pair.Key, pair.Value); }

    bool Remove(const TKey& key) {
        if (dict_.erase(key) == 0) return false;
        auto at = indexByKey_.find(key);
        if (at == indexByKey_.end()) return true;
        const size_t p = at->second;
        indexByKey_.erase(at);
        if (p < list.size()) list.erase(list.begin() + static_cast<std::ptrdiff_t>(p));
        for (auto& [k, position] : indexByKey_) {
            if (position > p) --position;
        }
        return true;
    }

    bool Remove(const KeyValuePair& pair) { return Contains(pair) && Remove(pair.Key); }

    bool ContainsKey(const TKey& key) const { return dict_.find(key) != dict_.end(); }

    bool TryGetValue(const TKey& key, TValue& value) const {
        auto it = dict_.find(key);
        if (it == dict_.end()) return false;
        value = it->second;
        return true;
    }

    // True when the key is present with an equal value.
    bool Contains(const KeyValuePair& pair) const {
        auto it = dict_.find(pair.Key);
        return it != dict_.end() && it->second == pair.Value;
    }

    int Count() const { return static_cast<int>(dict_.size()); }
    bool IsReadOnly() const { return isReadOnly_; }

    void Clear() {
        dict_.clear();
        list.clear();
        indexByKey_.clear();
    }

    // The accepted pairs in the order of the stored list.
    std::vector<KeyValuePair> Pairs() const {
        std::vector<std::pair<size_t, const TKey*>> order;
        order.reserve(indexByKey_.size());
        for (const auto& [key, position] : indexByKey_) order.emplace_back(position, &key);
        std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<KeyValuePair> pairs;
        pairs.reserve(order.size());
        for (const auto& entry : order) {
            auto it = dict_.find(*entry.second);
            if (it != dict_.end()) pairs.emplace_back(it->first, it->second);
        }
        return pairs;
    }
    std::vector<TKey> Keys() const {
        std::vector<TKey> keys;
        for (auto& pair : Pairs()) keys.push_back(std::move(pair.Key));
        return keys;
    }
    std::vector<TValue> Values() const {
        std::vector<TValue> values;
        for (auto& pair : Pairs()) values.push_back(std::move(pair.Value));
        return values;
    }

    // Writes the pairs into an existing array from arrayIndex on; the array does not grow.
    void CopyTo(std::vector<KeyValuePair>* array, int arrayIndex) const {
        if (array == nullptr) throw std::invalid_argument("The array cannot be null.");
        if (arrayIndex < 0) throw std::out_of_range("The starting array index cannot be negative.");
        if (static_cast<long long>(array->size()) - arrayIndex < Count()) {
            throw std::invalid_argument("The destination array has fewer elements than the collection.");
        }
        size_t i = static_cast<size_t>(arrayIndex);
        for (auto& pair : Pairs()) (*array)[i++] = std::move(pair);
    }

    // The stored list is always current, so there is nothing to write back.
    void OnBeforeSerialize() {}

    void OnAfterDeserialize() {
        dict_.clear();
        indexByKey_.clear();
        keyCollision = false;
        for (size_t i = 0; i < list.size(); ++i) {
            const TKey& key = list[i].Key;
            if (DictionaryKeyIsMissing(key) || dict_.find(key) != dict_.end()) {
                keyCollision = true;
                continue;
            }
            dict_.emplace(key, list[i].Value);
            indexByKey_.emplace(key, i);
        }
    }

    // Position in `list` of each accepted key.
    const std::unordered_map<TKey, size_t, Hash, KeyEqual>& indexByKey() const { return indexByKey_; }

private:
    static void RejectMissingKey(const TKey& key) {
        if (DictionaryKeyIsMissing(key)) throw std::invalid_argument("Value cannot be null.");
    }

    std::unordered_map<TKey, size_t, Hash, KeyEqual> indexByKey_;
    std::unordered_map<TKey, TValue, Hash, KeyEqual> dict_;
    bool isReadOnly_ = false;
};
