/*
 * Tests the text and vocab commands on game resources saved into a temporary folder. Each command
 * prints a resource as lines; --serialize writes the resource back to a file, compared with the
 * saved bytes behind a two-byte header. A table of bad invocations checks that each one reports on
 * stderr only, with a failure or usage status.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/CliCommand.h"
#include "cli/CliRun.h"
#include "support/GameBuilder.h"

namespace wf::cli {
namespace {

using test::Bytes;
using test::GameBuilder;
using test::ReadFileBytes;

// Prepends the two header bytes a serialised file starts with: the type with bit 7 set, then zero.
// For type 3 that gives 0x83, 0.
std::vector<std::uint8_t> WithHeader(std::uint8_t type, std::vector<std::uint8_t> bytes) {
    bytes.insert(bytes.begin(), {static_cast<std::uint8_t>(type + 0x80), 0});
    return bytes;
}

// look (imperative verb) and looks in group 3, then the noun "lamp" in group 4, with the
// letter table filled in as the game's own tools write it.
std::vector<std::uint8_t> GameVocab() {
    // The zeroed table holds two bytes for each of 26 letters. The slot at ('l' - 'a') * 2 = 22
    // gets 52, the offset just past the table, where the appended entries begin.
    std::vector<std::uint8_t> b(52, 0);
    b[('l' - 'a') * 2] = 52;
    const std::vector<std::uint8_t> entries = {
        0,    'l',        'o',  'o',        'k' | 0x80, 0x80, 0x00,
        0x03,                                      // look: Imperative Verb, group 3
        4,    's' | 0x80, 0x20, 0x00,       0x03,  // looks: Indicative Verb, group 3
        1,    'a',        'm',  'p' | 0x80, 0x10,       0x00, 0x04,  // lamp: Noun, group 4
    };
    b.insert(b.end(), entries.begin(), entries.end());
    return b;
}

TEST(TextCli, PrintsNumberedStringsAndSerialises) {
    GameBuilder game;
    // The explicit length of 18 keeps the embedded NULs, which a plain char-pointer constructor
    // would stop at. Splitting at NULs gives "Hi", an empty string and the tab-and-newline text.
    const std::vector<std::uint8_t> text = Bytes(std::string("Hi\0\0tab\there\nnext\0", 18));
    game.Save(wf::ResourceType::Text, 5, text);
    CliRun r = Cli({"text", game.Folder().string(), "5"});
    EXPECT_EQ(r.status, kExitOk) << r.err;
    // Tabs and newlines inside a string print escaped, so each string stays on one numbered line.
    EXPECT_EQ(r.out, "0: Hi\n1: \n2: tab\\there\\nnext\n");

    auto file = game.Folder() / "text.005";
    r = Cli({"text", game.Folder().string(), "5", "--serialize", file.string()});
    EXPECT_EQ(r.status, kExitOk) << r.err;
    // Serialising an unchanged text gives the saved bytes behind the type-3 header.
    EXPECT_EQ(ReadFileBytes(file), WithHeader(3, text));
}

TEST(TextCli, Failures) {
    GameBuilder game;
    const std::string folder = game.Folder().string();
    struct Case {
        std::vector<std::string> args;
        int status;
    };
    // A folder without a text 9 or vocab 000 is a failure, while bad or missing arguments, a
    // number of 1000 and an option lacking its file are usage errors.
    const Case cases[] = {
        {{"text", folder, "9"}, kExitFailure},               // no such text
        {{"text", folder + "/missing", "1"}, kExitFailure},  // no such folder
        {{"text", folder}, kExitUsage},                      // no number
        {{"text", folder, "abc"}, kExitUsage},
        {{"text", folder, "1000"}, kExitUsage},
        {{"text", folder, "1", "--serialize"}, kExitUsage},  // option without its file
        {{"vocab", folder}, kExitFailure},                   // no vocab 000
        {{"vocab"}, kExitUsage},
        {{"vocab", folder, "--bogus"}, kExitUsage},
    };
    for (const Case& c : cases) {
        CliRun r = Cli(c.args);
        EXPECT_EQ(r.status, c.status) << c.args.back();
        // Every case must report on stderr and print nothing on stdout.
        EXPECT_FALSE(r.err.empty()) << c.args.back();
        EXPECT_TRUE(r.out.empty()) << c.args.back();
    }
}

TEST(VocabCli, ListsLooksUpAndSerialises) {
    GameBuilder game;
    game.Save(wf::ResourceType::Vocab, 0, GameVocab());
    const std::string folder = game.Folder().string();

    CliRun r = Cli({"vocab", folder});
    EXPECT_EQ(r.status, kExitOk) << r.err;
    EXPECT_EQ(r.out, "look\t3\tImperative Verb\nlooks\t3\tIndicative Verb\nlamp\t4\tNoun\n");

    r = Cli({"vocab", folder, "--lookup", "looks"});
    EXPECT_EQ(r.status, kExitOk) << r.err;
    // A lookup prints the matched word, then every word of its group joined by " | ".
    EXPECT_EQ(r.out, "looks\t3\tIndicative Verb\ngroup 3: look | looks\n");

    r = Cli({"vocab", folder, "--lookup", "tree"});
    // An unknown word is a failure, with the quoted word in the message.
    EXPECT_EQ(r.status, kExitFailure);
    EXPECT_EQ(r.err, "\"tree\" not found!\n");

    // An unchanged vocabulary serialises to the same bytes.
    auto file = game.Folder() / "vocab.000";
    r = Cli({"vocab", folder, "--serialize", file.string()});
    EXPECT_EQ(r.status, kExitOk) << r.err;
    // The vocabulary round-trips to the same bytes, here behind the type-6 header.
    EXPECT_EQ(ReadFileBytes(file), WithHeader(6, GameVocab()));
}

}  // namespace
}  // namespace wf::cli
