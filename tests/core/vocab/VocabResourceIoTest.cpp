/*
 * Tests saving and loading text and parser vocabulary resources through a game's resource map, and
 * the cache that holds the current game's parser vocabulary. MakeTextBlob and MakeVocabBlob turn
 * the in-memory forms into resource blobs. SaveVocab, SaveTextResource and the Load functions work
 * through a ResourceMap set to a folder made by GameBuilder. The tests tell a missing resource
 * (kNotFound) apart from one that is listed but unreadable. They also check that the cache reloads
 * after saves made elsewhere and after the map moves to another game.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/resources/ResourceMap.h"
#include "core/resources/ResourceType.h"
#include "core/vocab/ParserVocabCache.h"
#include "core/vocab/VocabResourceIo.h"
#include "support/GameBuilder.h"

namespace wf {
namespace {

TEST(VocabResourceIo, BlobsCarryTypeNumberAndPackageOneByDefault) {
    TextResource text;
    text.strings = {"Hi"};
    ResourceBlob blob;
    // A text without a resource number cannot become a blob, so the call fails with kInvalidArg.
    const Result unnumbered = MakeTextBlob(text, blob);
    EXPECT_EQ(unnumbered.code, kInvalidArg);
    EXPECT_EQ(unnumbered.Text(), "The text has no resource number to be saved as.");

    text.number = 7;
    ASSERT_TRUE(MakeTextBlob(text, blob).ok());
    EXPECT_EQ(blob.type, ResourceType::Text);
    EXPECT_EQ(blob.number, 7);
    // With no package set, the blob goes to package 1, and its data is the strings, each followed
    // by its zero.
    EXPECT_EQ(blob.package, 1);
    EXPECT_EQ(blob.method, 0);
    EXPECT_EQ(blob.data, (std::vector<std::uint8_t>{'H', 'i', 0}));

    text.package = 3;
    ASSERT_TRUE(MakeTextBlob(text, blob).ok());
    EXPECT_EQ(blob.package, 3);

    ParserVocab vocab;
    ASSERT_TRUE(vocab.AddWord("look", kClassImperativeVerb).ok());
    // The vocab blob is numbered kParserVocabNumber; loading it back gives number 0 and package 1.
    ASSERT_TRUE(MakeVocabBlob(vocab, blob).ok());
    EXPECT_EQ(blob.type, ResourceType::Vocab);
    EXPECT_EQ(blob.number, kParserVocabNumber);
    EXPECT_EQ(blob.package, 1);
    ParserVocab again;
    ASSERT_TRUE(again.Load(blob).ok());
    EXPECT_EQ(again.Words(), vocab.Words());
    EXPECT_EQ(again.Package(), 1);
    EXPECT_EQ(again.Number(), 0);
}

TEST(VocabResourceIo, SavedTextAndVocabLoadBackFromTheGame) {
    test::GameBuilder game;
    ResourceMap map;
    ASSERT_TRUE(map.SetFolder(game.Folder()).ok());
    // Absence is a failure that says what is missing.
    const Valued<ParserVocab> noVocab = LoadParserVocab(map);
    // A missing resource fails with kNotFound and a message naming what is missing.
    EXPECT_EQ(noVocab.result.code, kNotFound);
    EXPECT_EQ(noVocab.result.Text(), "The game has no parser vocabulary (vocab 000).");
    const Valued<TextResource> noText = LoadTextResource(map, 4);
    EXPECT_EQ(noText.result.code, kNotFound);
    EXPECT_EQ(noText.result.Text(), "The game has no text 4.");

    ParserVocab vocab;
    ASSERT_TRUE(vocab.AddWord("look", kClassImperativeVerb).ok());
    ASSERT_TRUE(vocab.AddSynonym("peer", "look").ok());
    ASSERT_TRUE(SaveVocab(map, vocab).ok());
    Valued<ParserVocab> loaded = LoadParserVocab(map);
    // Valued tests true on success and gives access to its value through ->.
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Words(), vocab.Words());
    EXPECT_EQ(loaded->Package(), 1);

    TextResource text;
    text.number = 4;
    text.strings = {"Hello", "", "tab\there"};
    ASSERT_TRUE(SaveTextResource(map, text).ok());
    Valued<TextResource> again = LoadTextResource(map, 4);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->strings, text.strings);
    EXPECT_EQ(again->number, 4);
    // The saved text comes back with its number, and with package 1 because none was set.
    EXPECT_EQ(again->package, 1);
}

// Encodes the given nouns, placed in groups from 1 in order, as vocab resource bytes.
std::vector<std::uint8_t> VocabOf(std::initializer_list<const char*> words) {
    ParserVocab v;
    for (const char* w : words) EXPECT_TRUE(v.AddWord(w, kClassNoun).ok());
    ResourceBlob blob;
    EXPECT_TRUE(MakeVocabBlob(v, blob).ok());
    return blob.data;
}

TEST(VocabResourceIo, AnUnreadableResourceIsToldApartFromAMissingOne) {
    test::GameBuilder game;
    game.Save(ResourceType::Text, 4, {'H', 'i', 0}, 2);
    game.Save(ResourceType::Vocab, kParserVocabNumber, VocabOf({"door"}), 2);
    // Both resources were saved to package 2, whose file is then removed, so the map still lists
    // them but their data cannot be read.
    std::filesystem::remove(game.PackagePath(2));
    ResourceMap map;
    ASSERT_TRUE(map.SetFolder(game.Folder()).ok());
    const Valued<TextResource> text = LoadTextResource(map, 4);
    EXPECT_TRUE(text.result.failed());
    // Such a failure is not kNotFound, and its message names the missing package file
    // resource.002.
    EXPECT_NE(text.result.code, kNotFound);
    EXPECT_TRUE(text.result.Text().starts_with("Text 4 can't be read: ")) << text.result.Text();
    EXPECT_NE(text.result.Text().find("resource.002"), std::string::npos) << text.result.Text();
    const Valued<ParserVocab> vocab = LoadParserVocab(map);
    EXPECT_NE(vocab.result.code, kNotFound);
    EXPECT_NE(vocab.result.Text().find("resource.002"), std::string::npos) << vocab.result.Text();
    // A number that was never saved is still reported as missing.
    EXPECT_EQ(LoadTextResource(map, 5).result.Text(), "The game has no text 5.");
}

TEST(ParserVocabCache, FollowsTheGameAndItsSaves) {
    test::GameBuilder first, second;
    first.Save(wf::ResourceType::Vocab, 0, VocabOf({"door"}));
    second.Save(wf::ResourceType::Vocab, 0, VocabOf({"tree"}));
    ResourceMap map;
    ParserVocabCache cache(map);
    // With no folder set there is nothing to load, and Save has no vocabulary to write.
    EXPECT_EQ(cache.Get(), nullptr);  // no game
    EXPECT_EQ(cache.Save().Text(), "There is no parser vocabulary to save.");

    ASSERT_TRUE(map.SetFolder(first.Folder()).ok());
    ParserVocab* vocab = cache.Get();
    ASSERT_NE(vocab, nullptr);
    EXPECT_EQ(vocab->GroupOf("door"), 1);

    // Adding a word and saving through the cache keeps the same object and reaches the game.
    ASSERT_TRUE(vocab->AddWord("key", kClassNoun).ok());
    ASSERT_TRUE(cache.Save().ok());
    EXPECT_EQ(cache.Get(), vocab);
    // Loading straight from the map shows the word saved through the cache.
    EXPECT_EQ(LoadParserVocab(map)->GroupOf("key"), 2);

    // A save of vocab 000 from elsewhere (the vocab editor) is read again.
    ParserVocab edited = *vocab;
    ASSERT_TRUE(edited.AddWord("lamp", kClassNoun).ok());
    ASSERT_TRUE(SaveVocab(map, edited).ok());
    // The next Get picks up that save and shows lamp in group 3.
    EXPECT_EQ(cache.Get()->GroupOf("lamp"), 3);

    ASSERT_TRUE(map.SetFolder(second.Folder()).ok());
    // Setting the map to another folder makes Get read that game's vocabulary instead.
    EXPECT_EQ(cache.Get()->GroupOf("tree"), 1);
    EXPECT_FALSE(cache.Get()->GroupOf("door"));
}

}  // namespace
}  // namespace wf
