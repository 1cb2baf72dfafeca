/*
 * Keeps one native font per distinct description in a table of buckets and counts the references
 * to it. AcquireFont searches the bucket of the name's hash and either counts up or makes a new
 * entry; ReleaseFont searches the same way and drops the entry with its last reference. The public
 * lookups and counters take m_Lock for their whole length, while GetBucket and GrowFor take no
 * lock and rely on their caller for it. Each acquire needs one release with an equal description.
 */
#include "Vela/Graphics/CFontManager.h"

#include "Platform/Locks/CMutex.h"

#include "Platform/ObjC/Runtime.h"
#include "Vela/Graphics/CFont.h"
#include "Vela/Graphics/NativeImage.h"

#include <algorithm>
#include <iterator>

namespace Vela::Graphics
{
namespace
{
// Bucket counts the table steps through; it starts at the first one not below 100.
constexpr int kBucketCounts[] = {53,      97,      193,      389,      769,      1543,      3079,      6151,
                                 12289,   24593,   49157,    98317,    196613,   393241,    786433,    1572869,
                                 3145739, 6291469, 12582917, 25165843, 50331653, 100663319, 201326611, 402653189};

int GetBucketCountFor(int count)
{
    // The first count not below the one asked for: 100 gives 193, 193 gives 193 and 194 gives 389.
    // Anything beyond the list gets its last count.
    auto const found = std::lower_bound(std::begin(kBucketCounts), std::end(kBucketCounts), count);
    return found != std::end(kBucketCounts) ? *found : kBucketCounts[std::size(kBucketCounts) - 1];
}
}

// A native font and the references shared fonts hold to it.
class CNativeFontHolder
{
public:
    explicit CNativeFontHolder(Platform::ObjC::Object* font)
        : m_Font(font)
    {
    }
    // A copy would release the same native font a second time.
    CNativeFontHolder(CNativeFontHolder const&) = delete;
    CNativeFontHolder& operator=(CNativeFontHolder const&) = delete;
    ~CNativeFontHolder() { SafeCFRelease(m_Font); }

    Platform::ObjC::Object* GetFont() const { return m_Font; }
    int GetCount() const { return m_Count; }
    void SetCount(int count) { m_Count = count; }

private:
    Platform::ObjC::Object* const m_Font;
    // Starts at 1 for the AcquireFont call that makes the entry, so that call does not count up.
    int m_Count = 1;
};

// The key is a copy of the caller's description, so later changes to that one cannot move the
// entry away from its bucket.
struct CFontManager::CEntry
{
    CEntry(IFontDescription const& description, Platform::ObjC::Object* font)
        : key(description)
        , holder(font)
    {
    }

    CFontDescription key;
    CNativeFontHolder holder;
};

CFontManager& CFontManager::GetInstance()
{
    static CFontManager s_Manager;
    return s_Manager;
}

CFontManager::CFontManager()
    : m_Buckets(static_cast<std::size_t>(GetBucketCountFor(100)))
{
    // The native fonts it keeps are objects of the runtime, which must outlive the manager.
    Platform::ObjC::EnsureRuntime();
}

// Defined here because destroying the buckets needs the complete CEntry, which the header only
// declares.
CFontManager::~CFontManager() = default;

CFontManager::CBucket& CFontManager::GetBucket(IFontDescription const& description)
{
    // Only the name is hashed. Descriptions that differ in height or weight alone share a bucket,
    // and IsSameFont tells them apart there.
    return m_Buckets[HashFontName(description.GetName()) % m_Buckets.size()];
}

CFontManager::CBucket const& CFontManager::GetBucket(IFontDescription const& description) const
{
    return m_Buckets[HashFontName(description.GetName()) % m_Buckets.size()];
}

void CFontManager::GrowFor(int count)
{
    // The table grows once there would be more entries than buckets: 193 entries fit in 193
    // buckets, and the 194th brings 389.
    if (count <= static_cast<int>(m_Buckets.size()))
        return;
    std::vector<CBucket> buckets(static_cast<std::size_t>(GetBucketCountFor(count)));
    // Every entry is placed anew, since its bucket depends on the bucket count. Only the pointers
    // move; the entries stay where they are in memory.
    for (CBucket& bucket : m_Buckets)
        for (std::unique_ptr<CEntry>& entry : bucket)
            buckets[HashFontName(entry->key.GetName()) % buckets.size()].push_back(std::move(entry));
    m_Buckets.swap(buckets);
}

Platform::ObjC::Object* CFontManager::AcquireFont(IFontDescription const& description)
{
    std::lock_guard<Platform::Locks::CMutex> const lock(m_Lock);
    CBucket& bucket = GetBucket(description);
    for (std::unique_ptr<CEntry> const& entry : bucket)
    {
        if (IsSameFont(entry->key, description))
        {
            entry->holder.SetCount(entry->holder.GetCount() + 1);
            return entry->holder.GetFont();
        }
    }
    CFont font(description);
    // The entry made below takes this pointer over, and its holder releases it.
    Platform::ObjC::Object* const native = font.DetachNativeFont();
    GrowFor(m_EntryCount + 1);
    // Looked up again because GrowFor may have replaced the table, which leaves the earlier bucket
    // reference dangling.
    GetBucket(description).push_back(std::make_unique<CEntry>(description, native));
    ++m_EntryCount;
    return native;
}

void CFontManager::ReleaseFont(IFontDescription const& description)
{
    std::lock_guard<Platform::Locks::CMutex> const lock(m_Lock);
    CBucket& bucket = GetBucket(description);
    auto const found = std::find_if(bucket.begin(), bucket.end(),
                                    [&description](std::unique_ptr<CEntry> const& entry)
                                    { return IsSameFont(entry->key, description); });
    if (found == bucket.end())
        return;
    CNativeFontHolder& holder = (*found)->holder;
    if (holder.GetCount() > 1)
    {
        holder.SetCount(holder.GetCount() - 1);
        return;
    }
    // Taken out of the bucket before the erase, so that the entry lives to the end of the
    // function. It is declared after the lock and so destroyed before it: the native font is
    // released with the lock still held.
    std::unique_ptr<CEntry> const entry = std::move(*found);
    bucket.erase(found);
    --m_EntryCount;
    entry->holder.SetCount(0);
}

int CFontManager::GetEntryCount() const
{
    std::lock_guard<Platform::Locks::CMutex> const lock(m_Lock);
    return m_EntryCount;
}

int CFontManager::GetReferenceCount(IFontDescription const& description) const
{
    std::lock_guard<Platform::Locks::CMutex> const lock(m_Lock);
    for (std::unique_ptr<CEntry> const& entry : GetBucket(description))
        if (IsSameFont(entry->key, description))
            return entry->holder.GetCount();
    return 0;
}
}
