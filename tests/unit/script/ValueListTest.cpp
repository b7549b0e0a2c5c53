// Value lists: owner links, sharing and cloning, variables in scopes, by-reference names,
// temporaries and the clean-up of a whole runtime.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "RuntimeFixture.h"

using namespace qv;
using namespace qv::test;

namespace {

// Whether every entry of [list] has its link, and nothing else links to [list].
::testing::AssertionResult LinksAgree(const TQVS& list) {
    // First pass: every entry i must have the link (list, i).
    for (int i = 0; i < list.Count(); ++i)
        if (list.At(i)->Owners().Find(&list, i) < 0)
            return ::testing::AssertionFailure() << "entry " << i << " has no link";
    // Second pass counts all links to this list. It visits an object once per entry holding it, so
    // its links are counted that many times.
    int links = 0;
    for (TQVObject* object : list)
        for (int k = 0; k < object->Owners().Size(); ++k) links += object->Owners()[k].list == &list;
    // Each object was counted once per entry holding it.
    int expected = 0;
    // The expected total adds, for each entry, how many entries hold the same object. For x y x
    // this gives 2 + 1 + 2 = 5, which matches x's two links counted twice plus y's one.
    for (TQVObject* object : list) {
        int held = 0;
        for (TQVObject* other : list) held += other == object;
        expected += held;
    }
    if (links != expected) return ::testing::AssertionFailure() << links << " links for " << expected;
    return ::testing::AssertionSuccess();
}

// Counts UpdateObjectList calls, to show when clearing the runtime refreshes the host.
struct RecordingHost final : TRunHost {
    int refreshes = 0;
    void UpdateObjectList() override { ++refreshes; }
};

}  // namespace

// The point is listed in a and b. Removing it from a leaves one link, (b, 0), and the object
// alive. Removing the last entry frees it.
TEST(ValueList, SharedPointLivesUntilTheLastReferenceGoes) {
    RuntimeFixture f;
    TQVS& a = MakeVariable(f.rt, "a");
    TQVS& b = MakeVariable(f.rt, "b");
    TPoint& p = f.Point(a, 1);
    b.Add(&p);
    a.RemoveAt(0);
    EXPECT_EQ(f.rt.Objects().Count(), 1);
    EXPECT_EQ(p.Owners()[0], (TOwnerLink{&b, 0}));
    b.RemoveAt(0);
    EXPECT_EQ(f.rt.Objects().Count(), 0);
}

// Listing one object twice gives two links. Removing index 0 renumbers the remaining link from (a,
// 1) to (a, 0).
TEST(ValueList, OneObjectTwiceHasTwoLinks) {
    RuntimeFixture f;
    TQVS& a = MakeVariable(f.rt, "a");
    TQVObject& n = f.Number(a, 1);
    a.Add(&n);
    ASSERT_EQ(n.Owners().Size(), 2);
    EXPECT_EQ(n.Owners()[0], (TOwnerLink{&a, 0}));
    EXPECT_EQ(n.Owners()[1], (TOwnerLink{&a, 1}));
    a.RemoveAt(0);
    ASSERT_EQ(n.Owners().Size(), 1);
    EXPECT_EQ(n.Owners()[0], (TOwnerLink{&a, 0}));
    EXPECT_EQ(f.rt.Objects().Count(), 1);
    a.RemoveAt(0);
    EXPECT_EQ(f.rt.Objects().Count(), 0);
}

TEST(ValueList, RemovingFromTheMiddleMovesTheLaterLinks) {
    // Positions to remove, one after another, from the list x y x z y; the rest keeps order.
    struct Case {
        const char* name;
        std::vector<int> removals;
        std::vector<int> left;  // indices into {x, y, z}
    };
    // From x y x z y: "first" leaves y x z y; "front twice" drops x, then y, leaving x z y;
    // removing from the back empties the list and frees all three.
    const Case cases[] = {
        {"first", {0}, {1, 0, 2, 1}},
        {"middle twin", {2}, {0, 1, 2, 1}},
        {"last", {4}, {0, 1, 0, 2}},
        {"front twice", {0, 0}, {0, 2, 1}},
        {"from the back", {4, 3, 2, 1, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RuntimeFixture f;
        TQVS& list = MakeVariable(f.rt, "l");
        // z is made only after x is added again, which gives the order x y x z y. objects[2] is
        // filled in then.
        TQVObject* objects[] = {&f.Number(list, 0), &f.Number(list, 1), nullptr};
        list.Add(objects[0]);
        objects[2] = &f.Number(list, 2);
        list.Add(objects[1]);
        for (int index : c.removals) list.RemoveAt(index);
        std::vector<TQVObject*> expected;
        for (int k : c.left) expected.push_back(objects[k]);
        EXPECT_EQ(EntriesOf(list), expected);
        EXPECT_TRUE(LinksAgree(list));
        // Only the objects still listed are alive.
        std::set<TQVObject*> distinct(expected.begin(), expected.end());
        EXPECT_EQ(f.rt.Objects().Count(), static_cast<int>(distinct.size()));
    }
}

TEST(ValueList, CloneCopiesAndShareShares) {
    RuntimeFixture f;
    TQVS& a = MakeVariable(f.rt, "a");
    // Cloning an empty list gives an empty list.
    EXPECT_EQ(a.Clone({}, true)->Count(), 0);
    f.Number(a, 1);
    f.Point(a, 2);
    f.Number(a, 3);
    // Share lists the same objects and gives them links to the new list. Clone makes new objects
    // of the same kind and value.
    TQVSRef shared = a.Share({}, true);
    EXPECT_EQ(EntriesOf(*shared), EntriesOf(a));
    EXPECT_TRUE(LinksAgree(*shared));
    TQVSRef copied = a.Clone({}, true);
    ASSERT_EQ(copied->Count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(copied->At(i), a.At(i));
        EXPECT_EQ(copied->At(i)->Kind(), a.At(i)->Kind());
    }
    EXPECT_EQ(ObjectCast<TQVNumber>(copied->At(2))->value, 3);
    // Six objects means three originals and three copies. Dropping both handles frees only the
    // copies, back to 3.
    EXPECT_EQ(f.rt.Objects().Count(), 6);
    shared.Reset();
    copied.Reset();
    EXPECT_EQ(f.rt.Objects().Count(), 3);
}

TEST(ValueList, NewerVariableKeepsTheNameWhenTheOlderGoes) {
    RuntimeFixture f;
    TNameTree& scope = f.rt.GlobalScope();
    TQVS& older = MakeVariable(f.rt, "A");
    TQVS& newer = MakeVariable(f.rt, "A");
    // The newest variable holds the name. Destroying the older one leaves that entry, and
    // destroying the newer one clears it and empties Named().
    EXPECT_EQ(scope.Find("A").As<TQVS>(), &newer);
    DestroyList(&older);
    EXPECT_EQ(scope.Find("A").As<TQVS>(), &newer);
    DestroyList(&newer);
    EXPECT_TRUE(scope.Find("A").IsEmpty());
    EXPECT_EQ(f.rt.Lists().Named().Size(), 0u);
}

TEST(ValueList, ReleaseTemporaryFreesOnlyTemporaries) {
    RuntimeFixture f;
    TQVS* named = &MakeVariable(f.rt, "v");
    f.Number(*named, 1);
    TQVS* ref = named;
    // A variable passed to ReleaseTemporary keeps its pointer and its contents.
    ReleaseTemporary(ref);
    EXPECT_EQ(ref, named);
    EXPECT_EQ(named->Count(), 1);

    TQVS* temporary = MakeTemporary(f.rt).Release();
    f.Number(*temporary, 2);
    // A temporary is freed together with its number, and the pointer is set to null. The live list
    // and object left are the variable and its number.
    ReleaseTemporary(temporary);
    EXPECT_EQ(temporary, nullptr);
    EXPECT_EQ(f.rt.Objects().Count(), 1);
    EXPECT_EQ(f.rt.Lists().LiveCount(), 1);

    {
        TQVSRef handle(named);  // a handle on a variable leaves it alone
    }
    EXPECT_EQ(f.rt.Lists().Named().First(), named);
}

// Handles count as holders. A move hands a holder on. Move-assigning onto a handle of the same
// list merges two holders into one. Reset to the same list keeps the count. Release gives up the
// holder.
TEST(ValueList, HandlesOfAVariableAreCountedAsItsHolders) {
    RuntimeFixture f;
    TQVS* named = &MakeVariable(f.rt, "v");
    {
        TQVSRef first(named);
        TQVSRef second(named);
        EXPECT_EQ(named->Holders(), 2);
        TQVSRef moved = std::move(first);  // a move hands the holder on
        EXPECT_EQ(named->Holders(), 2);
        second = std::move(moved);         // two holders of the same list become one
        EXPECT_EQ(named->Holders(), 1);
        second.Reset(named);
        EXPECT_EQ(named->Holders(), 1);
        EXPECT_EQ(second.Release(), named);
        EXPECT_EQ(named->Holders(), 0);
        second.Reset(named);
        TQVSRef temporary = MakeTemporary(f.rt);
        // Assigning a temporary drops the variable's holder. The temporary's own Holders() reads
        // 0.
        second = std::move(temporary);     // the variable's holder goes, the temporary stays
        EXPECT_EQ(named->Holders(), 0);
        EXPECT_EQ(second->Holders(), 0);
    }
    EXPECT_EQ(named->Holders(), 0);
    // Only the variable is still live, since the temporary went with second at the end of the
    // block.
    EXPECT_EQ(f.rt.Lists().LiveCount(), 1);
}

TEST(ValueList, MakeNothingAndUnbound) {
    RuntimeFixture f;
    // A temporary holding one object, whose kind name is "nic".
    TQVSRef nothing = MakeNothing(f.rt);
    ASSERT_EQ(nothing->Count(), 1);
    EXPECT_EQ(KindName(nothing->At(0)), "nic");
    EXPECT_TRUE(nothing->IsTemporary());

    // An unbound temporary keeps the name "x" but is entered in no scope.
    TQVSRef unbound = MakeUnbound(f.rt, "x");
    EXPECT_TRUE(unbound->IsUnbound());
    EXPECT_TRUE(unbound->IsTemporary());
    EXPECT_EQ(unbound->Name(), "x");
    EXPECT_TRUE(f.rt.GlobalScope().Find("x").IsEmpty());
}

TEST(ValueList, VariablesTakeTheCurrentBlocksScopeAndFunction) {
    RuntimeFixture f;
    TQVS& global = MakeVariable(f.rt, "g");
    EXPECT_EQ(global.Scope(), &f.rt.GlobalScope());
    EXPECT_EQ(global.OwnerFunction(), "hlavni");

    TNameTree local;
    TestBlock call(5, "f", &local);
    TestBlock body(6, "f", nullptr);  // a body block uses the scope below it
    f.rt.PushBlock(call);
    f.rt.PushBlock(body);
    // A variable takes the nearest non-null scope below the top block, here call's local, and the
    // top block's function. A temporary gets no scope but does get the function.
    TQVS& x = MakeVariable(f.rt, "x");
    TQVSRef temporary = MakeTemporary(f.rt);
    EXPECT_EQ(x.Scope(), &local);
    EXPECT_EQ(x.OwnerFunction(), "f");
    EXPECT_EQ(local.Find("x").As<TQVS>(), &x);
    EXPECT_TRUE(f.rt.GlobalScope().Find("x").IsEmpty());
    EXPECT_EQ(temporary->Scope(), nullptr);
    EXPECT_EQ(temporary->OwnerFunction(), "f");

    // A variable that lost its name still belongs to the scope.
    TQVS& y = MakeVariable(f.rt, "x");
    EXPECT_EQ(f.rt.Lists().InScope(&local), (std::vector<TQVS*>{&x, &y}));
    EXPECT_EQ(f.rt.Lists().InScope(&f.rt.GlobalScope()), (std::vector<TQVS*>{&global}));
    for (TQVS* list : f.rt.Lists().InScope(&local)) DestroyList(list);
    EXPECT_TRUE(f.rt.Lists().InScope(&local).empty());
    EXPECT_TRUE(local.Find("x").IsEmpty());
    f.rt.PopBlock();
    f.rt.PopBlock();
}

TEST(ValueList, ByReferenceNamesAreRestored) {
    RuntimeFixture f;
    TQVS& a = MakeVariable(f.rt, "A");
    TNameTree local;
    // BindName gives the list a further name, function and scope, and keeps its global entry.
    a.BindName("p", "f", local);
    EXPECT_EQ(a.Name(), "p");
    EXPECT_EQ(a.OwnerFunction(), "f");
    EXPECT_EQ(a.Scope(), &local);
    EXPECT_EQ(local.Find("p").As<TQVS>(), &a);
    EXPECT_EQ(f.rt.GlobalScope().Find("A").As<TQVS>(), &a);  // the old entry stays
    EXPECT_EQ(f.rt.Lists().InScope(&local), (std::vector<TQVS*>{&a}));

    // RestoreName undoes one binding and returns true. With no binding left it returns false and
    // changes nothing.
    EXPECT_TRUE(a.RestoreName());
    EXPECT_FALSE(a.RestoreName());
    EXPECT_EQ(a.Name(), "A");
    EXPECT_EQ(a.OwnerFunction(), "hlavni");
    EXPECT_EQ(a.Scope(), &f.rt.GlobalScope());
    EXPECT_TRUE(local.Find("p").IsEmpty());
    EXPECT_TRUE(f.rt.Lists().InScope(&local).empty());

    // Destroyed while bound: both names go.
    TNameTree inner;
    // Two bindings are stacked. Destroying the list removes all three names.
    a.BindName("p", "f", local);
    a.BindName("q", "g", inner);
    DestroyList(&a);
    EXPECT_TRUE(inner.Find("q").IsEmpty());
    EXPECT_TRUE(local.Find("p").IsEmpty());
    EXPECT_TRUE(f.rt.GlobalScope().Find("A").IsEmpty());
}

TEST(ValueList, ClearingTheRuntimesListsSparesWhatObjectsKeep) {
    RecordingHost host;
    TProgramData program;
    std::mt19937_64 random(1);
    TRuntime rt(host, program, random);
    TQVS& v = MakeVariable(rt, "v");
    TQVQVS& group = Make<TQVQVS>(v);
    TQVSRef items = MakeTemporary(rt);
    Make<TQVNumber>(*items);
    group.SetItems(std::move(items));
    TQVS* loose = MakeTemporary(rt).Release();
    Make<TQVNumber>(*loose);

    // The loose temporary and its number are freed, and the host is refreshed once. The group's
    // items list survives because the group holds it, leaving the group and its number.
    rt.DestroyAllTemporaries();
    EXPECT_EQ(host.refreshes, 1);
    EXPECT_EQ(rt.Lists().Temporaries().Size(), 0u);
    EXPECT_EQ(group.Items()->Count(), 1);  // the group's items are not a free temporary
    EXPECT_EQ(rt.Objects().Count(), 2);

    // Destroying v frees the group and, with it, its items. The host is refreshed once more and
    // nothing stays live.
    rt.DestroyAllNamedLists();
    EXPECT_EQ(host.refreshes, 2);
    EXPECT_EQ(rt.Objects().Count(), 0);
    EXPECT_EQ(rt.Lists().LiveCount(), 0);
}

TEST(ValueList, DestroyingTheRuntimeFreesEverything) {
    // Run under LeakSanitizer: lists, objects held nowhere and a group holding itself.
    TProgramData program;
    TQuietHost host;
    std::mt19937_64 random(1);
    auto rt = std::make_unique<TRuntime>(host, program, random);
    TQVS& v = MakeVariable(*rt, "v");
    TQVQVS& group = Make<TQVQVS>(v);
    TQVSRef items = MakeTemporary(*rt);
    // The group is placed in its own items, which forms a cycle that no list outside holds once v
    // goes.
    items->Add(&group);
    Make<TQVText>(*items).text = "kept";
    group.SetItems(std::move(items));
    new TQVNumber(*rt);  // held by no list
    // A released temporary holds a point, so the point outlives v.
    MakeTemporary(*rt).Release()->Add(&Make<TPoint>(v));
    TStyle& style = Make<TStyle>(v);
    SetStyle(style, 0, 1, TDrawStyle{});
    // The style and the point sharing its slot are freed with v, so they do not count in the four
    // below.
    ShareStyleSlot(rt->sharedStyles, style, Make<TPoint>(v), 1);
    DestroyList(&v);
    EXPECT_EQ(rt->Objects().Count(), 4);  // the group cycle, its text, the loose number, the point
    // Resetting the runtime must free the four remaining objects and the loose temporary.
    rt.reset();
}
