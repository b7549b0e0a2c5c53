// Objects: kind names, stamps, copies and assignment of every class, destruction with owner
// links, groups, fills, pictures and the paper test of points.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "RuntimeFixture.h"

using namespace qv;
using namespace qv::test;

namespace {

// A picture with a fixed 4 × 3 size lets an image object hold one without loading anything.
struct FakePicture final : TPicture {
    int Width() const override { return 4; }
    int Height() const override { return 3; }
};

// One row per class: how to make it, with distinctive data or with the defaults, and
// whether two objects of it hold the same data.
struct KindCase {
    // The name KindName must give for this class.
    const char* name;
    bool drawable;
    // Makes one object at the end of the list, filled with distinctive values when withData is
    // true and left with its defaults otherwise.
    std::function<TQVObject&(TQVS&, bool withData)> make;
    // Compares only the class's own data, not steps or owner links, which the tests check
    // separately.
    std::function<bool(const TQVObject&, const TQVObject&)> sameData;
};

// Callers pass only objects of kind T, which the row's make made.
template <class T>
const T& As(const TQVObject& o) { return *ObjectCast<T>(&o); }

template <class T>
KindCase Row(const char* name, bool drawable, std::function<void(T&)> fill,
             std::function<bool(const T&, const T&)> same) {
    // The typed fill and compare callbacks are captured by value into type-erased callbacks, so
    // one table can hold every class.
    return {name, drawable,
            [fill](TQVS& list, bool withData) -> TQVObject& {
                T& o = Make<T>(list);
                if (withData) fill(o);
                return o;
            },
            [same](const TQVObject& a, const TQVObject& b) { return same(As<T>(a), As<T>(b)); }};
}

// Exact comparison of each coefficient with no tolerance, since copies must carry the same bits.
bool SamePlane(const TPlaneCoef& p, const TPlaneCoef& q) {
    return p.a == q.a && p.b == q.b && p.c == q.c && p.d == q.d;
}
bool SameConic(const TConicCoef& p, const TConicCoef& q) {
    return p.a11 == q.a11 && p.a12 == q.a12 && p.a13 == q.a13 && p.a22 == q.a22 && p.a23 == q.a23 &&
           p.a33 == q.a33;
}

// For classes whose data is not compared here, any two objects count as the same.
template <class T>
bool NoData(const T&, const T&) { return true; }

// Sixteen rows; ten are drawable. The fill is the only class with data that is not drawable.
std::vector<KindCase> KindCases() {
    return {
        Row<TQVObject>("nic", false, [](TQVObject&) {}, NoData<TQVObject>),
        Row<TQVNumber>("cislo", false, [](TQVNumber& o) { o.value = 2.5L; },
                       [](const TQVNumber& a, const TQVNumber& b) { return a.value == b.value; }),
        Row<TQVQVS>("skupina", false, [](TQVQVS&) {}, NoData<TQVQVS>),
        Row<TQVText>("text", false, [](TQVText& o) { o.text = "abc"; },
                     [](const TQVText& a, const TQVText& b) { return a.text == b.text; }),
        Row<TQVVector>("vektor", false, [](TQVVector& o) { o.components = {1, 2, 3}; },
                       [](const TQVVector& a, const TQVVector& b) { return a.components == b.components; }),
        Row<TStyle>("styl", true, [](TStyle&) {}, NoData<TStyle>),
        Row<TPoint>("bod", true, [](TPoint& o) { o.position = {1, -2, 3}; },
                    [](const TPoint& a, const TPoint& b) { return a.position == b.position; }),
        Row<TLine>("primka", true,
                   [](TLine& o) {
                       o.p1 = {1, 2, 3};
                       o.p2 = {4, 5, 6};
                       o.lineKind = TLineKind::HalfLine;
                   },
                   [](const TLine& a, const TLine& b) {
                       return a.p1 == b.p1 && a.p2 == b.p2 && a.lineKind == b.lineKind;
                   }),
        Row<TFillArea>("vypln", false,
                       [](TFillArea& o) {
                           o.view = 2;
                           o.seed = {1, 1, 1};
                           o.number = 7;
                           o.colour = 0x123456;
                           o.flag = 1;
                       },
                       [](const TFillArea& a, const TFillArea& b) {
                           return a.view == b.view && a.seed == b.seed && a.number == b.number &&
                                  a.colour == b.colour && a.flag == b.flag;
                       }),
        Row<TPlane>("rovina", true, [](TPlane& o) { o.coef = {1, 2, 3, 4}; },
                    [](const TPlane& a, const TPlane& b) { return SamePlane(a.coef, b.coef); }),
        Row<TCircle>("kruznice", true,
                     [](TCircle& o) {
                         o.plane = {0, 0, 1, -2};
                         o.centre = {1, 2, 2};
                         o.radius = 3;
                     },
                     [](const TCircle& a, const TCircle& b) {
                         return SamePlane(a.plane, b.plane) && a.centre == b.centre && a.radius == b.radius;
                     }),
        Row<TEllipse>("elipsa", true,
                      [](TEllipse& o) {
                          o.plane = {1, 1, 0, 0};
                          o.f1 = {1, -1, 0};
                          o.f2 = {2, -2, 1};
                          o.a = 5;
                      },
                      [](const TEllipse& a, const TEllipse& b) {
                          return SamePlane(a.plane, b.plane) && a.f1 == b.f1 && a.f2 == b.f2 && a.a == b.a;
                      }),
        Row<TQVConicSection>("kuzelosecka", true,
                             [](TQVConicSection& o) {
                                 o.coef = {1, 2, 3, 4, 5, 6};
                                 o.plane = {0, 1, 0, -1};
                             },
                             [](const TQVConicSection& a, const TQVConicSection& b) {
                                 return SameConic(a.coef, b.coef) && SamePlane(a.plane, b.plane);
                             }),
        Row<TQVImage>("obraz", true,
                      [](TQVImage& o) {
                          // The image compares its picture by pointer, so a copy must share the
                          // same picture object.
                          o.picture = std::make_shared<FakePicture>();
                          o.a = {0, 0, 1};
                          o.b = {2, 3, 1};
                          o.flag = 1;
                      },
                      [](const TQVImage& a, const TQVImage& b) {
                          return a.picture == b.picture && a.a == b.a && a.b == b.b && a.flag == b.flag;
                      }),
        Row<TQVLabel>("napis", true,
                      [](TQVLabel& o) {
                          o.text = "A_1";
                          o.fontName = "Serif";
                          o.greekFontName = "Greek";
                          o.size = 0.7L;
                          o.greekSize = 0.9L;
                          o.position = {1, 2, 3};
                          o.flag = 1;
                      },
                      [](const TQVLabel& a, const TQVLabel& b) {
                          return a.text == b.text && a.fontName == b.fontName &&
                                 a.greekFontName == b.greekFontName && a.size == b.size &&
                                 a.greekSize == b.greekSize && a.position == b.position && a.flag == b.flag;
                      }),
        Row<TPolyline>("lomenice", true, [](TPolyline& o) { o.vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}; },
                       [](const TPolyline& a, const TPolyline& b) { return a.vertices == b.vertices; }),
    };
}

}  // namespace

TEST(Object, KindNamesAndDrawableCounts) {
    RuntimeFixture f;
    TQVSRef list = MakeTemporary(f.rt);
    int drawables = 0;
    for (const KindCase& c : KindCases()) {
        SCOPED_TRACE(c.name);
        // Every object goes into the one temporary list, so resetting it later must remove them
        // all.
        TQVObject& o = c.make(*list, true);
        EXPECT_EQ(KindName(&o), c.name);
        EXPECT_EQ(o.AsDrawable() != nullptr, c.drawable);
        drawables += c.drawable;
        // The runtime's drawable count rises by one exactly when the row is marked drawable.
        EXPECT_EQ(f.rt.Objects().DrawableCount(), drawables);
    }
    EXPECT_EQ(KindName(nullptr), "");
    EXPECT_EQ(f.rt.Objects().Count(), list->Count());
    // Resetting the only reference to the temporary destroys it, and with it every object it held.
    list.Reset();
    EXPECT_EQ(f.rt.Objects().Count(), 0);
    EXPECT_EQ(f.rt.Objects().DrawableCount(), 0);
}

TEST(Object, CloneAndAssignCopyEveryField) {
    RuntimeFixture f;
    TQVSRef list = MakeTemporary(f.rt);
    for (const KindCase& c : KindCases()) {
        SCOPED_TRACE(c.name);
        TQVObject& original = c.make(*list, true);
        // The clone is appended at the end of the given list, which the next assertion checks by
        // position.
        TQVObject* copy = original.CloneInto(*list);
        ASSERT_EQ(list->At(list->Count() - 1), copy);
        EXPECT_NE(copy, &original);
        EXPECT_EQ(copy->Kind(), original.Kind());
        EXPECT_TRUE(c.sameData(*copy, original));

        // An object with the defaults takes the data; its stamps and owners stay its own.
        TQVSRef other = MakeTemporary(f.rt);
        TQVObject& fresh = c.make(*other, false);
        // Step 42 is a value AssignFrom must not overwrite, so a copied step would show.
        fresh.step = 42;
        fresh.AssignFrom(original);
        EXPECT_TRUE(c.sameData(fresh, original));
        EXPECT_EQ(fresh.step, 42);
        ASSERT_EQ(fresh.Owners().Size(), 1);
        // The only owner link is still the fresh object's own: list other, index 0.
        EXPECT_EQ(fresh.Owners()[0], (TOwnerLink{other.Get(), 0}));
        original.AssignFrom(original);  // assigning an object to itself changes nothing
        // Comparing with the clone, not with original itself, shows that self-assignment left the
        // data unchanged.
        EXPECT_TRUE(c.sameData(original, *copy));
    }
}

TEST(Object, AssignFromLeavesStylesAlone) {
    RuntimeFixture f;
    TQVSRef list = MakeTemporary(f.rt);
    TLine& a = Make<TLine>(*list);
    TLine& b = Make<TLine>(*list);
    // b gets its own style in slot 1 and a cleared flag in slot 2, neither of which may reach a.
    SetStyle(b, 1, 1, TDrawStyle{.colour = 0xFF});
    b.Slot(2).flag = false;
    a.AssignFrom(b);
    EXPECT_EQ(a.Slot(1).mode, TStyleMode::Default);
    EXPECT_EQ(a.Slot(1).styleList, nullptr);
    EXPECT_TRUE(a.Slot(2).flag);
}

TEST(Object, CloneBelongsToTheStepAndLineWhereItIsMade) {
    RuntimeFixture f;
    TQVSRef list = MakeTemporary(f.rt);
    TPoint& outside = f.Point(*list, 1);
    EXPECT_EQ(outside.step, 0);
    EXPECT_EQ(outside.line, 0u);

    TestBlock block(3, "hlavni", nullptr);
    f.rt.PushBlock(block);
    // The step is the list's size plus one: one entry gives step 2 here, and the four entries
    // below give 5.
    f.rt.run.stepList = {1};  // one step done: new objects belong to step 2
    TPoint& p = f.Point(*list, 1, 2, 3);
    EXPECT_EQ(p.step, 2);
    EXPECT_EQ(p.line, 3u);
    EXPECT_EQ(p.stepCopy, 2u);

    f.rt.run.stepList = {1, 3, 5, 7};
    block.line = 9;
    auto* copy = ObjectCast<TPoint>(p.CloneInto(*list));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->step, 5);
    EXPECT_EQ(copy->line, 9u);
    EXPECT_EQ(copy->stepCopy, 5u);
    // Cloning leaves the original's step and line as they were.
    EXPECT_EQ(p.step, 2);
    EXPECT_EQ(p.line, 3u);
    f.rt.PopBlock();
}

TEST(Object, CloneKeepsStylesExceptForCaptionsAndPictures) {
    struct Case {
        const char* name;
        std::function<TDrawObject&(TQVS&)> make;
        bool keepsStyles;
    };
    const Case cases[] = {
        {"point", [](TQVS& l) -> TDrawObject& { return Make<TPoint>(l); }, true},
        {"style", [](TQVS& l) -> TDrawObject& { return Make<TStyle>(l); }, true},
        {"conic", [](TQVS& l) -> TDrawObject& { return Make<TQVConicSection>(l); }, true},
        {"caption", [](TQVS& l) -> TDrawObject& { return Make<TQVLabel>(l); }, false},
        {"picture", [](TQVS& l) -> TDrawObject& { return Make<TQVImage>(l); }, false},
    };
    RuntimeFixture f;
    TQVSRef list = MakeTemporary(f.rt);
    // A clip edge is set so the test can change it in the copy and see whether the original's
    // style list is shared.
    TDrawStyle red{.colour = 0x0000FF, .width = 3};
    red.ClipEdge(1).b = {1, 1, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDrawObject& original = c.make(*list);
        SetStyle(original, 2, 1, red);
        SetStyle(original, 2, 2, red);
        original.Slot(1).flag = false;
        // Slot 1 gets a cleared flag and the Hidden mode, and slot 2 two own styles, so both kinds
        // of slot state are checked.
        original.Slot(1).mode = TStyleMode::Hidden;
        auto* copy = original.CloneInto(*list)->AsDrawable();
        ASSERT_NE(copy, nullptr);
        if (c.keepsStyles) {
            EXPECT_FALSE(copy->Slot(1).flag);
            EXPECT_EQ(copy->Slot(1).mode, TStyleMode::Hidden);
            EXPECT_EQ(copy->Slot(2).mode, TStyleMode::Own);
            EXPECT_EQ(copy->Slot(2).styleCount, 2);
            ASSERT_NE(copy->Slot(2).styleList, nullptr);
            EXPECT_NE(copy->Slot(2).styleList, original.Slot(2).styleList);  // a list of its own
            EXPECT_EQ(*copy->Slot(2).styleList, *original.Slot(2).styleList);
            // Changing the copy's styles leaves the original's alone.
            (*copy->Slot(2).styleList)[0].clipEdges[1].b.x = 5;
            EXPECT_EQ((*original.Slot(2).styleList)[0].clipEdges[1].b.x, 1);
        } else {
            // Captions and pictures come back with each slot at its defaults: flag set, Default
            // mode, no list, count 1.
            for (int view : {1, 2}) {
                EXPECT_TRUE(copy->Slot(view).flag);
                EXPECT_EQ(copy->Slot(view).mode, TStyleMode::Default);
                EXPECT_EQ(copy->Slot(view).styleList, nullptr);
                EXPECT_EQ(copy->Slot(view).styleCount, 1);
            }
        }
    }
}

TEST(Object, CaptionTakesTheDescriptionFontsOfTheSettings) {
    RuntimeFixture f;
    // The settings are changed before the caption is made, since it takes them when it is created.
    f.program.settings.Description.FontName = "Liberation Sans";
    f.program.settings.Description.FontSize = 0.4L;
    f.program.settings.Description.FontGreekName = "Symbol";
    f.program.settings.Description.FontGreekSize = 0.6L;
    TQVSRef list = MakeTemporary(f.rt);
    TQVLabel& label = Make<TQVLabel>(*list);
    EXPECT_EQ(label.fontName, "Liberation Sans");
    EXPECT_EQ(label.size, 0.4L);
    EXPECT_EQ(label.greekFontName, "Symbol");
    EXPECT_EQ(label.greekSize, 0.6L);
    EXPECT_EQ(label.text, "");
    EXPECT_EQ(label.flag, 0);
}

TEST(Object, DestroyingAnObjectLeavesEveryListInOrder) {
    RuntimeFixture f;
    TQVS& a = MakeVariable(f.rt, "A");
    TQVS& b = MakeVariable(f.rt, "B");
    TPoint& p = f.Point(a, 0);
    TPoint& q = f.Point(a, 1);
    TPoint& s = f.Point(b, 2);
    b.Add(&p);
    TPoint& t = f.Point(b, 3);
    b.Add(&p);
    a.Add(&q);  // q twice in A, around nothing
    // A = p q q, B = s p t p
    DestroyObject(&p);
    EXPECT_EQ(EntriesOf(a), (std::vector<TQVObject*>{&q, &q}));
    EXPECT_EQ(EntriesOf(b), (std::vector<TQVObject*>{&s, &t}));
    // Every remaining link names its true position.
    for (TQVS* list : {&a, &b})
        for (int i = 0; i < list->Count(); ++i) {
            const TOwnerLinks& links = list->At(i)->Owners();
            // Find gives a non-negative result only if the object has a link to this list at this
            // exact index, so stale indices fail here.
            EXPECT_GE(links.Find(list, i), 0) << list->Name() << " " << i;
        }
    EXPECT_EQ(q.Owners().Size(), 2);
    // t was at index 3 in B and is now at 1.
    EXPECT_EQ(t.Owners()[0], (TOwnerLink{&b, 1}));
    // Three objects remain: q, s and t.
    EXPECT_EQ(f.rt.Objects().Count(), 3);
}

TEST(Object, GroupCopyIsIndependent) {
    RuntimeFixture f;
    TQVSRef list = MakeTemporary(f.rt);
    TQVQVS& group = Make<TQVQVS>(*list);
    TQVSRef items = MakeTemporary(f.rt);
    f.Number(*items, 1);
    f.Point(*items, 2);
    // The group takes over the temporary list: it is marked as held and leaves the temporaries
    // registry.
    group.SetItems(std::move(items));
    EXPECT_TRUE(group.Items()->IsHeld());
    EXPECT_TRUE(f.rt.Lists().Temporaries().Contains(list.Get()));
    EXPECT_FALSE(f.rt.Lists().Temporaries().Contains(group.Items()));

    // The clone gets a new item list holding new objects, not the same ones.
    auto* copy = ObjectCast<TQVQVS>(group.CloneInto(*list));
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->Items(), group.Items());
    ASSERT_EQ(copy->Items()->Count(), 2);
    EXPECT_NE(copy->Items()->At(0), group.Items()->At(0));
    // Changing the copy's items must leave the group's items at 1 and 2.
    ObjectCast<TQVNumber>(copy->Items()->At(0))->value = 10;
    ObjectCast<TPoint>(copy->Items()->At(1))->position.x = 20;
    EXPECT_EQ(ObjectCast<TQVNumber>(group.Items()->At(0))->value, 1);
    EXPECT_EQ(ObjectCast<TPoint>(group.Items()->At(1))->position.x, 2);

    // A group without items copies as one without items.
    TQVQVS& empty = Make<TQVQVS>(*list);
    EXPECT_EQ(ObjectCast<TQVQVS>(empty.CloneInto(*list))->Items(), nullptr);
    // Resetting the outer list destroys the groups, and with them their item lists, so no list
    // stays live.
    list.Reset();
    EXPECT_EQ(f.rt.Objects().Count(), 0);
    EXPECT_EQ(f.rt.Lists().LiveCount(), 0);
}

TEST(Object, FillSharesItsBoundaryObjects) {
    RuntimeFixture f;
    TQVS& lines = MakeVariable(f.rt, "h");
    Make<TLine>(lines);
    Make<TLine>(lines);
    TQVSRef list = MakeTemporary(f.rt);
    TFillArea& fill = Make<TFillArea>(*list);
    // The boundary is a shared list holding h's two lines.
    fill.SetBoundary(lines.Share({}, true));
    auto* copy = ObjectCast<TFillArea>(fill.CloneInto(*list));
    ASSERT_NE(copy->Boundary(), nullptr);
    // The clone gets its own boundary list, holding the same line objects.
    EXPECT_NE(copy->Boundary(), fill.Boundary());
    EXPECT_EQ(EntriesOf(*copy->Boundary()), EntriesOf(lines));
    copy->AssignFrom(*copy);  // a fill assigned to itself keeps its boundary
    EXPECT_EQ(EntriesOf(*copy->Boundary()), EntriesOf(lines));
    // A variable given as the boundary is shared, not taken over.
    fill.SetBoundary(TQVSRef(&lines));
    EXPECT_NE(fill.Boundary(), &lines);
    EXPECT_EQ(EntriesOf(*fill.Boundary()), EntriesOf(lines));
    list.Reset();
    // After the fills are gone, h still holds both lines, and each line has only its link to h
    // left.
    EXPECT_EQ(lines.Count(), 2);
    EXPECT_EQ(lines.At(0)->Owners().Size(), 1);
}

TEST(Object, PointOnPaperIncludesTheEdges) {
    RuntimeFixture f;
    TSheetState& s = f.rt.sheet;  // 21 x 29.7, inner margin 1
    s.borderLeft = 2;
    s.borderRight = 3;
    s.borderTop = 4;
    s.borderBottom = 5;
    // The right edge is 21/2 − 1 − 3 = 6.5, the left is −10.5 + 1 + 2 = −7.5, the top −14.85 + 5 =
    // −9.85 and the bottom 14.85 − 6 = 8.85.
    const Real left = -s.paperW / 2 + 1 + 2, right = s.paperW / 2 - 1 - 3;
    const Real top = -s.paperH / 2 + 1 + 4, bottom = s.paperH / 2 - 1 - 5;
    // Infinity sets the direction for nextafter: each "beyond" case is the next long double just
    // past an edge.
    const Real inf = INFINITY;
    struct Case {
        const char* name;
        Real x, y;
        bool on;
    };
    const Case cases[] = {
        {"centre", 0, 0, true},
        {"left edge", left, 0, true},
        {"beyond left", std::nextafter(left, -inf), 0, false},
        {"right edge", right, 0, true},
        {"beyond right", std::nextafter(right, inf), 0, false},
        {"top edge", 0, top, true},
        {"beyond top", 0, std::nextafter(top, -inf), false},
        {"bottom edge", 0, bottom, true},
        {"beyond bottom", 0, std::nextafter(bottom, inf), false},
    };
    TQVSRef list = MakeTemporary(f.rt);
    EXPECT_EQ(right, 6.5L);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Points exactly on an edge are on the paper and the next value past it is not; every case
        // uses z 100.
        EXPECT_EQ(f.Point(*list, c.x, c.y, 100).IsOnPaper(), c.on);
    }
    // A line with defaults and a number are not on the paper.
    EXPECT_FALSE(Make<TLine>(*list).IsOnPaper());
    EXPECT_FALSE(f.Number(*list, 0).IsOnPaper());
}

TEST(Object, RegistryKeepsCreationOrder) {
    RuntimeFixture f;
    TQVSRef list = MakeTemporary(f.rt);
    TQVObject& a = f.Number(*list, 1);
    TQVObject& b = f.Point(*list, 1);
    TQVObject& c = f.Number(*list, 2);
    // Removing b from its only list destroys it, and the registry keeps a and c in the order they
    // were made.
    list->RemoveAt(1);
    std::vector<TQVObject*> order(f.rt.Objects().All().begin(), f.rt.Objects().All().end());
    EXPECT_EQ(order, (std::vector<TQVObject*>{&a, &c}));
    (void)b;
}
