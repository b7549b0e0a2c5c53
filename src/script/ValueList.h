// Value lists: the one value type of the script. A list holds ordered references to shared
// objects; named lists are the variables, temporaries carry intermediate values.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "script/IntrusiveList.h"

namespace qv {

class TNameTree;
class TQVObject;
class TQVS;
class TRuntime;

// What a by-reference binding replaced: the list's former name, owner function and scope.
struct TOldNames {
    std::string name;
    std::string function;
    TNameTree* scope = nullptr;
};

// An owning handle of a value: released when it goes (ReleaseTemporary), which frees a
// temporary list and leaves a named one alone. A handle of a variable counts as one of its
// holders while it lasts (TQVS::Holders): the evaluations and calls that have read a variable
// keep it in handles, and it must not be destroyed under them. Must not outlive its runtime.
class TQVSRef {
public:
    TQVSRef() = default;
    TQVSRef(std::nullptr_t) {}
    // Takes charge of [list] (may be null).
    explicit inline TQVSRef(TQVS* list);
    TQVSRef(TQVSRef&& other) noexcept : m_list(std::exchange(other.m_list, nullptr)) {}
    TQVSRef& operator=(TQVSRef&& other) noexcept {
        if (this != &other) Replace(std::exchange(other.m_list, nullptr));
        return *this;
    }
    // Handles are moved through the evaluator's stacks many times per statement: an empty
    // one goes without a call.
    ~TQVSRef() {
        if (m_list) Replace(nullptr);
    }

    TQVS* Get() const { return m_list; }
    TQVS* operator->() const { return m_list; }
    TQVS& operator*() const { return *m_list; }
    explicit operator bool() const { return m_list != nullptr; }

    // Gives the list up without releasing it and returns it; a variable loses this holder.
    inline TQVS* Release();

    // Releases the list held (when temporary) and takes charge of [list] instead.
    inline void Reset(TQVS* list = nullptr);

private:
    // Lets go of the list held and keeps [list], whose holder is already counted.
    inline void Replace(TQVS* list);

    TQVS* m_list = nullptr;
};

// The entries of a list. Most lists hold one or a few objects and live only while one
// operator runs (an operand, a result), so the first entries are kept inline and only a
// longer list allocates.
class TEntryBuffer {
public:
    static constexpr int InlineCount = 4;

    TEntryBuffer() = default;
    TEntryBuffer(const TEntryBuffer&) = delete;
    TEntryBuffer& operator=(const TEntryBuffer&) = delete;
    ~TEntryBuffer() {
        if (m_data != m_inline) delete[] m_data;
    }

    int Size() const { return m_size; }
    TQVObject* const* Data() const { return m_data; }
    TQVObject* operator[](int i) const { return m_data[i]; }

    void PushBack(TQVObject* object) {
        if (m_size == m_capacity) Grow(m_capacity * 2);
        m_data[m_size++] = object;
    }
    void PopBack() { --m_size; }
    // Removes the entry at [i]; the later ones move up by one.
    void EraseAt(int i) {
        for (int j = i + 1; j < m_size; ++j) m_data[j - 1] = m_data[j];
        --m_size;
    }
    void Reserve(int capacity) {
        if (capacity > m_capacity) Grow(capacity);
    }

private:
    void Grow(int capacity);

    TQVObject** m_data = m_inline;
    int m_size = 0;
    int m_capacity = InlineCount;
    TQVObject* m_inline[InlineCount];
};

// An ordered list of references to objects. Every entry has exactly one owner link in its
// object, holding this list and the entry's position, so an object knows where it is held;
// one object may fill several entries. Made by MakeList and friends, freed by DestroyList or
// ReleaseTemporary, never on the stack.
class TQVS {
public:
    TQVS(const TQVS&) = delete;
    TQVS& operator=(const TQVS&) = delete;

    // Number of entries.
    int Count() const { return m_entries.Size(); }
    bool Empty() const { return m_entries.Size() == 0; }

    // The object at 0-based [index] (0 … Count() - 1).
    TQVObject* At(int index) const { return m_entries[index]; }

    // The entries in order.
    std::span<TQVObject* const> Entries() const {
        return {m_entries.Data(), static_cast<std::size_t>(m_entries.Size())};
    }
    TQVObject* const* begin() const { return m_entries.Data(); }
    TQVObject* const* end() const { return m_entries.Data() + m_entries.Size(); }

    // Appends a reference to [object] and gives the object its owner link (this, old count).
    void Add(TQVObject* object);

    // Removes the entry at [index] (0 … Count() - 1); the later entries move up and their
    // links follow. The object is freed when this was its last reference.
    void RemoveAt(int index);

    // Removes every entry, last first.
    void Clear() {
        while (!Empty()) RemoveLast();
    }

    // A new list named [name] (a variable unless [temporary]) holding a copy of every object,
    // in order; the copies belong to the current step.
    TQVSRef Clone(std::string name, bool temporary) const;

    // A new list named [name] (a variable unless [temporary]) holding references to the
    // same objects, in order.
    TQVSRef Share(std::string name, bool temporary) const;

    // The name: a variable's name, or usually empty for a temporary.
    const std::string& Name() const { return m_name; }

    // The function whose block was current when the list was made ("hlavni" outside a run).
    const std::string& OwnerFunction() const { return *m_ownerFunction; }
    void SetOwnerFunction(std::string function);

    // The scope a variable is entered in; null for temporaries.
    TNameTree* Scope() const { return m_scope; }

    bool IsTemporary() const { return m_temporary; }
    // Whether the list is the result of indexing, which may not be assigned to.
    bool IsDerived() const { return m_derived; }
    void MarkDerived() { m_derived = true; }
    // Whether the list stands for a name that refers to nothing yet (always an empty
    // temporary).
    bool IsUnbound() const { return m_unbound; }

    // Whether a group or fill object owns this temporary (it is then not among the runtime's
    // free temporaries).
    bool IsHeld() const { return m_held; }

    // The handles (TQVSRef) that hold this variable now: an evaluation or a call that has
    // read it and still uses it. Always 0 for a temporary.
    int Holders() const { return m_holders; }

    // Binds a variable to a by-reference parameter: saves its name, owner function and scope,
    // takes [name], [function] and [scope] and enters itself in [scope] under [name].
    void BindName(std::string name, std::string function, TNameTree& scope);

    // Undoes the latest BindName: leaves the parameter's scope (when its name still designates
    // this list there) and takes the saved name, function and scope back. False when nothing
    // was saved.
    bool RestoreName();

    // The bindings in force, oldest first.
    const std::vector<TOldNames>& SavedNames() const { return m_savedNames; }

    TRuntime& Runtime() const { return m_runtime; }

    TIntrusiveLink<TQVS> registryLink;  // the named lists or the free temporaries
    TIntrusiveLink<TQVS> scopeLink;     // the variables of the same scope

private:
    friend TQVS* NewList(TRuntime& runtime, std::string&& name, bool temporary);
    friend TQVSRef MakeTemporary(TRuntime& runtime);
    friend TQVSRef MakeUnbound(TRuntime& runtime, std::string name);
    friend void DestroyList(TQVS* list);
    friend class TQVObject;
    friend class TQVSRef;
    friend TQVS* AdoptList(TQVSRef list);

    TQVS(TRuntime& runtime, std::string&& name, bool temporary);
    // An unnamed temporary: the commonest list (every operand and result), made without
    // touching a name.
    explicit TQVS(TRuntime& runtime);
    ~TQVS();
    void DetachAt(int index);
    // Removes the last entry: no later link has to move.
    void RemoveLast();
    void EnterScope(TNameTree* scope);
    void LeaveScope();

    TRuntime& m_runtime;
    TEntryBuffer m_entries;
    std::string m_name;
    TNameTree* m_scope = nullptr;
    const std::string* m_ownerFunction;  // kept by the runtime (TRuntime::InternName)
    std::vector<TOldNames> m_savedNames;
    int m_holders = 0;
    bool m_temporary = false;
    bool m_derived = false;
    bool m_unbound = false;
    bool m_held = false;
};

// Frees [list], named or temporary: its entries go last first (objects nobody else holds are
// freed), it leaves its registry, and its name leaves its scope while the name there still
// designates this list; so do the names saved by by-reference bindings.
void DestroyList(TQVS* list);

inline TQVSRef::TQVSRef(TQVS* list) : m_list(list) {
    if (list && !list->m_temporary) ++list->m_holders;
}

inline TQVS* TQVSRef::Release() {
    TQVS* list = std::exchange(m_list, nullptr);
    if (list && !list->m_temporary) --list->m_holders;
    return list;
}

inline void TQVSRef::Reset(TQVS* list) {
    if (list && !list->m_temporary) ++list->m_holders;
    Replace(list);
}

inline void TQVSRef::Replace(TQVS* list) {
    TQVS* old = std::exchange(m_list, list);
    if (!old) return;
    if (!old->m_temporary) --old->m_holders;
    else if (old != list) DestroyList(old);
}

// Makes a list named [name]. A variable ([temporary] false) is entered in the current scope
// (an earlier variable of that name there loses the name) and in the runtime's list of
// variables; a temporary joins the runtime's temporaries. The handle releases temporaries
// only, so it may hold either.
TQVSRef MakeList(TRuntime& runtime, std::string name, bool temporary);

// Makes a variable named [name] in the current scope; the runtime owns it.
TQVS& MakeVariable(TRuntime& runtime, std::string name);

// Makes an empty temporary without a name.
TQVSRef MakeTemporary(TRuntime& runtime);
// Makes an empty temporary named [name].
TQVSRef MakeTemporary(TRuntime& runtime, std::string name);

// Makes the empty temporary that stands for the unknown name [name].
TQVSRef MakeUnbound(TRuntime& runtime, std::string name);

// A temporary holding one new bare object: the value of what produces nothing else.
TQVSRef MakeNothing(TRuntime& runtime);

// When [list] is a temporary, frees it and clears [list]; otherwise does nothing.
void ReleaseTemporary(TQVS*& list);


// Hands the temporary [list] to an object that keeps it (a group's items, a fill's
// boundary): it leaves the free temporaries. A variable is shared into a new temporary
// first. Returns the kept list, or null for none.
TQVS* AdoptList(TQVSRef list);

// The value lists of one runtime: the variables in creation order, the free temporaries,
// the variables of each scope and the number of live lists of every kind.
class TListRegistry {
public:
    using TList = TIntrusiveList<TQVS, &TQVS::registryLink>;

    TListRegistry() = default;
    TListRegistry(const TListRegistry&) = delete;
    TListRegistry& operator=(const TListRegistry&) = delete;

    // The variables in creation order.
    const TList& Named() const { return m_named; }
    // The temporaries nobody keeps inside an object.
    const TList& Temporaries() const { return m_temporaries; }
    // Number of live lists: variables, temporaries and lists kept by objects.
    int LiveCount() const { return m_live; }

    // The variables whose scope is [scope], in the order they entered it.
    std::vector<TQVS*> InScope(const TNameTree* scope) const;

private:
    friend class TQVS;
    friend TQVS* AdoptList(TQVSRef list);
    using TScopeList = TIntrusiveList<TQVS, &TQVS::scopeLink>;

    TList m_named;
    TList m_temporaries;
    std::unordered_map<const TNameTree*, TScopeList> m_scopes;
    int m_live = 0;
};

}  // namespace qv
