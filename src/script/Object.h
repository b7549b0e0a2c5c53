// The script's values: the object base class, the drawable base with its style slots, the
// kinds, and the registry of all live objects.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <new>
#include <string_view>
#include <vector>

#include "script/IntrusiveList.h"
#include "script/MemoryPool.h"
#include "script/Styles.h"
#include "script/ValueList.h"

namespace qv {

class TRuntime;
class TDrawObject;

// The class of an object, in the order in which the kind names are tested.
enum class TObjectKind : std::uint8_t {
    Nothing, Number, Group, Text, Vector, Style, Point, Line, Fill, Plane, Circle, Ellipse,
    Conic, Image, Label, Polyline,
};

// One reference to an object: the value list that holds it and the 0-based position there.
struct TOwnerLink {
    TQVS* list = nullptr;
    int index = 0;

    friend bool operator==(const TOwnerLink&, const TOwnerLink&) = default;
};

// The owner links of one object. Most objects are held once, so the first link lives inline
// and only further ones allocate.
class TOwnerLinks {
public:
    int Size() const { return m_size; }
    bool Empty() const { return m_size == 0; }
    const TOwnerLink& operator[](int i) const { return i == 0 ? m_first : m_more[i - 1]; }
    TOwnerLink& operator[](int i) { return i == 0 ? m_first : m_more[i - 1]; }
    const TOwnerLink& Back() const { return (*this)[m_size - 1]; }

    // Appends [link].
    void PushBack(TOwnerLink link) {
        if (m_size == 0) m_first = link;
        else m_more.push_back(link);
        ++m_size;
    }
    // Removes the link at position [i], keeping the order of the others.
    void EraseAt(int i) {
        if (m_size == 1) m_size = 0;
        else EraseAtOfMany(i);
    }
    // The position of the link ([list], [index]), searched from the back; -1 when absent.
    int Find(const TQVS* list, int index) const {
        if (m_size == 1) return m_first.list == list && m_first.index == index ? 0 : -1;
        return FindAmongMany(list, index);
    }

private:
    void EraseAtOfMany(int i);
    int FindAmongMany(const TQVS* list, int index) const;

    TOwnerLink m_first;
    std::vector<TOwnerLink> m_more;
    int m_size = 0;
};

// A value of the script ("nic" when bare). Objects live in value lists: one is freed when the
// last list lets go of it, and it takes itself out of every list when destroyed directly.
class TQVObject {
public:
    static constexpr TObjectKind StaticKind = TObjectKind::Nothing;

    // Makes a bare object registered in [runtime] and stamped when a run is going on;
    // appends it to [list] when given.
    explicit TQVObject(TRuntime& runtime, TQVS* list = nullptr) : TQVObject(runtime, list, StaticKind) {}
    virtual ~TQVObject();
    TQVObject(const TQVObject&) = delete;
    TQVObject& operator=(const TQVObject&) = delete;

    // Objects live in their runtime's memory pool (see TMemoryPool): Make uses the form with
    // the runtime; a plain new takes a heap block of a size the pool can take back; delete
    // destroys the object and gives its memory to the object's runtime.
    static void* operator new(std::size_t size, TRuntime& runtime);
    static void* operator new(std::size_t size) { return TMemoryPool::HeapBlock(size); }
    static void operator delete(TQVObject* object, std::destroying_delete_t, std::size_t size);
    // Only when a constructor throws: the block goes back to the heap.
    static void operator delete(void* memory, TRuntime& runtime);
    static void operator delete(void* memory) { ::operator delete(memory); }

    // The object's class. Asked for at every operator on every element, so it is a field
    // set by the class's constructor rather than a virtual call.
    TObjectKind Kind() const { return m_kind; }

    // Whether the object lies inside the drawing area of the runtime's sheet (points only).
    virtual bool IsOnPaper() const { return false; }

    // Makes a copy of this object in [list], stamped now, and returns it (owned by the list).
    virtual TQVObject* CloneInto(TQVS& list) const;

    // Takes the data of [other], which must be of the same kind; style slots, stamps and
    // owners stay.
    virtual void AssignFrom(const TQVObject& other);

    // The drawable part of this object, or null.
    virtual TDrawObject* AsDrawable() { return nullptr; }
    virtual const TDrawObject* AsDrawable() const { return nullptr; }

    // Records the current step (step-list length + 1) and the current block's line.
    void Stamp();

    // The runtime the object belongs to.
    TRuntime& Runtime() const { return m_runtime; }

    // One link for every list slot that holds this object.
    const TOwnerLinks& Owners() const { return m_owners; }

    std::int32_t step = 0;      // the step that made it; 0 outside a run
    std::uint32_t line = 0;     // the source line that made it; 0 without a block
    std::uint32_t stepCopy = 0;
    TIntrusiveLink<TQVObject> registryLink;  // managed by the object registry

protected:
    // Makes an object of the class [kind]: every class passes its StaticKind.
    TQVObject(TRuntime& runtime, TQVS* list, TObjectKind kind);

private:
    friend class TQVS;
    friend void DestroyObject(TQVObject* object);
    // Takes this object out of every list that holds it, without freeing it.
    void DetachFromLists();

    TRuntime& m_runtime;
    TOwnerLinks m_owners;
    const TObjectKind m_kind;
};

// The pixel position of an object in one view, where its label is anchored.
struct TAnchor {
    Real x = 0, y = 0;
};

// Base of everything that is drawn: the style slots of the two views and the drawing state
// that only the drawer uses.
class TDrawObject : public TQVObject {
public:
    ~TDrawObject() override;

    TDrawObject* AsDrawable() override { return this; }
    const TDrawObject* AsDrawable() const override { return this; }

    // The style slot of view [view], which must be 1 (the plan) or 2 (the elevation).
    TStyleSlot& Slot(int view) {
        assert(view == 1 || view == 2);
        return slots[view == 2 ? 1 : 0];
    }
    const TStyleSlot& Slot(int view) const {
        assert(view == 1 || view == 2);
        return slots[view == 2 ? 1 : 0];
    }

    std::array<TStyleSlot, 2> slots;    // view 1, view 2

    // Drawing state, never copied.
    std::uint8_t pending = 0;
    std::uint8_t drawn = 0;
    std::array<TAnchor, 2> anchor;      // view 1, view 2
    std::array<bool, 2> drawnAsPoint{}; // a line projected to one pixel, per view

protected:
    // Registers a drawable of the class [kind] in [runtime] (counted as drawable too);
    // appended to [list].
    TDrawObject(TRuntime& runtime, TQVS* list, TObjectKind kind);
};

// The kind name shown to the user and compared by ":=": "nic", "cislo", "bod" …; the empty
// name for a missing object.
std::string_view KindName(const TQVObject* object);
std::string_view KindName(TObjectKind kind);

// [object] as a T when it is of T's kind, else null.
template <class T>
T* ObjectCast(TQVObject* object) {
    return object && object->Kind() == T::StaticKind ? static_cast<T*>(object) : nullptr;
}
template <class T>
const T* ObjectCast(const TQVObject* object) {
    return object && object->Kind() == T::StaticKind ? static_cast<const T*>(object) : nullptr;
}

// Makes a new T in [list] (registered, stamped, appended) and returns it; the list owns it.
template <class T>
T& Make(TQVS& list) { return *new (list.Runtime()) T(list.Runtime(), &list); }

// Destroys [object] at once: it leaves every list that holds it (the later entries of each
// list move up by one), then it is freed.
void DestroyObject(TQVObject* object);

// Every live object of one runtime in creation order, with the counters of live objects and
// live drawable objects.
class TObjectRegistry {
public:
    using TList = TIntrusiveList<TQVObject, &TQVObject::registryLink>;

    TObjectRegistry() = default;
    TObjectRegistry(const TObjectRegistry&) = delete;
    TObjectRegistry& operator=(const TObjectRegistry&) = delete;

    // Number of live objects.
    int Count() const { return static_cast<int>(m_all.Size()); }
    // Number of live drawable objects.
    int DrawableCount() const { return m_drawables; }
    // The live objects in creation order.
    const TList& All() const { return m_all; }

private:
    friend class TQVObject;
    friend class TDrawObject;
    TList m_all;
    int m_drawables = 0;
};

}  // namespace qv
