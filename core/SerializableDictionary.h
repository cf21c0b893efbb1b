/*
 * Copies the map's entries into two lists before storing and rebuilds the map from them after
 * loading. Entry i of one list belongs to entry i of the other. Changes to the map do not reach
 * the lists in between, so OnBeforeSerialize must run before they are written and
 * OnAfterDeserialize after they are filled.
 */
#pragma once
// Hash dictionary whose stored form is two parallel lists, keys and values.
// A broken stored form is logged and the dictionary keeps what could be added; it never throws.

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/GenericDictionary.h"
#include "platform/log/Log.h"

template <class TKey, class TValue, class Hash = std::hash<TKey>, class KeyEqual = std::equal_to<TKey>>
class SerializableDictionary : public std::unordered_map<TKey, TValue, Hash, KeyEqual> {
public:
    std::vector<TKey> keys;
    std::vector<TValue> values;

    void OnBeforeSerialize() {
        keys.clear();
        values.clear();
        for (const auto& [key, value] : *this) {
            keys.push_back(key);
            values.push_back(value);
        }
    }

    void OnAfterDeserialize() {
        this->clear();
        // With unequal lengths no pair is used, and the dictionary stays empty.
        if (keys.size() != values.size()) {
            Fail("there are " + std::to_string(keys.size()) + " keys and " + std::to_string(values.size()) +
                 " values after deserialization. Make sure that both key and value types are serializable.");
            return;
        }
        for (size_t i = 0; i < keys.size(); ++i) {
            if (DictionaryKeyIsMissing(keys[i])) {
                Fail("Value cannot be null.");
                return;
            }
            // emplace refuses a duplicate: keys a, b, a, c keep the first a and b, and c is not
            // reached.
            if (!this->emplace(keys[i], values[i]).second) {
                Fail("An item with the same key has already been added.");
                return;
            }
        }
    }

private:
    static void Fail(const std::string& reason) { platform::Log::Info("deserialize failed with " + reason); }
};
