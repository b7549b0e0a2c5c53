// The trie and the open-addressing table.
#include <gtest/gtest.h>

#include <climits>

#include "script/HashTable.h"
#include "script/NameTree.h"

using namespace qv;

// "a" is inserted after its extension "ab"; both keys keep their own payloads.
TEST(NameTree, PrefixesAndCase) {
    TNameTree tree;
    int x = 1, y = 2;
    EXPECT_TRUE(tree.Insert("ab", Item::Ref(&x)));
    EXPECT_TRUE(tree.Insert("a", Item::Ref(&y)));
    EXPECT_EQ(tree.Find("a").As<int>(), &y);
    EXPECT_EQ(tree.Find("ab").As<int>(), &x);
    // Lookup is case sensitive, and neither a longer key nor the empty key is found.
    EXPECT_TRUE(tree.Find("Ab").IsEmpty());
    EXPECT_TRUE(tree.Find("abc").IsEmpty());
    EXPECT_TRUE(tree.Find("").IsEmpty());
    // Remove hands back the removed payload and leaves the longer key "ab" intact.
    EXPECT_EQ(tree.Remove("a").As<int>(), &y);
    EXPECT_TRUE(tree.Find("a").IsEmpty());
    EXPECT_EQ(tree.Find("ab").As<int>(), &x);
    EXPECT_TRUE(tree.Remove("zz").IsEmpty());
    tree.Insert("ab", Item::Int(7));  // overwrites
    EXPECT_EQ(tree.Find("ab"), Item::Int(7));
}

TEST(NameTree, KeysOutsideTheAlphabetAreRefused) {
    TNameTree tree;
    // '{', '|' and '~' lie just past 'z'; tab, UTF-8 bytes and the empty key are refused too.
    for (const char* key : {"a{b", "|", "~x", "\xC5\xBE", "tab\t", ""}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(tree.Insert(key, Item::Int(1)));
        EXPECT_TRUE(tree.Find(key).IsEmpty());
    }
    // Space and 'z' are accepted at the two ends of the range.
    EXPECT_TRUE(tree.Insert(" z", Item::Int(1)));  // both ends of the range
}

TEST(NameTree, ForEachVisitsEveryPayloadAndMayRemove) {
    TNameTree tree;
    const char* names[] = {"z", "a", "ab", "abc", "b", "hlavni", "A_1"};
    for (int i = 0; i < 7; ++i) tree.Insert(names[i], Item::Int(i + 1));
    // A payload of 0 reads as no payload, so ForEach skips it.
    tree.Insert("zero", Item::Int(0));  // zero payload is not reported
    std::vector<int> seen;
    tree.ForEach([&](Item item) {
        seen.push_back(item.value);
        // Removing "ab" during the walk still reports all seven values and leaves "abc" in place.
        if (item.value == 3) tree.Remove("ab");
    });
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(tree.Find("ab").IsEmpty());
    EXPECT_EQ(tree.Find("abc"), Item::Int(4));
    // After Clear nothing is visited or found, yet the tree accepts inserts again.
    tree.Clear();
    int count = 0;
    tree.ForEach([&](Item) { ++count; });
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(tree.Find("abc").IsEmpty());
    tree.Insert("abc", Item::Int(9));  // usable after Clear
    EXPECT_EQ(tree.Find("abc"), Item::Int(9));
}

TEST(HashTable, HashFunction) {
    THashTable table(1000, 1);
    // These expected values are pinned exactly.
    EXPECT_EQ(table.Hash(""), 0);
    EXPECT_EQ(table.Hash("a"), 65);
    // ((2 << 5) ^ 97) = 33, then (33 << 5) ^ 98 = 1056 ^ 98 = 1090.
    EXPECT_EQ(THashTable(100000, 1).Hash("ab"), 1090);
    // Lengths 1 … 97 over every byte value, high ones included, must always hash into 0 … 999.
    for (int n = 0; n < 2000; ++n) {
        int h = table.Hash(std::string(static_cast<size_t>(n % 97 + 1), static_cast<char>(n % 256)));
        ASSERT_GE(h, 0);
        ASSERT_LT(h, 1000);
    }
}

TEST(HashTable, NegativeHashes) {
    // The unsigned hash is read as a signed value. A negative one gives its magnitude modulo the
    // bucket count, and INT32_MIN, whose magnitude does not fit, gives bucket 0.
    EXPECT_EQ(THashTable::BucketOf(0x80000000u, 7), 0);  // |INT32_MIN| does not fit
    EXPECT_EQ(THashTable::BucketOf(0xFFFFFFFFu, 7), 1);  // -1 -> 1
    EXPECT_EQ(THashTable::BucketOf(0xFFFFFFF6u, 7), 3);  // -10 -> 10 % 7
}

// The table has 10 buckets, and a collision steps on by 1.
TEST(HashTable, CollisionsProbeOnward) {
    THashTable table(10, 1);
    // "a" hashes to 65 % 10 = 5; find another name landing in bucket 5.
    std::string other;
    for (char c = 'b'; c <= 'z' && other.empty(); ++c)
        if (table.Hash(std::string(1, c)) == 5) other = std::string(1, c);
    if (other.empty())
        for (char c = 'A'; c <= 'Z' && other.empty(); ++c)
            if (table.Hash(std::string(1, c)) == 5) other = std::string(1, c);
    ASSERT_FALSE(other.empty());
    EXPECT_TRUE(table.Insert(Item::Int(1), "a"));
    EXPECT_TRUE(table.Insert(Item::Int(2), other));
    // The second name probes on to bucket 6. Bucket 5 records that 2 probes were made through it,
    // and one collision is counted.
    EXPECT_EQ(table.IndexOf("a"), 5);
    EXPECT_EQ(table.IndexOf(other), 6);
    EXPECT_EQ(table.At(5).probes, 2);
    EXPECT_EQ(table.Find(other), Item::Int(2));
    EXPECT_EQ(table.Collisions(), 1);
    EXPECT_EQ(table.IndexOf("nope"), -1);
    std::vector<int> order;
    table.ForEach([&](Item it) { order.push_back(it.value); });
    // ForEach walks buckets in index order: bucket 5, then bucket 6.
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    table.Reset();
    EXPECT_EQ(table.Entries(), 0);
    EXPECT_EQ(table.IndexOf("a"), -1);
}

TEST(HashTable, LimitsNeverLoopOrOverflow) {
    THashTable full(3, 1);
    EXPECT_TRUE(full.Insert(Item::Int(1), "x"));
    EXPECT_TRUE(full.Insert(Item::Int(2), "x"));  // the same name twice takes two buckets
    EXPECT_TRUE(full.Insert(Item::Int(3), "y"));
    // Once all three buckets are taken, a fourth insert fails, as does an empty name.
    EXPECT_FALSE(full.Insert(Item::Int(4), "z"));
    EXPECT_EQ(full.Entries(), 3);
    EXPECT_FALSE(full.Insert(Item::Int(5), ""));
    // Even with every bucket taken, a lookup gives up after probing them all.
    EXPECT_EQ(full.IndexOf("absent"), -1);  // every bucket probed: the lookup still ends

    // Step 2 in 4 buckets visits only half of them: insertion gives up instead of spinning.
    THashTable halves(4, 2);
    int inserted = 0;
    for (int i = 0; i < 4; ++i) inserted += halves.Insert(Item::Int(i + 1), "same");
    // With step 2 in 4 buckets, the same name visits only its start bucket and the one two away,
    // so exactly 2 inserts succeed.
    EXPECT_EQ(inserted, 2);

    // Requested sizes are clamped: anything above MaxBuckets becomes MaxBuckets, and 0 becomes 1.
    EXPECT_EQ(THashTable(1000000, 1).BucketCount(), THashTable::MaxBuckets);
    EXPECT_EQ(THashTable(0, 0).BucketCount(), 1);
    THashTable longNames(10, 3);
    std::string name(80, 'q');
    longNames.Insert(Item::Int(1), name);
    // An 80-character name is stored cut to 50 characters.
    EXPECT_EQ(longNames.At(longNames.IndexOf(name)).name.size(), 50u);
}
