// The open-addressing label table.
#include "HashTable.h"

#include <algorithm>
#include <climits>

namespace qv {

THashTable::THashTable(int bucketCount, int probeStep) {
    // Counts below 1 become 1 and counts above MaxBuckets are cut to it.
    int count = std::clamp(bucketCount, 1, MaxBuckets);
    m_buckets.resize(static_cast<size_t>(count));
    // The double modulo gives a non-negative step even for a negative probeStep: with 10 buckets,
    // -3 gives ((-3 % 10) + 10) % 10 = 7.
    m_step = ((probeStep % count) + count) % count;
    // A step of 0 would never leave the home bucket, so it becomes 1; with a single bucket 1 % 1
    // is 0, which still reaches the only bucket.
    if (m_step == 0) m_step = 1 % count;
}

std::uint32_t THashTable::HashValue(std::string_view name) {
    auto h = static_cast<std::uint32_t>(name.size());
    // Each byte is xored into the hash rotated left by 5 bits: for "A", h starts at 1, rotates to
    // 32, and 32 ^ 65 gives 97.
    for (unsigned char c : name) h = ((h << 5) ^ (h >> 27)) ^ c;
    return h;
}

int THashTable::BucketOf(std::uint32_t hash, int count) {
    auto signedHash = static_cast<std::int32_t>(hash);
    // Negating the smallest int32 would overflow, so that one hash goes to bucket 0.
    if (signedHash == INT32_MIN) return 0;
    if (signedHash < 0) signedHash = -signedHash;
    return signedHash % count;
}

bool THashTable::Insert(Item item, std::string_view name) {
    if (name.empty() || m_entries >= BucketCount()) return false;
    name = name.substr(0, MaxNameLength);
    int index = Hash(name);
    // A step sharing a factor with the count visits only some buckets: give up after a lap.
    for (int steps = 0; !m_buckets[static_cast<size_t>(index)].name.empty(); ++steps) {
        // With 10 buckets and step 5, a name homed at bucket 2 only reaches buckets 2 and 7; when
        // both are taken, this returns false although other buckets are free.
        if (steps >= BucketCount()) return false;
        // Each bucket passed counts a probe, marking it as lying on some probe path so IndexOf
        // searches on past it.
        ++m_buckets[static_cast<size_t>(index)].probes;
        index = Next(index);
        ++m_collisions;
    }
    Bucket& bucket = m_buckets[static_cast<size_t>(index)];
    ++bucket.probes;
    bucket.name = std::string(name);
    bucket.item = item;
    ++m_insertions;
    ++m_entries;
    return true;
}

int THashTable::IndexOf(std::string_view name) const {
    if (name.empty()) return -1;
    name = name.substr(0, MaxNameLength);
    int index = Hash(name);
    for (int steps = 0; steps < BucketCount(); ++steps) {
        const Bucket& bucket = m_buckets[static_cast<size_t>(index)];
        // The name was cut to 50 characters as on insertion; with duplicates, the first one along
        // the probe sequence is found.
        if (bucket.name == name) return index;
        // A bucket no insertion ever reached ends the search, since nothing inserted could lie
        // beyond it on this path.
        if (bucket.probes < 1) return -1;
        index = Next(index);
    }
    return -1;
}

Item THashTable::Find(std::string_view name) const {
    int index = IndexOf(name);
    return index < 0 ? Item{} : m_buckets[static_cast<size_t>(index)].item;
}

void THashTable::Reset() {
    // Fresh buckets also zero their probe counts, so later lookups stop at the emptied buckets.
    std::fill(m_buckets.begin(), m_buckets.end(), Bucket{});
    m_entries = m_collisions = m_insertions = 0;
}

void THashTable::ForEach(const std::function<void(Item)>& callback) const {
    for (const Bucket& bucket : m_buckets)
        if (!bucket.name.empty()) callback(bucket.item);
}

}  // namespace qv
