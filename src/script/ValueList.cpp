// Value lists: entries with owner links, variables and temporaries, cloning and sharing.
#include "script/ValueList.h"

#include <algorithm>
#include <cassert>

#include "script/NameTree.h"
#include "script/Object.h"
#include "script/Runtime.h"

namespace qv {

// Declared here because Clone and Share use it before its definition further down.
TQVS* NewList(TRuntime& runtime, std::string&& name, bool temporary);

namespace {

// Removes [name] from [scope] when it designates [list] there: a newer variable that took
// the name keeps it.
void RemoveNameIfMine(TNameTree* scope, const std::string& name, const TQVS* list) {
    if (scope && scope->Find(name).As<TQVS>() == list) scope->Remove(name);
}

}  // namespace

// Only the first m_size pointers are copied, and the inline array is never deleted. PushBack
// doubles the capacity: 4, 8, 16 and so on.
void TEntryBuffer::Grow(int capacity) {
    auto* data = new TQVObject*[static_cast<std::size_t>(capacity)];
    std::copy(m_data, m_data + m_size, data);
    if (m_data != m_inline) delete[] m_data;
    m_data = data;
    m_capacity = capacity;
}

// Every list adds to the live count. A temporary then joins the free temporaries, while a variable
// joins the named lists, its scope's member list and the scope's name tree.
TQVS::TQVS(TRuntime& runtime, std::string&& name, bool temporary)
    : m_runtime(runtime), m_ownerFunction(&runtime.CurrentFunction()), m_temporary(temporary) {
    // Most lists are temporaries without a name: an empty name is not even moved.
    if (!name.empty()) m_name = std::move(name);
    TListRegistry& registry = runtime.Lists();
    ++registry.m_live;
    if (m_temporary) {
        registry.m_temporaries.PushBack(this);
    } else {
        registry.m_named.PushBack(this);
        EnterScope(&runtime.CurrentScope());
        m_scope->Insert(m_name, Item::Ref(this));
    }
}

TQVS::TQVS(TRuntime& runtime)
    : m_runtime(runtime), m_ownerFunction(&runtime.CurrentFunction()), m_temporary(true) {
    TListRegistry& registry = runtime.Lists();
    ++registry.m_live;
    registry.m_temporaries.PushBack(this);
}

// Clear frees the objects that no other list holds. An adopted temporary has already left the free
// temporaries, hence the Contains check. Saved names are undone newest first, and each is removed
// only where it still designates this list.
TQVS::~TQVS() {
    TListRegistry& registry = m_runtime.Lists();
    --registry.m_live;
    Clear();
    if (!m_temporary) {
        registry.m_named.Remove(this);
        RemoveNameIfMine(m_scope, m_name, this);
        LeaveScope();
    } else if (registry.m_temporaries.Contains(this)) {
        registry.m_temporaries.Remove(this);
    }
    while (!m_savedNames.empty()) {
        RemoveNameIfMine(m_savedNames.back().scope, m_savedNames.back().name, this);
        m_savedNames.pop_back();
    }
}

void TQVS::EnterScope(TNameTree* scope) {
    m_scope = scope;
    // The map's operator[] creates the scope's member list on first use.
    m_runtime.Lists().m_scopes[scope].PushBack(this);
}

void TQVS::LeaveScope() {
    auto& scopes = m_runtime.Lists().m_scopes;
    auto it = scopes.find(m_scope);
    assert(it != scopes.end());
    it->second.Remove(this);
    // An emptied scope entry is erased, so the map holds only scopes with live variables.
    if (it->second.Empty()) scopes.erase(it);
    m_scope = nullptr;
}

void TQVS::Add(TQVObject* object) {
    assert(object && &object->Runtime() == &m_runtime);
    // The link's index is the count before the push, which is the new entry's position.
    object->m_owners.PushBack({this, Count()});
    m_entries.PushBack(object);
}

void TQVS::DetachAt(int index) {
    assert(index >= 0 && index < Count());
    TQVObject* object = m_entries[index];
    // Matching on both list and index picks this exact entry's link, since one object may fill
    // several entries. For entries [A, B, A], removing 0 erases A's link (this, 0), then moves B's
    // link from 1 to 0 and A's link from 2 to 1.
    int link = object->m_owners.Find(this, index);
    assert(link >= 0);
    object->m_owners.EraseAt(link);
    m_entries.EraseAt(index);
    // The later entries moved up by one; so do their links. Ascending order never meets a
    // link that already holds the new index.
    for (int j = index; j < Count(); ++j) {
        TOwnerLinks& links = m_entries[j]->m_owners;
        int moved = links.Find(this, j + 1);
        assert(moved >= 0);
        links[moved].index = j;
    }
}

void TQVS::RemoveAt(int index) {
    TQVObject* object = At(index);
    DetachAt(index);
    // The object is freed only when no list holds it any more.
    if (object->m_owners.Empty()) delete object;
}

void TQVS::RemoveLast() {
    const int index = Count() - 1;
    TQVObject* object = m_entries[index];
    TOwnerLinks& links = object->m_owners;
    int link = links.Find(this, index);
    assert(link >= 0);
    links.EraseAt(link);
    m_entries.PopBack();
    if (links.Empty()) delete object;
}

TQVSRef TQVS::Clone(std::string name, bool temporary) const {
    TQVSRef copy(NewList(m_runtime, std::move(name), temporary));
    // Each object's CloneInto fills the new list, keeping the order.
    for (int i = 0; i < Count(); ++i) At(i)->CloneInto(*copy);
    return copy;
}

TQVSRef TQVS::Share(std::string name, bool temporary) const {
    TQVSRef copy(NewList(m_runtime, std::move(name), temporary));
    copy->m_entries.Reserve(Count());
    // Each object gains a second owner link, one for each list that now holds it.
    for (int i = 0; i < Count(); ++i) copy->Add(At(i));
    return copy;
}

void TQVS::BindName(std::string name, std::string function, TNameTree& scope) {
    assert(!m_temporary);
    // Only the scope membership moves here: the old name stays in the old scope's name tree. That
    // is why RestoreName re-enters the old scope without inserting the name again.
    m_savedNames.push_back({m_name, *m_ownerFunction, m_scope});
    LeaveScope();
    m_name = std::move(name);
    m_ownerFunction = &m_runtime.InternName(function);
    EnterScope(&scope);
    scope.Insert(m_name, Item::Ref(this));
}

bool TQVS::RestoreName() {
    if (m_savedNames.empty()) return false;
    RemoveNameIfMine(m_scope, m_name, this);
    LeaveScope();
    TOldNames old = std::move(m_savedNames.back());
    m_savedNames.pop_back();
    m_name = std::move(old.name);
    m_ownerFunction = &m_runtime.InternName(old.function);
    EnterScope(old.scope);
    return true;
}

void TQVS::SetOwnerFunction(std::string function) { m_ownerFunction = &m_runtime.InternName(function); }

// A new list, its name passed down without copies. Lists live in the runtime's memory pool:
// a loop makes and frees several per pass.
TQVS* NewList(TRuntime& runtime, std::string&& name, bool temporary) {
    void* memory = runtime.Pool().Allocate(sizeof(TQVS));
    try {
        // If the constructor throws, the pool memory is returned before the exception goes on.
        return new (memory) TQVS(runtime, std::move(name), temporary);
    } catch (...) {
        runtime.Pool().Free(memory, sizeof(TQVS));
        throw;
    }
}

TQVSRef MakeList(TRuntime& runtime, std::string name, bool temporary) {
    return TQVSRef(NewList(runtime, std::move(name), temporary));
}

TQVS& MakeVariable(TRuntime& runtime, std::string name) {
    return *NewList(runtime, std::move(name), false);
}

TQVSRef MakeTemporary(TRuntime& runtime) {
    // Nothing in the constructor throws.
    return TQVSRef(new (runtime.Pool().Allocate(sizeof(TQVS))) TQVS(runtime));
}

TQVSRef MakeTemporary(TRuntime& runtime, std::string name) {
    return TQVSRef(NewList(runtime, std::move(name), true));
}

TQVSRef MakeUnbound(TRuntime& runtime, std::string name) {
    TQVSRef list(NewList(runtime, std::move(name), true));
    list->m_unbound = true;
    return list;
}

TQVSRef MakeNothing(TRuntime& runtime) {
    TQVSRef list = MakeTemporary(runtime);
    new TQVObject(runtime, list.Get());
    return list;
}

void ReleaseTemporary(TQVS*& list) {
    if (list && list->IsTemporary()) {
        // A named list is left alone and [list] keeps pointing to it.
        DestroyList(list);
        list = nullptr;
    }
}

void DestroyList(TQVS* list) {
    if (!list) return;
    // The pool is fetched before the destructor runs, because the runtime reference is stored
    // inside the list. The memory is freed with the same size it was allocated with.
    TMemoryPool& pool = list->m_runtime.Pool();
    list->~TQVS();
    pool.Free(list, sizeof(TQVS));
}

TQVS* AdoptList(TQVSRef list) {
    if (!list) return nullptr;
    // Assigning drops the old handle, so the variable loses this holder and survives, and the new
    // shared temporary takes its place.
    if (!list->IsTemporary()) list = list->Share({}, true);
    TQVS* kept = list.Release();
    assert(!kept->m_held);
    TListRegistry& registry = kept->Runtime().Lists();
    // Share has entered that temporary among the free temporaries, so it is taken out here, as is
    // a temporary passed in directly.
    if (registry.m_temporaries.Contains(kept)) registry.m_temporaries.Remove(kept);
    kept->m_held = true;
    return kept;
}

// An unknown scope gives an empty vector. The result is a copy, so the scope's member list may
// change while the caller walks it.
std::vector<TQVS*> TListRegistry::InScope(const TNameTree* scope) const {
    std::vector<TQVS*> lists;
    auto it = m_scopes.find(scope);
    if (it != m_scopes.end()) {
        lists.reserve(it->second.Size());
        for (TQVS* list : it->second) lists.push_back(list);
    }
    return lists;
}

}  // namespace qv
