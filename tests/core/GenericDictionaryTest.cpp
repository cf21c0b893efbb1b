// The editor dictionaries: loading the stored form, keeping positions in step, and their errors.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/GenericDictionary.h"
#include "core/SerializableDictionary.h"
#include "platform/log/Log.h"

namespace {

using Dict = GenericDictionary<std::string, int>;
using Pair = Dict::KeyValuePair;

// Fills the stored list directly and then runs the load step by hand. This is how the tests get
// duplicate pairs into a dictionary, since Add throws on a key that is already present.
Dict Loaded(std::vector<Pair> stored) {
    Dict d;
    d.list = std::move(stored);
    d.OnAfterDeserialize();
    return d;
}

// Reads the raw list rather than Keys(), so pairs the load skipped show up here too. After a load
// with duplicates the two can differ.
std::vector<std::string> ListKeys(const Dict& d) {
    std::vector<std::string> keys;
    for (const auto& pair : d.list) keys.push_back(pair.Key);
    return keys;
}

TEST(GenericDictionaryTest, LoadKeepsFirstOfDuplicateKeys) {
    Dict d = Loaded({{"A", 1}, {"B", 2}, {"A", 3}});
    EXPECT_TRUE(d.keyCollision);
    EXPECT_EQ(d.Count(), 2);
    EXPECT_EQ(d.Get("A"), 1);
    EXPECT_EQ(d.Get("B"), 2);
    EXPECT_EQ(d.list.size(), 3u);  // the skipped pair is kept for the next save
    // Positions refer to the stored list, so A maps to its first pair at 0 and not to the skipped
    // one at 2.
    EXPECT_EQ(d.indexByKey().at("A"), 0u);
    EXPECT_EQ(d.indexByKey().at("B"), 1u);

    // A second load into the same object has to start from nothing: the collision flag drops back
    // to false and keys from the earlier list are gone.
    d.list = {{"C", 7}};
    d.OnAfterDeserialize();
    EXPECT_FALSE(d.keyCollision);
    EXPECT_FALSE(d.ContainsKey("A"));
    EXPECT_EQ(d.Get("C"), 7);
}

TEST(GenericDictionaryTest, LoadSkipsNullKeys) {
    // A shared_ptr key is used because it can be null, which a std::string key cannot.
    auto a = std::make_shared<int>(1);
    GenericDictionary<std::shared_ptr<int>, std::string> d;
    d.list = {{nullptr, "nothing"}, {a, "a"}};
    d.OnAfterDeserialize();
    // A null key raises the same flag as a duplicate key does.
    EXPECT_TRUE(d.keyCollision);
    EXPECT_EQ(d.Count(), 1);
    EXPECT_EQ(d.Get(a), "a");
    // The skipped null pair still occupies position 0, so the first usable key sits at 1 although
    // Count() is 1.
    EXPECT_EQ(d.indexByKey().at(a), 1u);
    EXPECT_THROW(d.Add(nullptr, "x"), std::invalid_argument);
}

TEST(GenericDictionaryTest, RemoveThenWriteReplacesTheRightPair) {
    Dict d;
    d.Add("A", 1);
    d.Add("B", 2);
    d.Add("C", 3);
    EXPECT_TRUE(d.Remove("A"));
    // Erasing position 0 moves B from 1 to 0 and C from 2 to 1; the index has to follow the list.
    EXPECT_EQ(d.indexByKey().at("B"), 0u);
    EXPECT_EQ(d.indexByKey().at("C"), 1u);

    // These writes go through the index. With the old positions, C would be written at 2, past the
    // end of a two-pair list, and B at 1, over C's pair.
    d.Set("C", 30);
    d.Set("B", 20);
    ASSERT_EQ(d.list.size(), 2u);
    EXPECT_EQ(d.list[0].Key, "B");
    EXPECT_EQ(d.list[0].Value, 20);
    EXPECT_EQ(d.list[1].Key, "C");
    EXPECT_EQ(d.list[1].Value, 30);

    d.Set("D", 4);  // a new key appends
    EXPECT_EQ(ListKeys(d), (std::vector<std::string>{"B", "C", "D"}));
    EXPECT_EQ(d.indexByKey().at("D"), 2u);
    EXPECT_FALSE(d.Remove("A"));
    EXPECT_EQ(d.Count(), 3);
}

TEST(GenericDictionaryTest, RemoveAfterLoadWithSkippedPairs) {
    // After the load the index holds A at 0, B at 1 and C at 3, because the second A keeps its
    // place at 2 without being indexed.
    Dict d = Loaded({{"A", 1}, {"B", 2}, {"A", 3}, {"C", 4}});
    EXPECT_TRUE(d.Remove("A"));
    // The skipped (A, 3) stays in the list but is not a key; later positions moved up by one.
    EXPECT_EQ(ListKeys(d), (std::vector<std::string>{"B", "A", "C"}));
    EXPECT_FALSE(d.ContainsKey("A"));
    EXPECT_EQ(d.indexByKey().at("C"), 2u);
    // The write must land on C at its new position 2. The leftover A pair next to it at position 1
    // has to keep its 3.
    d.Set("C", 40);
    EXPECT_EQ(d.list[2].Value, 40);
    EXPECT_EQ(d.list[1].Value, 3);
}

TEST(GenericDictionaryTest, AddOfPresentKeyFailsAndChangesNothing) {
    Dict d;
    d.Add(Pair("A", 1));
    EXPECT_THROW(d.Add("A", 2), std::invalid_argument);
    EXPECT_EQ(d.Get("A"), 1);
    // The size check shows that the failed Add did not append to the list before throwing.
    EXPECT_EQ(d.list.size(), 1u);
    EXPECT_THROW(d.Get("missing"), std::out_of_range);
    // The starting value -1 shows that a failed lookup leaves the output argument untouched.
    int value = -1;
    EXPECT_FALSE(d.TryGetValue("missing", value));
    EXPECT_EQ(value, -1);
    EXPECT_TRUE(d.TryGetValue("A", value));
    EXPECT_EQ(value, 1);
}

TEST(GenericDictionaryTest, PairOperationsCompareValues) {
    Dict d;
    d.Add("A", 1);
    EXPECT_TRUE(d.Contains(Pair("A", 1)));
    EXPECT_FALSE(d.Contains(Pair("A", 2)));
    // Removing by pair needs the value to match as well: (A, 2) leaves (A, 1) in place, where
    // Remove("A") would have erased it.
    EXPECT_FALSE(d.Remove(Pair("A", 2)));
    EXPECT_TRUE(d.ContainsKey("A"));
    EXPECT_TRUE(d.Remove(Pair("A", 1)));
    EXPECT_EQ(d.Count(), 0);
    EXPECT_TRUE(d.list.empty());
}

TEST(GenericDictionaryTest, EnumerationFollowsTheStoredOrder) {
    Dict d = Loaded({{"Z", 1}, {"M", 2}, {"Z", 9}, {"A", 3}});
    d.Add("B", 4);
    // The order is that of the list, not alphabetical. The second Z is skipped, so its 9 is absent
    // from the values, and B comes last because Add appends.
    EXPECT_EQ(d.Keys(), (std::vector<std::string>{"Z", "M", "A", "B"}));
    EXPECT_EQ(d.Values(), (std::vector<int>{1, 2, 3, 4}));
    d.Clear();
    EXPECT_EQ(d.Count(), 0);
    EXPECT_TRUE(d.list.empty());
    EXPECT_TRUE(d.indexByKey().empty());
    EXPECT_FALSE(d.IsReadOnly());
}

TEST(GenericDictionaryTest, CopyToChecksInOrder) {
    Dict d;
    d.Add("A", 1);
    d.Add("B", 2);

    struct Case {
        const char* label;
        bool nullArray;
        size_t arraySize;
        int start;
        const char* message;  // null when the copy succeeds
    };
    // Two pairs must fit from the start index on: size 2 from 1 leaves one slot and fails, size 3
    // from 1 leaves exactly two. Start 5 in size 2 has its own row because 2 - 5 wraps to a huge
    // number in unsigned arithmetic.
    const std::vector<Case> cases{
        {"null array wins over negative start", true, 0, -1, "The array cannot be null."},
        {"negative start wins over no room", false, 1, -1, "The starting array index cannot be negative."},
        {"no room", false, 2, 1, "The destination array has fewer elements than the collection."},
        {"start past the end", false, 2, 5, "The destination array has fewer elements than the collection."},
        {"exact fit", false, 3, 1, nullptr},
    };
    for (const Case& c : cases) {
        // The "-" filler marks slots that the copy has not touched.
        std::vector<Pair> array(c.arraySize, Pair("-", 0));
        std::vector<Pair>* target = c.nullArray ? nullptr : &array;
        if (!c.message) {
            d.CopyTo(target, c.start);
            EXPECT_EQ(array[0].Key, "-") << c.label;
            EXPECT_EQ(array[1].Key, "A") << c.label;
            EXPECT_EQ(array[2].Key, "B") << c.label;
            continue;
        }
        try {
            d.CopyTo(target, c.start);
            ADD_FAILURE() << c.label << ": no error";
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), c.message) << c.label;
            // Only the negative start with a real array may be an out_of_range. The first row also
            // has start -1, but its null array is reported first and with another exception type.
            EXPECT_EQ(c.start < 0 && !c.nullArray, dynamic_cast<const std::out_of_range*>(&e) != nullptr)
                << c.label;
        }
        for (const Pair& p : array) EXPECT_EQ(p.Key, "-") << c.label << ": nothing written";
    }
}

TEST(SerializableDictionaryTest, RoundTripsThroughParallelLists) {
    SerializableDictionary<std::string, int> d;
    d["one"] = 1;
    d["two"] = 2;
    d.OnBeforeSerialize();
    ASSERT_EQ(d.keys.size(), 2u);
    ASSERT_EQ(d.values.size(), 2u);
    // Matches each key with the value at the same index, so the check does not depend on which key
    // was written first.
    for (size_t i = 0; i < d.keys.size(); ++i) EXPECT_EQ(d.at(d.keys[i]), d.values[i]);

    SerializableDictionary<std::string, int> loaded;
    loaded.keys = d.keys;
    loaded.values = d.values;
    loaded.OnAfterDeserialize();
    EXPECT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded.at("two"), 2);
}

TEST(SerializableDictionaryTest, BrokenStoredFormIsLoggedNotRaised) {
    platform::LogCapture log;
    SerializableDictionary<std::string, int> d;
    // This entry must disappear even though the load fails, which is why the dictionary is
    // expected to be empty below.
    d["stale"] = 9;
    d.keys = {"a", "b", "c"};
    d.values = {1, 2};
    d.OnAfterDeserialize();
    EXPECT_TRUE(d.empty());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info,
                             "deserialize failed with there are 3 keys and 2 values after deserialization. "
                             "Make sure that both key and value types are serializable."));

    // A duplicate key stops the rebuild; what came before it stays.
    log.Clear();
    // a and b go in, the second a stops the rebuild at index 2, and c at index 3 is never reached.
    // That leaves two entries, with a still 1.
    d.keys = {"a", "b", "a", "c"};
    d.values = {1, 2, 3, 4};
    d.OnAfterDeserialize();
    EXPECT_EQ(d.size(), 2u);
    EXPECT_EQ(d.at("a"), 1);
    EXPECT_EQ(d.count("c"), 0u);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "deserialize failed with "));
}

}  // namespace
