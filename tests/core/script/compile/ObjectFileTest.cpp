/*
 * Covers object files. WriteObjectFile lays out a 22-byte header followed by the export, class and
 * variable sections. ReadObjectFile reads them back into an equal ObjectFile and fails on every
 * truncated input. DumpObjectFile prints the sections as text, and LoadObjectFile and
 * SaveObjectFile add file errors. ObjectFileNames gets files through a loader callback and asks it
 * for each script at most once.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "core/script/format/HexText.h"
#include "core/script/format/ObjectFile.h"
#include "core/script/read/ObjectFileNames.h"
#include "support/GameBuilder.h"

namespace wf {
namespace {

// Script 12 with two exports and one class: the standard properties for species 40 and superclass
// 3, plus one own property (30, 7), two method selectors, and four variables, two of them unnamed.
ObjectFile Sample() {
    ObjectFile f;
    f.script = 12;
    f.exports = {{0, "room"}, {1, "Helper"}};
    ObjectFileClass c;
    c.name = "Door";
    c.species = 40;
    c.superclass = 3;
    c.properties = StandardProperties(40, 3);
    c.properties.push_back({30, 7});
    c.methods = {50, 51};
    f.classes = {c};
    f.variables = {"a", "b", "", ""};
    return f;
}

TEST(ObjectFile, EmptyFileIsTheHeaderWithZeroOffsets) {
    ObjectFile f;
    f.script = 5;
    Valued<std::vector<std::uint8_t>> bytes = WriteObjectFile(f);
    ASSERT_TRUE(bytes.ok());
    // With nothing to write, only the signature, version 1 and script number 5 are non-zero, and
    // every section offset is 0.
    const std::vector<std::uint8_t> expected = {'S', 'C', 'O', 1, 0, 0, 0, 0, 5, 0, 0,
                                                0,   0,   0,   0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(bytes.value, expected);
}

TEST(ObjectFile, WritesTheSectionsAndReadsThemBack) {
    const ObjectFile f = Sample();
    Valued<std::vector<std::uint8_t>> bytes = WriteObjectFile(f);
    ASSERT_TRUE(bytes.ok());
    const std::vector<std::uint8_t>& b = bytes.value;
    // Exports at 22: number 0, "room" stored as length + 1, characters and a NUL.
    EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + 22, b.begin() + 31),
              (std::vector<std::uint8_t>{0, 0, 5, 0, 'r', 'o', 'o', 'm', 0}));
    // The class stores one property past the standard four: count 1, methods 2, species 40,
    // super 3, the pair (30, 7), then the method selectors.
    const std::size_t classAt = b[16] | (b[17] << 8);
    EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + classAt + 7, b.begin() + classAt + 23),
              (std::vector<std::uint8_t>{1, 0, 2, 0, 40, 0, 3, 0, 30, 0, 7, 0, 50, 0, 51, 0}));

    Valued<ObjectFile> read = ReadObjectFile(b);
    ASSERT_TRUE(read.ok()) << read.result.Text();
    EXPECT_EQ(read.value.exports, f.exports);
    EXPECT_EQ(read.value.classes, f.classes);
    EXPECT_EQ(read.value.variables, f.variables);
    // StandardProperties fills the third and fourth entries with the class-info value and the name
    // selector, and both survive the round trip.
    EXPECT_EQ(read.value.classes[0].properties[2].value, kClassInfo);
    EXPECT_EQ(read.value.classes[0].properties[3].selector, kNameSelector);
    // Writing what was read gives back the same bytes.
    EXPECT_EQ(WriteObjectFile(read.value).value, b);
    EXPECT_EQ(read.value.ExportName(1), "Helper");
    EXPECT_EQ(read.value.ExportName(9), "");

    // Every truncation fails rather than reading past the end.
    for (std::size_t n = 0; n < b.size(); ++n) {
        std::vector<std::uint8_t> cut(b.begin(), b.begin() + n);
        EXPECT_FALSE(ReadObjectFile(cut).ok()) << n;
    }
}

TEST(ObjectFile, Dump) {
    // WithWrittenOffsets fills in classesOffset and variablesOffset where writing would place
    // them, so the dump can print them. The exports offset $16 is 22, right after the header.
    const ObjectFile f = WithWrittenOffsets(Sample());
    const std::string dump = DumpObjectFile(f);
    const std::string expected =
        "SCO object file.\nversion 1-0-0-0\nscript 12\n\n"
        "2 exports at $16\nroom at 0\nHelper at 1\n"
        "1 classes at $" +
        Hex(f.classesOffset) + "\n" +
        "class Door\n    species: 40  super: 3\n5 properties:\n"
        "    0 = 40\n    1 = 3\n    2 = 32768\n    23 = 0\n    30 = 7\n"
        "2 methods:\n    50\n    51\n"
        "4 variables at $" +
        Hex(f.variablesOffset) + "\na\nb\n\n\n";
    EXPECT_EQ(dump, expected);
}

TEST(ObjectFile, FilesOnDiskAndProgramNames) {
    test::GameBuilder game;
    const auto path = game.Folder() / "rm12.sco";
    EXPECT_TRUE(SaveObjectFile(path, Sample()).ok());
    Valued<ObjectFile> f = LoadObjectFile(path);
    ASSERT_TRUE(f.ok());
    EXPECT_EQ(f.value.script, 12);
    EXPECT_EQ(LoadObjectFile(game.Folder() / "none.sco").result.Text().rfind("Unable to open '", 0),
              0u);
    // The file holds only the signature and version, so the load reports it as corrupt rather than
    // as impossible to open.
    const std::vector<std::uint8_t> junk = {'S', 'C', 'O', 1};
    test::GameBuilder other;
    std::FILE* out = std::fopen((other.Folder() / "bad.sco").string().c_str(), "wb");
    std::fwrite(junk.data(), 1, junk.size(), out);
    std::fclose(out);
    EXPECT_EQ(LoadObjectFile(other.Folder() / "bad.sco").result.Text(),
              "'" + (other.Folder() / "bad.sco").string() + "' is corrupt.");

    int loads = 0;
    // The loader counts its calls; script 0 supplies global names, 12 the sample, and any other
    // script nothing.
    ObjectFileNames names([&](std::uint16_t script) -> std::optional<ObjectFile> {
        ++loads;
        if (script == 0) {
            ObjectFile globals;
            globals.variables = {"gEgo", "gGame"};
            return globals;
        }
        if (script == 12) return Sample();
        return std::nullopt;
    });
    EXPECT_EQ(names.GlobalName(1), "gGame");
    EXPECT_EQ(names.GlobalName(5), "");
    EXPECT_EQ(names.PublicProcedureName(12, 1), "Helper");
    EXPECT_EQ(names.PublicProcedureName(12, 0), "room");
    EXPECT_EQ(names.PublicProcedureName(4, 0), "");
    EXPECT_EQ(names.PublicProcedureName(4, 1), "");
    // Scripts 0, 12 and 4 are each loaded once although 12 and 4 are asked for twice, so a script
    // whose load gave nothing is not asked for again either.
    EXPECT_EQ(loads, 3);  // each object file is read once
}

}  // namespace
}  // namespace wf
