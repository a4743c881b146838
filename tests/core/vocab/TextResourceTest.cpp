/*
 * Tests the text resource, a list of strings stored as zero-terminated byte runs, and the escape
 * conversions used when editing those strings. Loading splits the bytes at each zero, and writing
 * joins the strings back, each followed by its zero. The edit methods change the list by index and
 * refuse indexes or texts that would break that format. Round-trip cases load, edit, write and
 * load again, and Load also records the resource number and package.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/vocab/TextResource.h"

namespace wf {
namespace {

// Copies every character as a byte, embedded zeros included, since the callers pass strings built
// with explicit lengths.
std::vector<std::uint8_t> Bytes(std::string_view s) {
    return {s.begin(), s.end()};
}

std::vector<std::uint8_t> Written(const TextResource& text) {
    ByteStream out;
    EXPECT_TRUE(text.Write(out).ok());
    return out.Bytes();
}

TEST(TextResource, ReadsAndWritesStrings) {
    struct Case {
        std::string bytes;
        std::vector<std::string> strings;
        std::string written;
    };
    // Each zero byte ends a string, so two zeros in a row give an empty string; bytes after the
    // last zero form no string and are not written back.
    const Case cases[] = {
        {std::string("Hi\0\0x\0", 6), {"Hi", "", "x"}, std::string("Hi\0\0x\0", 6)},
        {std::string("a\0b", 3), {"a"}, std::string("a\0", 2)},  // unterminated tail dropped
        {"", {}, ""},
        {"no zero at all", {}, ""},
        {std::string("\0", 1), {""}, std::string("\0", 1)},
        // A tab is a character of the text (drawn as a font glyph) and survives unchanged.
        {std::string("a\tb\nc\0", 6), {"a\tb\nc"}, std::string("a\tb\nc\0", 6)},
    };
    for (const Case& c : cases) {
        TextResource text;
        text.LoadBytes(Bytes(c.bytes));
        EXPECT_EQ(text.strings, c.strings) << c.bytes;
        EXPECT_EQ(Written(text), Bytes(c.written)) << c.bytes;
    }
}

TEST(TextResource, LoadKeepsOriginAndTreatsFfffAsNoNumber) {
    TextResource text;
    ASSERT_TRUE(text.Load(ResourceBlob::FromBytes(wf::ResourceType::Text, 12,
                                                  Bytes(std::string("x\0", 2)), 2))
                    .ok());
    EXPECT_EQ(text.package, 2);
    EXPECT_EQ(text.number, 12);
    // kNoNumber becomes number -1; the package of -1 passed with the blob is kept, and the empty
    // data gives no strings.
    ASSERT_TRUE(text.Load(ResourceBlob::FromBytes(wf::ResourceType::Text, kNoNumber, {}, -1)).ok());
    EXPECT_EQ(text.number, -1);
    EXPECT_EQ(text.package, -1);
    EXPECT_TRUE(text.strings.empty());
}

TEST(TextResource, EditingOperations) {
    TextResource text;
    text.strings = {"zero", "one", "two"};

    // FindOrAdd returns the index of an existing string, or appends the string and returns its new
    // index.
    EXPECT_EQ(text.FindOrAdd("two"), 2u);
    EXPECT_EQ(text.strings.size(), 3u);
    EXPECT_EQ(text.FindOrAdd("three"), 3u);
    EXPECT_EQ(text.strings.back(), "three");

    EXPECT_TRUE(text.SetString(1, "uno").ok());
    EXPECT_EQ(text.strings[1], "uno");
    // An index past the end is refused with kInvalidArg.
    EXPECT_EQ(text.SetString(4, "past").code, kInvalidArg);
    EXPECT_EQ(text.SetString(4, "past").Text(), "There is no string 4.");

    // Moves past either end fail with kFail and leave the list as it was.
    EXPECT_EQ(text.MoveUp(0).code, kFail);
    EXPECT_EQ(text.MoveUp(4).code, kFail);
    EXPECT_EQ(text.MoveDown(3).code, kFail);
    EXPECT_EQ(text.strings, (std::vector<std::string>{"zero", "uno", "two", "three"}));
    // MoveDown(0) swaps zero and uno; MoveUp(3) then swaps two and three.
    EXPECT_TRUE(text.MoveDown(0).ok());
    EXPECT_TRUE(text.MoveUp(3).ok());
    EXPECT_EQ(text.strings, (std::vector<std::string>{"uno", "zero", "three", "two"}));

    // Deleting index 1 removes zero; index 3 is then past the end of the three remaining strings.
    EXPECT_TRUE(text.DeleteString(1).ok());
    EXPECT_EQ(text.DeleteString(3).code, kInvalidArg);
    EXPECT_EQ(text.strings, (std::vector<std::string>{"uno", "three", "two"}));

    TextResource single;
    single.strings = {"only"};
    EXPECT_EQ(single.MoveDown(0).Text(), "The last string can't move down.");
    EXPECT_EQ(single.MoveUp(0).Text(), "The first string can't move up.");
}

TEST(TextResource, RefusesTextsWithAZeroByteThatWouldSplitTheString) {
    // A zero inside a string would end it early and shift every later index of the resource.
    TextResource text;
    text.strings = {"a", "b"};
    const std::string withZero("x\0y", 3);
    EXPECT_EQ(text.SetString(0, withZero).code, kInvalidArg);
    // FindOrAdd gives no index for such a text and adds nothing.
    EXPECT_FALSE(text.FindOrAdd(withZero));
    EXPECT_EQ(text.strings, (std::vector<std::string>{"a", "b"}));
}

TEST(TextResource, RefusesToWriteMoreThanAResourceHolds) {
    TextResource text;
    text.strings = {std::string(kMaxResourceSize, 'x')};
    ByteStream out;
    // A string of kMaxResourceSize characters plus its zero exceeds a resource, so the write fails
    // with kInvalidData and puts nothing in the stream.
    EXPECT_EQ(text.Write(out).code, kInvalidData);
    EXPECT_EQ(out.Size(), 0u);
}

TEST(TextResource, EditedTextSurvivesWriteAndReload) {
    TextResource text;
    text.LoadBytes(Bytes(std::string("one\0two\0\0", 9)));
    ASSERT_TRUE(text.SetString(2, ConvertTypedEscapes("tab\\there\\nnext")).ok());
    ASSERT_TRUE(text.FindOrAdd("four"));
    // By now the empty third string holds the converted text and four has been appended; MoveUp(1)
    // gives two, one, the tab text, four, and deleting index 0 then leaves one, the tab text and
    // four.
    ASSERT_TRUE(text.MoveUp(1).ok());
    ASSERT_TRUE(text.DeleteString(0).ok());
    TextResource again;
    again.LoadBytes(Written(text));
    EXPECT_EQ(again.strings, text.strings);
    EXPECT_EQ(again.strings, (std::vector<std::string>{"one", "tab\there\nnext", "four"}));
}

TEST(TextEscapes, TypedPairsBecomeCharactersAndDisplayShowsThem) {
    struct Case {
        std::string typed;
        std::string stored;
    };
    // Only \n and \t become characters. Any other pair, such as \x, stays as typed, and so does a
    // trailing backslash. A backslash before a backslash is kept, so the typed \\n ends up as one
    // backslash and a newline.
    const Case cases[] = {
        {"a\\nb", "a\nb"},  {"a\\tb", "a\tb"}, {"a\\xb", "a\\xb"},
        {"end\\", "end\\"}, {"\\\\n", "\\\n"}, {"plain", "plain"},
    };
    for (const Case& c : cases) EXPECT_EQ(ConvertTypedEscapes(c.typed), c.stored) << c.typed;
    // EscapeForDisplay turns newlines and tabs back into typed pairs, so converting its output
    // restores the original text.
    EXPECT_EQ(EscapeForDisplay("a\nb\tc"), "a\\nb\\tc");
    EXPECT_EQ(ConvertTypedEscapes(EscapeForDisplay("line\none\ttab")), "line\none\ttab");
}

}  // namespace
}  // namespace wf
