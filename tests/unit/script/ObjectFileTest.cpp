// Object files: the byte layout, exact reals, owners and styles after a round trip, and
// damaged or cut-short files that are read as far as they go.
#include <gtest/gtest.h>

#include <cerrno>
#include <cfloat>
#include <cstring>
#include <memory>
#include <random>
#include <sstream>

#include "RuntimeFixture.h"
#include "support/TempDir.h"
#include "script/Block.h"
#include "script/Functions.h"
#include "script/ObjectFile.h"

using namespace qv;
using namespace qv::test;

namespace {

// Little-endian pieces of an expected file.
std::string I16(int v) { return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
// Writes the low four bytes of v, lowest first, so I32(1) is 01 00 00 00; taking a 64-bit value
// lets both 0x7FFFFFFF and negative counts such as -1 (FF FF FF FF) be written.
std::string I32(std::int64_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}
// An extended real from its significand and its sign-and-exponent word.
std::string Ext(std::uint64_t significand, int signAndExponent) {
    // Eight significand bytes, lowest first, then the 16-bit word; for 1.5 the significand is
    // 0xC000000000000000 (integer bit plus one half) and the word is 0x3FFF, the exponent bias, so
    // the value is 1.5 × 2^0.
    std::string s;
    for (int i = 0; i < 8; ++i) s += static_cast<char>((significand >> (8 * i)) & 0xFF);
    return s + I16(signAndExponent);
}
// The terminator is appended as a one-character string because adding the literal "\0" to a
// std::string would append nothing.
std::string Name(const std::string& name) { return name + std::string(1, '\0'); }

// The ten bytes the x87 unit keeps for [value] (this build's long double).
std::string MemoryBytes(Real value) {
    // Only the first ExtendedSize bytes of the Real are copied, so any padding after them in the
    // long double never takes part in a comparison.
    char bytes[ExtendedSize];
    std::memcpy(bytes, &value, ExtendedSize);
    return {bytes, ExtendedSize};
}
// Wraps EncodeExtended's buffer in a string so gtest can compare it with MemoryBytes and print the
// difference.
std::string Encoded(Real value) {
    std::uint8_t bytes[ExtendedSize];
    EncodeExtended(value, bytes);
    return {reinterpret_cast<const char*>(bytes), ExtendedSize};
}
Real Decoded(const std::string& bytes) { return DecodeExtended(reinterpret_cast<const std::uint8_t*>(bytes.data())); }

// Every live object in creation order with its kind, owners, step, exact data and styles.
std::string Snapshot(const TRuntime& rt) {
    // Reals are printed as their bytes and not as numbers, so -0 against 0 and NaN against NaN
    // compare by bit pattern and not by value.
    std::ostringstream out;
    auto hex = [&](Real v) {
        // std::hex stays set on the stream, which is why the step and the slot fields switch back
        // to std::dec before they are printed.
        for (unsigned char c : MemoryBytes(v)) out << std::hex << int(c) << '.';
        out << ' ';
    };
    for (const TQVObject* object : rt.Objects().All()) {
        out << KindName(object) << " step " << std::dec << object->step << " in";
        // Owner names come in the order of the object's owner links, so a change in that order
        // shows in the snapshot.
        for (int i = 0; i < object->Owners().Size(); ++i) out << ' ' << object->Owners()[i].list->Name();
        out << ": ";
        if (auto* n = ObjectCast<TQVNumber>(object)) hex(n->value);
        if (auto* p = ObjectCast<TPoint>(object)) hex(p->position.x), hex(p->position.y), hex(p->position.z);
        if (auto* l = ObjectCast<TLine>(object)) {
            for (const TVec3& v : {l->p1, l->p2}) hex(v.x), hex(v.y), hex(v.z);
            out << int(l->lineKind);
        }
        // Each style slot prints flag, mode and count, then each style only if the slot holds a
        // list of its own.
        if (const TDrawObject* d = object->AsDrawable()) {
            for (const TStyleSlot& slot : d->slots) {
                out << std::dec << " [" << slot.flag << ' ' << int(slot.mode) << ' ' << slot.styleCount;
                if (slot.styleList)
                    for (const TDrawStyle& s : *slot.styleList) {
                        out << " (" << s.colour << ' ' << int(s.penStyle) << ' ' << s.width << ' ';
                        hex(s.pointSize);
                        out << int(s.pointType) << ' ' << s.hidden << ' ' << int(s.region) << ')';
                    }
                out << ']';
            }
        }
        out << '\n';
    }
    return out.str();
}

// Names in the order the runtime's named-list registry gives them; the tests compare this with the
// order the variables were made in.
std::vector<std::string> VariableNames(const TRuntime& rt) {
    std::vector<std::string> names;
    for (const TQVS* list : rt.Lists().Named()) names.push_back(list->Name());
    return names;
}

// A fresh runtime filled from [bytes].
struct Loaded {
    // The runtime is created before the constructor body runs, so decoding always fills an empty
    // fixture.
    std::unique_ptr<RuntimeFixture> f = std::make_unique<RuntimeFixture>();
    bool complete = false;
    // Decoding runs in the constructor, and whatever it restored before a failure stays in rt
    // while complete records the failure.
    explicit Loaded(const std::string& bytes) { complete = DecodeObjectFile(f->rt, bytes); }
    TRuntime& rt() { return f->rt; }
    TQVS* Var(const char* name) { return LookupVariable(f->rt, name); }
};

// Every field gets a fixed value and only the colour varies, so two styles in one slot differ and
// a dropped field shows up after a round trip.
TDrawStyle SampleStyle(TColourValue colour) {
    TDrawStyle style;
    style.colour = colour;
    style.penStyle = TPenStyle::DashDot;
    style.width = 3;
    style.pointSize = 0.15L;
    style.pointType = TPointType::WhiteCircle;
    style.hidden = true;
    style.region = TRegion::NonPositive;
    return style;
}

// A small construction with every kind of record: a number, a point held twice with its
// own styles and a hidden view, a line, and a circle.
struct SampleFile {
    RuntimeFixture f;
    std::string bytes;
    SampleFile() {
        TQVS& a = MakeVariable(f.rt, "a");
        // Step 1 for the number and step 2 for the point let the snapshot show that each step
        // comes back with its own object.
        f.Number(a, 2.5L).step = 1;
        TQVS& p = MakeVariable(f.rt, "P");
        TPoint& point = f.Point(p, 1, 2, 3);
        point.step = 2;
        // Slot 1 of the point gets two styles, colours 0x123456 and 0x654321, so a list of more
        // than one style is written.
        SetStyle(point, 1, 1, SampleStyle(0x123456));
        SetStyle(point, 1, 2, SampleStyle(0x654321));
        // A hidden view stores no count: it comes back with none, as outline segments have.
        point.Slot(2).mode = TStyleMode::Hidden;
        point.Slot(2).styleCount = 0;
        // Adding the same point to Q gives it a second owner link and not a second object.
        MakeVariable(f.rt, "Q").Add(&point);
        TLine& line = Make<TLine>(MakeVariable(f.rt, "l"));
        line.p1 = {0, 1, 2};
        line.p2 = {3, 4, 5};
        line.lineKind = TLineKind::Segment;
        // The circle is left with its defaults; the layout test shows it is written as its 16-bit
        // type alone.
        Make<TCircle>(MakeVariable(f.rt, "k"));
        // The bytes are encoded once, and the fixture stays alive so tests can compare its
        // snapshot with what was read back.
        bytes = EncodeObjectFile(f.rt);
    }
};

}  // namespace

TEST(ObjectFile, OnePointInOneVariableHasThisLayout) {
    RuntimeFixture f;
    TPoint& p = f.Point(MakeVariable(f.rt, "A"), 1.5L, -2, 3);
    p.step = 7;
    // Each view of a drawable is written as two bytes 01 01 and a zero 32-bit word; a point has
    // two of these.
    const std::string defaultSlot = std::string("\x01\x01", 2) + I32(0);
    // Name count and 0-terminated names, object count, then per object: 16-bit type (1 for a
    // point), owner count, owner names, step, three extended reals and the two slots; -2 is
    // significand 0x8000000000000000 with word 0xC000 (sign bit 0x8000 plus exponent 0x4000, i.e.
    // 2^1).
    const std::string expected = I32(1) + Name("A") + I32(1) +            // names, objects
                                 I16(1) + I32(1) + Name("A") + I32(7) +   // point, owner, step
                                 Ext(0xC000000000000000, 0x3FFF) +        // 1.5
                                 Ext(0x8000000000000000, 0xC000) +        // -2
                                 Ext(0xC000000000000000, 0x4000) +        // 3
                                 defaultSlot + defaultSlot;
    EXPECT_EQ(EncodeObjectFile(f.rt), expected);
}

TEST(ObjectFile, ExtendedRealsAreTheX87BytesAndComeBackExactly) {
    // Edge cases are included: signed zero, the smallest normal, the smallest denormal and
    // LDBL_MIN / 3 (also denormal), 1e4000 (beyond double range) and both infinities.
    const Real values[] = {0, -0.0L, 0.1L, -0.1L, 1e-300L, 1.5L, -2, 3, Pi, 1 / 3.0L, Undefined,
                           LDBL_MAX, -LDBL_MAX, LDBL_MIN, LDBL_TRUE_MIN, -LDBL_TRUE_MIN, LDBL_MIN / 3,
                           1e4000L, std::numeric_limits<Real>::infinity(), -std::numeric_limits<Real>::infinity()};
    for (Real v : values) {
        SCOPED_TRACE(static_cast<double>(v));
        // The encoding must equal the bytes held in memory, and decoding must rebuild them bit for
        // bit.
        EXPECT_EQ(Encoded(v), MemoryBytes(v));
        EXPECT_EQ(MemoryBytes(Decoded(Encoded(v))), MemoryBytes(v));
    }
    // For NaN only two things are checked: the result is NaN, and the negative one keeps its sign
    // bit. Its bytes are not compared.
    EXPECT_TRUE(std::isnan(Decoded(Encoded(std::numeric_limits<Real>::quiet_NaN()))));
    EXPECT_TRUE(std::signbit(Decoded(Encoded(-std::numeric_limits<Real>::quiet_NaN()))));

    // Random finite values in every binade, denormals included.
    std::mt19937_64 random(5);
    for (int i = 0; i < 20000; ++i) {
        // The exponent runs from 0 to 0x7FFE, so the all-ones exponent of infinities and NaNs is
        // never drawn.
        const int exponent = static_cast<int>(random() % 0x7FFF);
        std::uint64_t significand = random();
        // With exponent 0 the top (integer) bit is cleared, giving a denormal or zero; any other
        // exponent sets it, giving a normal number. Exponent 0x3FFF with significand
        // 0x8000000000000000 is 1.0.
        significand = exponent == 0 ? significand >> 1 : significand | (std::uint64_t{1} << 63);
        // One random bit chooses the sign, so each exponent is tried with both signs.
        const std::string bytes = Ext(significand, exponent | (random() & 1 ? 0x8000 : 0));
        const Real v = Decoded(bytes);
        // ASSERT stops at the first bad pattern and prints its index i, so one fault does not
        // yield thousands of failures.
        ASSERT_EQ(MemoryBytes(v), bytes) << i;
        ASSERT_EQ(Encoded(v), bytes) << i;
    }
}

TEST(ObjectFile, CoordinatesComeBackExactly) {
    RuntimeFixture f;
    TQVS& list = MakeVariable(f.rt, "v");
    const Real values[] = {0.1L, 1e-300L, -0.0L, LDBL_MAX, -1e4000L, LDBL_TRUE_MIN, Pi, Undefined,
                           std::numeric_limits<Real>::infinity(), std::numeric_limits<Real>::quiet_NaN()};
    // Each value appears as a number, as all three coordinates of a point (negated and divided by
    // 3 too), and in both ends of a line mixed with ordinary values.
    for (Real v : values) {
        f.Number(list, v);
        f.Point(list, v, -v, v / 3);
        TLine& line = Make<TLine>(list);
        line.p1 = {v, 1.5L, -v};
        line.p2 = {-2, v, 3};
    }
    Loaded back(EncodeObjectFile(f.rt));
    EXPECT_TRUE(back.complete);
    // The snapshots compare bytes, so -0, NaN and the denormals must come back exactly as they
    // were made.
    EXPECT_EQ(Snapshot(back.rt()), Snapshot(f.rt));
}

TEST(ObjectFile, StylesStepsAndOwnersComeBack) {
    SampleFile sample;
    Loaded back(sample.bytes);
    EXPECT_TRUE(back.complete);
    // Every variable comes back in the order it was made, including k, whose object is not
    // restored.
    EXPECT_EQ(VariableNames(back.rt()), (std::vector<std::string>{"a", "P", "Q", "l", "k"}));
    // The circle is a bare record: its variable comes back empty.
    std::string expected = Snapshot(sample.f.rt);
    // The circle is the last object, so cutting the expected text at its kind name removes only
    // its line.
    expected = expected.substr(0, expected.rfind("kruznice"));
    EXPECT_EQ(Snapshot(back.rt()), expected);
    EXPECT_EQ(back.Var("k")->Count(), 0);
    // The point held by two variables is one object in both.
    ASSERT_EQ(back.Var("P")->Count(), 1);
    // Both variables give the same pointer, so the shared point was rebuilt once and linked twice.
    EXPECT_EQ(back.Var("P")->At(0), back.Var("Q")->At(0));
    EXPECT_EQ(back.Var("P")->At(0)->Owners().Size(), 2);
}

TEST(ObjectFile, ThePointHeldTwiceAndTheCircleAreWrittenThisWay) {
    RuntimeFixture f;
    TPoint& p = f.Point(MakeVariable(f.rt, "A"), 0);
    MakeVariable(f.rt, "B").Add(&p);
    Make<TCircle>(MakeVariable(f.rt, "k"));
    const std::string bytes = EncodeObjectFile(f.rt);
    // Three names, two objects, then the point's type 1 with owner count 2 and the owners A and B.
    const std::string head = I32(3) + Name("A") + Name("B") + Name("k") + I32(2) + I16(1) + I32(2) + Name("A") + Name("B");
    EXPECT_EQ(bytes.substr(0, head.size()), head);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), I16(0));  // the circle: its type and nothing more
}

TEST(ObjectFile, ASharedStyleListComesBackAsTheDefaultStyle) {
    RuntimeFixture f;
    TLine& source = Make<TLine>(MakeVariable(f.rt, "s"));
    TLine& target = Make<TLine>(MakeVariable(f.rt, "t"));
    SetStyle(source, 1, 1, SampleStyle(7));
    SetStyle(source, 1, 2, SampleStyle(8));
    // After the slot is shared, target's slot 1 is in the Shared mode, which the next assertion
    // checks before writing.
    ShareStyleSlot(f.rt.sharedStyles, source, target, 1);
    ASSERT_EQ(target.Slot(1).mode, TStyleMode::Shared);
    Loaded back(EncodeObjectFile(f.rt));
    for (const char* name : {"s", "t"}) {
        const TStyleSlot& slot = back.Var(name)->At(0)->AsDrawable()->Slot(1);
        // Both lines come back in the Default mode with one style, including s, which was given
        // two styles before sharing.
        EXPECT_EQ(slot.mode, TStyleMode::Default) << name;
        EXPECT_EQ(slot.styleCount, 1) << name;
    }
}

TEST(ObjectFile, TheConstantsAreNotMadeTwice) {
    RuntimeFixture f;
    // The constants are defined on both sides, so the file holds them and the reading runtime
    // already has them.
    DefineConstants(f.rt);
    f.Point(MakeVariable(f.rt, "A"), 1);
    const std::string bytes = EncodeObjectFile(f.rt);
    RuntimeFixture back;
    DefineConstants(back.rt);
    EXPECT_TRUE(DecodeObjectFile(back.rt, bytes));
    // The constant variables appear once, in front of A, and no duplicate names are added from the
    // file.
    EXPECT_EQ(VariableNames(back.rt), (std::vector<std::string>{"nek", "?", "vse", "pi", "A"}));
    // pi holds one object after reading, so the file's copy of it was not added to the one already
    // defined.
    EXPECT_EQ(LookupVariable(back.rt, "pi")->Count(), 1);
    // Five objects in all: the reading runtime's constants plus the point A, with nothing taken
    // twice.
    EXPECT_EQ(back.rt.Objects().Count(), 5);
}

TEST(ObjectFile, AnObjectWithoutAVariableIsNotRestored) {
    RuntimeFixture f;
    // The temporary is not a variable; both points are made in it, and only the second is also
    // added to B.
    TQVSRef temporary = MakeTemporary(f.rt, "ignored");
    TPoint& onlyTemporary = f.Point(*temporary, 1);
    TPoint& alsoInB = f.Point(*temporary, 2);
    MakeVariable(f.rt, "B").Add(&alsoInB);
    (void)onlyTemporary;
    Loaded back(EncodeObjectFile(f.rt));
    EXPECT_TRUE(back.complete);
    // The temporary is written with the empty name; the second owner still takes its point.
    ASSERT_EQ(back.rt().Objects().Count(), 1);
    // x is 2, so the object kept is the point also held by B, not the one made first.
    EXPECT_EQ(ObjectCast<TPoint>(back.Var("B")->At(0))->position.x, 2);
}

TEST(ObjectFile, DamagedFilesAreReadUpToTheDamage) {
    // Two default slots of six bytes each, twelve bytes in all; the style cases below replace one
    // or both of them.
    const std::string slots = std::string("\x01\x01", 2) + I32(0) + std::string("\x01\x01", 2) + I32(0);
    // A point owned by A at step 0 with x 1.5 and y and z both +0, followed by its slots.
    const std::string point = I16(1) + I32(1) + Name("A") + I32(0) + Ext(0xC000000000000000, 0x3FFF) +
                              Ext(0, 0) + Ext(0, 0) + slots;
    const std::string names = I32(1) + Name("A");
    struct Case {
        const char* what;
        std::string bytes;
        bool complete;
        int objects;
    };
    // Counts are negative or run past the data; bad style states or counts appear in the first or
    // second slot; the record in "no owner" has type 3, owner count 0, step 0 and one real.
    const Case cases[] = {
        {"whole", names + I32(1) + point, true, 1},
        {"no owner: data dropped, reading goes on",
         names + I32(2) + I16(3) + I32(0) + I32(0) + Ext(0, 0) + point, true, 1},
        {"unknown type", names + I32(2) + point + I16(9) + point, false, 1},
        {"negative type", names + I32(2) + point + I16(-1), false, 1},
        {"negative name count", I32(-1) + Name("A"), false, 0},
        {"negative object count", names + I32(-5) + point, false, 0},
        {"negative owner count", names + I32(2) + point + I16(1) + I32(-1), false, 1},
        {"owner count past the end", names + I32(2) + point + I16(1) + I32(0x7FFFFFFF) + Name("A"), false, 1},
        {"name count past the end", I32(0x7FFFFFFF) + Name("A"), false, 0},
        {"object count past the end", names + I32(0x7FFFFFFF) + point, false, 1},
        {"unknown style state", names + I32(1) + point.substr(0, point.size() - 12) +
                                    std::string("\x01\x07", 2) + I32(0) + slots.substr(6), false, 0},
        {"style count past the end", names + I32(1) + point.substr(0, point.size() - 12) +
                                         std::string("\x01\x03", 2) + I32(0x7FFFFFFF) + slots.substr(6), false, 0},
        {"negative style count", names + I32(1) + point.substr(0, point.size() - 6) +
                                     std::string("\x01\x03", 2) + I32(-2), false, 0},
        {"no 0 byte after the last name", I32(1) + "A", false, 0},
        {"empty", "", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Loaded back(c.bytes);
        EXPECT_EQ(back.complete, c.complete);
        EXPECT_EQ(back.rt().Objects().Count(), c.objects);
        // When an object is kept, it must be the 1.5 point reached through A, not anything built
        // from damaged bytes.
        if (c.objects) {
            EXPECT_EQ(ObjectCast<TPoint>(back.Var("A")->At(0))->position.x, 1.5L);
        }
    }
}

TEST(ObjectFile, EveryCutShortFileKeepsWhatItRead) {
    SampleFile sample;
    const std::string& bytes = sample.bytes;
    Loaded whole(bytes);
    ASSERT_TRUE(whole.complete);
    const std::string all = Snapshot(whole.rt());
    const std::vector<std::string> allNames = VariableNames(whole.rt());
    std::string previous;
    std::size_t previousNames = 0;
    // Every proper prefix is tried, from the empty file to one byte short, and none of them may
    // count as complete.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        SCOPED_TRACE(length);
        Loaded part(bytes.substr(0, length));
        EXPECT_FALSE(part.complete);
        // The objects and variables read are the first ones of the whole file, and a longer
        // piece never keeps less.
        const std::string objects = Snapshot(part.rt());
        const std::vector<std::string> names = VariableNames(part.rt());
        // compare returns 0 when the shorter text matches the start of the longer, so what was
        // read is the start of the whole snapshot.
        EXPECT_EQ(all.compare(0, objects.size(), objects), 0);
        EXPECT_EQ(objects.compare(0, previous.size(), previous), 0);
        ASSERT_LE(names.size(), allNames.size());
        // The names read must be the first names of the whole file, in the same order.
        EXPECT_TRUE(std::equal(names.begin(), names.end(), allNames.begin()));
        EXPECT_GE(names.size(), previousNames);
        previous = objects;
        previousNames = names.size();
    }
    // All but the bare circle record: only the line was cut off at the end.
    Loaded lastCut(bytes.substr(0, bytes.size() - 2));
    EXPECT_EQ(lastCut.rt().Objects().Count(), whole.rt().Objects().Count());
    // One more byte cuts into the line's last slot, and a partly read object is not kept, so one
    // object fewer comes back.
    Loaded lineCut(bytes.substr(0, bytes.size() - 3));
    EXPECT_EQ(lineCut.rt().Objects().Count(), whole.rt().Objects().Count() - 1);
}

TEST(ObjectFile, RandomDamageNeverBreaksTheRuntime) {
    SampleFile sample;
    std::mt19937_64 random(11);
    for (int i = 0; i < 3000; ++i) {
        std::string bytes = sample.bytes;
        // One to four bytes are overwritten at random positions. A quarter of the time the file is
        // also cut to a random length, which may be zero.
        const int flips = 1 + static_cast<int>(random() % 4);
        for (int k = 0; k < flips; ++k) bytes[random() % bytes.size()] = static_cast<char>(random());
        if (random() % 4 == 0) bytes.resize(random() % bytes.size());
        Loaded back(bytes);
        // Whatever was restored writes a file that reads back whole and the same.
        const std::string again = EncodeObjectFile(back.rt());
        Loaded second(again);
        ASSERT_TRUE(second.complete) << i;
        // The second encoding must equal the first, so one round trip of the damaged result is
        // already stable.
        ASSERT_EQ(EncodeObjectFile(second.rt()), again) << i;
    }
}

TEST(ObjectFile, FilesAreWrittenAndReadByName) {
    SampleFile sample;
    TempDir dir;
    const std::string path = (dir.path / "c.qvo").string();
    // WriteObjectFile returns an empty string on success and a message otherwise.
    EXPECT_EQ(WriteObjectFile(sample.f.rt, path), "");
    RuntimeFixture back;
    const TObjectFileRead read = ReadObjectFile(back.rt, path);
    EXPECT_TRUE(read.opened);
    EXPECT_TRUE(read.complete);
    // The runtime read from disk must match the one decoded from the same bytes in memory.
    EXPECT_EQ(Snapshot(back.rt), Snapshot(Loaded(sample.bytes).rt()));
    // After the write, no file with the ".tmp~" suffix is left in the directory.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp~"));

    RuntimeFixture other;
    const TObjectFileRead missing = ReadObjectFile(other.rt, (dir.path / "none.qvo").string());
    EXPECT_FALSE(missing.opened);
    // The reason for a failed open is the strerror text, ENOENT for a missing file and EISDIR for
    // a directory.
    EXPECT_EQ(missing.reason, std::strerror(ENOENT));
    EXPECT_EQ(ReadObjectFile(other.rt, dir.path.string()).reason, std::strerror(EISDIR));
    // The "no" directory does not exist, so the write must return a non-empty message.
    EXPECT_NE(WriteObjectFile(sample.f.rt, (dir.path / "no" / "c.qvo").string()), "");
}
