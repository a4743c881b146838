/*
 * Tests the script tables held in vocab resources: selector and kernel name lists, the class table
 * that maps species to scripts, and the species table built from compiled scripts. Name lists are
 * written as a count word, an offset table and length-prefixed names, and are read by following
 * the offsets. The class table is a run of four-byte records whose second word is a script number.
 * The tests trace lookups and additions, refusals once a table is full, and saving to a built game
 * and loading back.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

#include "core/resources/ResourceMap.h"
#include "core/script/read/SpeciesTable.h"
#include "core/vocab/ClassTable.h"
#include "core/vocab/KernelTable.h"
#include "core/vocab/NameList.h"
#include "core/vocab/SelectorTable.h"
#include "support/GameBuilder.h"
#include "support/ScriptBuilder.h"

namespace wf {
namespace {

using test::WordBytes;

TEST(NameList, WritesNamesAfterTheOffsetTableAndReadsThemBack) {
    SelectorTable t({"x", "yy"});
    Valued<std::vector<std::uint8_t>> bytes = t.Write();
    ASSERT_TRUE(bytes.ok());
    // The first word is the count minus one. Then comes one little-endian offset per name, then
    // each name as a 16-bit length followed by its characters: x sits at offset 6 and yy at offset
    // 9.
    const std::vector<std::uint8_t> expected = {1, 0, 6, 0, 9, 0, 1, 0, 'x', 2, 0, 'y', 'y'};
    EXPECT_EQ(bytes.value, expected);
    SelectorTable again;
    EXPECT_TRUE(again.Read(bytes.value).ok());
    EXPECT_EQ(again.Names(), t.Names());
    // An empty table writes no bytes at all.
    EXPECT_TRUE(SelectorTable().Write().value.empty());
}

TEST(NameList, ReadFollowsOffsetsAndStopsAtTheFirstBadRead) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        bool ok;
        std::vector<std::string> names;
    };
    // Names come in offset-table order, not byte order, so offset 10 yields c before offset 6
    // yields ab. A length of 3 over a, 0, b gives just a. A count word of 0xFFFF gives no names,
    // as the count minus one wraps in 16 bits. When an offset or length points past the end,
    // reading stops with a failed result but keeps the names already read, as z shows.
    const Case cases[] = {
        {"offsets out of order", {1, 0, 10, 0, 6, 0, 2, 0, 'a', 'b', 1, 0, 'c'}, true, {"c", "ab"}},
        {"a zero byte ends a name", {0, 0, 4, 0, 3, 0, 'a', 0, 'b'}, true, {"a"}},
        {"0xFFFF counts no names", {0xFF, 0xFF}, true, {}},
        {"second offset outside", {1, 0, 6, 0, 40, 0, 1, 0, 'z'}, false, {"z"}},
        {"length past the end", {0, 0, 4, 0, 9, 0, 'a'}, false, {}},
        {"offset table cut short", {2, 0, 8, 0}, false, {}},
        {"empty", {}, false, {}},
    };
    for (const Case& c : cases) {
        NameListRead r = ReadNameList(c.bytes);
        EXPECT_EQ(r.result.ok(), c.ok) << c.what;
        EXPECT_EQ(r.names, c.names) << c.what;
    }
}

TEST(SelectorTable, LookupsAndAdding) {
    SelectorTable t;
    // First word 2: three names.
    ASSERT_TRUE(
        t.Read(std::vector<std::uint8_t>{2, 0, 8, 0, 11, 0, 14, 0, 1, 0, 'a', 1, 0, 'b', 1, 0, 'a'})
            .ok());
    EXPECT_EQ(t.Count(), 3u);
    // A number past the end gives an empty name.
    EXPECT_EQ(t.Name(3), "");
    // Number returns the first match, so the duplicate a at 2 still answers 0; the match is
    // case-sensitive.
    EXPECT_EQ(t.Number("a"), 0);
    EXPECT_EQ(t.Number("A"), std::nullopt);
    EXPECT_FALSE(t.Changed());
    // NumberOrAdd returns an existing number without marking the table changed; only an appended
    // name sets Changed.
    EXPECT_EQ(t.NumberOrAdd("b").value, 1);
    EXPECT_FALSE(t.Changed());
    EXPECT_EQ(t.NumberOrAdd("new").value, 3);
    EXPECT_TRUE(t.Changed());
    EXPECT_EQ(t.Add("b").value, 4);  // Add always appends: a number in use is never given again
}

TEST(ScriptTables, AFullTableRefusesWithItsLimit) {
    SelectorTable selectors(std::vector<std::string>(kMaxNameListCount, "s"));
    EXPECT_EQ(selectors.NumberOrAdd("s").value, 0);  // a known name needs no room
    // There is no room for a new name, so the call fails with kFail and leaves the table
    // unchanged.
    const Valued<std::uint16_t> selector = selectors.NumberOrAdd("new");
    EXPECT_EQ(selector.result.code, kFail);
    EXPECT_EQ(selector.result.Text(),
              "The selector table is full (65535 selectors): \"new\" can't be added.");
    EXPECT_FALSE(selectors.Changed());

    ClassTable classes;
    // Zeroed records fill the table to kMaxSpecies species, every one of them in script 0.
    classes.Read(std::vector<std::uint8_t>(kMaxSpecies * kClassRecordSize, 0));
    EXPECT_EQ(classes.Add(0, 3).value, 3);  // an existing species
    // A class of a script not yet in the table needs a new species, which the full table refuses
    // without growing.
    const Valued<std::uint16_t> species = classes.Add(7, 0);
    EXPECT_EQ(species.result.Text(), "The class table is full (65535 classes).");
    EXPECT_EQ(classes.Count(), kMaxSpecies);
}

TEST(KernelTable, NamesUnknownNumbersAndJoystick) {
    std::vector<std::string> names(100, "K");
    names[5] = "Load";
    KernelTable t(names);
    // Numbers past the name list are shown as kernel[n]; kJoystickKernel maps to Joystick and
    // back.
    EXPECT_EQ(t.Name(5), "Load");
    EXPECT_EQ(t.Name(150), "kernel[150]");
    EXPECT_EQ(t.Name(kJoystickKernel), "Joystick");
    EXPECT_EQ(t.Number("Joystick"), kJoystickKernel);
    EXPECT_EQ(t.Number("Load"), 5);
    EXPECT_EQ(t.Number("Nope"), std::nullopt);
}

TEST(ClassTable, ReadsWritesAndAllocates) {
    // Ten bytes: two species, the last two bytes ignored.
    ClassTable t;
    // Each species is a four-byte record whose second little-endian word is its script, here 12
    // and 7; the trailing 9 9 is too short to be a record and is not written back.
    t.Read(std::vector<std::uint8_t>{0, 0, 12, 0, 0, 0, 7, 0, 9, 9});
    EXPECT_EQ(t.Count(), 2u);
    EXPECT_EQ(t.Script(0), 12);
    EXPECT_EQ(t.Script(1), 7);
    EXPECT_EQ(t.Write(), (std::vector<std::uint8_t>{0, 0, 12, 0, 0, 0, 7, 0}));

    std::vector<std::uint16_t> scripts = {0, 0, 0, 0, 12};
    std::vector<std::uint8_t> bytes;
    for (std::uint16_t s : scripts) {
        auto w = WordBytes({0, s});
        bytes.insert(bytes.end(), w.begin(), w.end());
    }
    t.Read(bytes);
    // Add(script, n) answers the species of the script's n-th class. Script 12's first class is
    // species 4, already present, so nothing changes; its second class is appended as 5.
    EXPECT_EQ(t.Add(12, 0).value, 4);
    EXPECT_FALSE(t.Changed());
    EXPECT_EQ(t.Add(12, 1).value, 5);
    EXPECT_TRUE(t.Changed());
    EXPECT_EQ(t.Species(12, 1), 5);
    EXPECT_EQ(t.Add(3, 0).value, 6);  // a new script's class gets the next number
    // Script 0 holds species 0 to 3, so its third class is species 2.
    EXPECT_EQ(t.Add(0, 2).value, 2);
    ClassTable again;
    again.Read(t.Write());
    EXPECT_EQ(again.Scripts(), t.Scripts());
}

TEST(SpeciesTable, NamesSpeciesFromTheirScripts) {
    // Script 10: two instances, then one class; script 11 will not load; script 12 has one
    // object. Species: 10, 10, 11, 12, 12, then 10 again (a new run starts at position 0).
    test::ScriptBuilder s10;
    const auto names = s10.Strings({"first", "second", "Klass"});
    s10.Object({false, {0, 0, 0, names[0]}, {}, {}});
    s10.Object({false, {0, 0, 0, names[1]}, {}, {}});
    s10.Object({true, {2, 0xFFFF, 0x8000, names[2], 5}, {0, 1, 2, 23, 40}, {}});
    test::ScriptBuilder s12;
    const auto n12 = s12.Strings({"Twelve"});
    s12.Object({true, {3, 0xFFFF, 0x8000, n12[0]}, {0, 1, 2, 23}, {}});
    std::map<std::uint16_t, std::vector<std::uint8_t>> scripts = {
        {10, s10.Finish()}, {11, {1, 0}}, {12, s12.Finish()}};
    int loads = 0;
    auto load = [&](std::uint16_t n) -> std::optional<CompiledScript> {
        ++loads;
        auto it = scripts.find(n);
        CompiledScript s;
        if (it == scripts.end() || !ReadCompiledScript(it->second, s)) return std::nullopt;
        return s;
    };
    std::vector<std::uint8_t> vocab;
    for (std::uint16_t s : {10, 10, 11, 12, 12, 10}) {
        auto w = WordBytes({0, s});
        vocab.insert(vocab.end(), w.begin(), w.end());
    }
    SpeciesTable t;
    t.Build(vocab, load);
    // Each run of equal script numbers triggers one load: 10, 11, 12 and 10 again make four loads.
    EXPECT_EQ(loads, 4);
    ASSERT_EQ(t.Entries().size(), 6u);
    // A species is named after the object at its position within its script's run, whether that
    // object is an instance or a class.
    EXPECT_EQ(t.Name(0), "first");
    EXPECT_EQ(t.Name(1), "second");
    EXPECT_EQ(t.Name(2), "N/A - script won't load");
    EXPECT_EQ(t.Name(3), "Twelve");
    // Script 12 has only one object, so the second species in its run has no object to name it.
    EXPECT_EQ(t.Name(4), "N/A - invalid class index");
    EXPECT_EQ(t.Name(5), "first");
    // A number past the table is shown as class[n].
    EXPECT_EQ(t.Name(99), "class[99]");
    // Property selectors come from the species' object; a species whose script failed to load has
    // none.
    EXPECT_EQ(t.PropertySelectors(3)->size(), 4u);
    EXPECT_EQ(t.PropertySelectors(2), nullptr);
    EXPECT_EQ(t.Script(4), 12);
}

TEST(ScriptTables, LoadFromTheGameAndSaveBack) {
    test::GameBuilder game;
    ResourceMap map;
    ASSERT_TRUE(map.SetFolder(game.Folder()).ok());
    // In an empty game each load fails and names the vocab resource it needs: 997 for selectors,
    // 999 for kernel names and 996 for the class table.
    EXPECT_EQ(LoadSelectorTable(map).result.Text(),
              "Failed to load selector names from vocab resource: vocab.997 is not in the game.");
    EXPECT_EQ(LoadKernelTable(map).result.Text(),
              "Failed to load kernel names from vocab resource: vocab.999 is not in the game.");
    EXPECT_EQ(LoadClassTable(map).result.Text(),
              "Failed to load class table from vocab resource: vocab.996 is not in the game.");

    SelectorTable selectors({"species", "superClass"});
    ASSERT_TRUE(selectors.Add("-info-"));
    ASSERT_TRUE(SaveSelectorTable(map, selectors).ok());
    ClassTable classes;
    // Each script gets its first class, giving species 0 in script 0 and species 1 in script 5.
    ASSERT_TRUE(classes.Add(0, 0));
    ASSERT_TRUE(classes.Add(5, 0));
    ASSERT_TRUE(SaveClassTable(map, classes).ok());

    Valued<SelectorTable> s = LoadSelectorTable(map);
    ASSERT_TRUE(s.ok());
    EXPECT_EQ(s.value.Names(), selectors.Names());
    // A freshly loaded table counts as unchanged.
    EXPECT_FALSE(s.value.Changed());
    Valued<ClassTable> c = LoadClassTable(map);
    ASSERT_TRUE(c.ok());
    EXPECT_EQ(c.value.Scripts(), (std::vector<std::uint16_t>{0, 5}));
}

}  // namespace
}  // namespace wf
