// The object base class, the drawable base, kind names and the object registry.
#include "script/Object.h"

#include <array>
#include <cassert>

#include "script/Runtime.h"

namespace qv {

void TOwnerLinks::EraseAtOfMany(int i) {
    assert(i >= 0 && i < m_size);
    if (i == 0) {
        if (m_size > 1) {
            m_first = m_more.front();
            m_more.erase(m_more.begin());
        }
    } else {
        m_more.erase(m_more.begin() + (i - 1));
    }
    --m_size;
}

int TOwnerLinks::FindAmongMany(const TQVS* list, int index) const {
    // From the back: a list being emptied from its end finds its link at once.
    for (int i = m_size - 1; i >= 0; --i) {
        const TOwnerLink& link = (*this)[i];
        if (link.list == list && link.index == index) return i;
    }
    return -1;
}

void* TQVObject::operator new(std::size_t size, TRuntime& runtime) { return runtime.Pool().Allocate(size); }

void TQVObject::operator delete(void* memory, TRuntime& runtime) {
    (void)runtime;
    ::operator delete(memory);
}

void TQVObject::operator delete(TQVObject* object, std::destroying_delete_t, std::size_t size) {
    // [size] is the size of the object's own class: its destructor is virtual.
    TMemoryPool& pool = object->m_runtime.Pool();
    object->~TQVObject();
    pool.Free(object, size);
}

TQVObject::TQVObject(TRuntime& runtime, TQVS* list, TObjectKind kind) : m_runtime(runtime), m_kind(kind) {
    runtime.Objects().m_all.PushBack(this);
    if (runtime.InRun()) Stamp();
    if (list) {
        // TQVS::Add, without the call: every value of the script is made this way.
        assert(&list->Runtime() == &runtime);
        m_owners.PushBack({list, list->Count()});
        list->m_entries.PushBack(this);
    }
}

TQVObject::~TQVObject() {
    // Only an object deleted while still held has links left here; DestroyObject and the
    // last list letting go leave none.
    DetachFromLists();
    m_runtime.Objects().m_all.Remove(this);
}

void TQVObject::DetachFromLists() {
    while (!m_owners.Empty()) {
        TOwnerLink link = m_owners.Back();
        link.list->DetachAt(link.index);
    }
}

void TQVObject::Stamp() {
    step = m_runtime.CurrentStep();
    line = static_cast<std::uint32_t>(m_runtime.CurrentLine());
    stepCopy = static_cast<std::uint32_t>(step);
}

TQVObject* TQVObject::CloneInto(TQVS& list) const {
    TQVObject& copy = Make<TQVObject>(list);
    copy.Stamp();
    return &copy;
}

void TQVObject::AssignFrom(const TQVObject& other) { (void)other; }

TDrawObject::TDrawObject(TRuntime& runtime, TQVS* list, TObjectKind kind) : TQVObject(runtime, list, kind) {
    ++runtime.Objects().m_drawables;
}

TDrawObject::~TDrawObject() { --Runtime().Objects().m_drawables; }

std::string_view KindName(TObjectKind kind) {
    // ORDER TObjectKind
    static constexpr std::array<std::string_view, 16> Names = {
        "nic", "cislo", "skupina", "text", "vektor", "styl", "bod", "primka",
        "vypln", "rovina", "kruznice", "elipsa", "kuzelosecka", "obraz", "napis", "lomenice",
    };
    auto i = static_cast<std::size_t>(kind);
    return i < Names.size() ? Names[i] : std::string_view("nic");
}

std::string_view KindName(const TQVObject* object) {
    return object ? KindName(object->Kind()) : std::string_view();
}

void DestroyObject(TQVObject* object) {
    if (!object) return;
    object->DetachFromLists();
    delete object;
}

}  // namespace qv
