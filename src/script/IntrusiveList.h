// An intrusive doubly linked list: the registries of objects and value lists keep their
// members in creation order and unlink any of them in constant time.
#pragma once

#include <cassert>
#include <cstddef>
#include <iterator>

namespace qv {

// The two neighbours of a member; a member not in any list has both null and is not First.
template <class T>
struct TIntrusiveLink {
    T* prev = nullptr;
    T* next = nullptr;
};

// A list threaded through the member [Link] of T. It owns nothing.
template <class T, TIntrusiveLink<T> T::*Link>
class TIntrusiveList {
public:
    TIntrusiveList() = default;
    TIntrusiveList(const TIntrusiveList&) = delete;
    TIntrusiveList& operator=(const TIntrusiveList&) = delete;

    // Appends [item], which must not be in a list of this kind.
    void PushBack(T* item) {
        TIntrusiveLink<T>& link = item->*Link;
        assert(link.prev == nullptr && link.next == nullptr && m_first != item);
        link.prev = m_last;
        link.next = nullptr;
        if (m_last) (m_last->*Link).next = item; else m_first = item;
        m_last = item;
        ++m_size;
    }

    // Unlinks [item], which must be in this list.
    void Remove(T* item) {
        TIntrusiveLink<T>& link = item->*Link;
        if (link.prev) (link.prev->*Link).next = link.next; else m_first = link.next;
        if (link.next) (link.next->*Link).prev = link.prev; else m_last = link.prev;
        link.prev = link.next = nullptr;
        --m_size;
    }

    // Whether [item] is in this list (constant time).
    bool Contains(const T* item) const {
        const TIntrusiveLink<T>& link = item->*Link;
        return link.prev != nullptr || m_first == item;
    }

    T* First() const { return m_first; }
    T* Last() const { return m_last; }
    // The member after [item], or null.
    static T* Next(const T* item) { return (item->*Link).next; }
    // The member before [item], or null.
    static T* Prev(const T* item) { return (item->*Link).prev; }
    std::size_t Size() const { return m_size; }
    bool Empty() const { return m_size == 0; }

    // Forward iteration in list order; the loop body must not unlink the current member
    // (walk with First and Next, fetching Next first, to remove while walking).
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = T* const*;
        using reference = T*;

        Iterator() = default;
        explicit Iterator(T* item) : m_item(item) {}
        T* operator*() const { return m_item; }
        Iterator& operator++() { m_item = Next(m_item); return *this; }
        Iterator operator++(int) { Iterator old = *this; ++*this; return old; }
        friend bool operator==(const Iterator&, const Iterator&) = default;

    private:
        T* m_item = nullptr;
    };
    Iterator begin() const { return Iterator(m_first); }
    Iterator end() const { return Iterator(); }

private:
    T* m_first = nullptr;
    T* m_last = nullptr;
    std::size_t m_size = 0;
};

}  // namespace qv
