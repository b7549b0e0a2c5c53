// The open-addressing table the drawer keys its labels by.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "NameTree.h"

namespace qv {

class THashTable {
public:
    static constexpr int MaxBuckets = 100000;
    static constexpr size_t MaxNameLength = 50;

    struct Bucket {
        std::string name;  // empty: the bucket is free
        int probes = 0;    // insertions that landed on or passed through this bucket
        Item item;
    };

    // A table of [bucketCount] buckets (1 … 100000; larger requests are cut) probed with
    // [probeStep] (taken modulo the count; a step of 0 becomes 1).
    THashTable(int bucketCount, int probeStep);

    // The home bucket of [name]: the rotating-xor hash of its bytes modulo the count.
    int Hash(std::string_view name) const { return BucketOf(HashValue(name), BucketCount()); }

    // The 32-bit rotating-xor hash of [name]'s bytes, seeded with its length.
    static std::uint32_t HashValue(std::string_view name);

    // The bucket of a 32-bit [hash] among [count]: |hash| modulo count, where the one
    // value whose magnitude does not fit (the smallest integer) maps to 0.
    static int BucketOf(std::uint32_t hash, int count);

    // Stores [item] under [name] (cut to 50 characters) in the first free bucket of its
    // probe sequence. Does nothing for an empty name or a full table; the same name may be
    // inserted more than once.
    bool Insert(Item item, std::string_view name);

    // The bucket holding [name], or -1.
    int IndexOf(std::string_view name) const;

    // The item stored under [name], or the empty item.
    Item Find(std::string_view name) const;

    // Frees every bucket and zeroes every count.
    void Reset();

    // Calls [callback] with the item of every occupied bucket, in bucket order.
    void ForEach(const std::function<void(Item)>& callback) const;

    int BucketCount() const { return static_cast<int>(m_buckets.size()); }
    int ProbeStep() const { return m_step; }
    int Entries() const { return m_entries; }
    int Collisions() const { return m_collisions; }
    int Insertions() const { return m_insertions; }
    const Bucket& At(int index) const { return m_buckets[static_cast<size_t>(index)]; }

private:
    int Next(int index) const { return static_cast<int>((static_cast<long long>(index) + m_step) % BucketCount()); }

    std::vector<Bucket> m_buckets;
    int m_step;
    int m_entries = 0;
    int m_collisions = 0;
    int m_insertions = 0;
};

}  // namespace qv
