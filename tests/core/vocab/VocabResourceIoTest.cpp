#include <gtest/gtest.h>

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
    EXPECT_EQ(MakeTextBlob(text, blob), kInvalidArg);  // a text that was never numbered

    text.number = 7;
    ASSERT_EQ(MakeTextBlob(text, blob), kOk);
    EXPECT_EQ(blob.type, ResourceType::Text);
    EXPECT_EQ(blob.number, 7);
    EXPECT_EQ(blob.package, 1);
    EXPECT_EQ(blob.method, 0);
    EXPECT_EQ(blob.data, (std::vector<std::uint8_t>{'H', 'i', 0}));

    text.package = 3;
    ASSERT_EQ(MakeTextBlob(text, blob), kOk);
    EXPECT_EQ(blob.package, 3);

    ParserVocab vocab;
    ASSERT_EQ(vocab.AddWord("look", kClassImperativeVerb), kOk);
    ASSERT_EQ(MakeVocabBlob(vocab, blob), kOk);
    EXPECT_EQ(blob.type, ResourceType::Vocab);
    EXPECT_EQ(blob.number, kParserVocabNumber);
    EXPECT_EQ(blob.package, 1);
    ParserVocab again;
    again.Load(blob);
    EXPECT_EQ(again.Words(), vocab.Words());
    EXPECT_EQ(again.Package(), 1);
    EXPECT_EQ(again.Number(), 0);
}

TEST(VocabResourceIo, SavedTextAndVocabLoadBackFromTheGame) {
    test::GameBuilder game;
    ResourceMap map;
    map.SetFolder(game.Folder());
    EXPECT_FALSE(LoadParserVocab(map));
    EXPECT_FALSE(LoadTextResource(map, 4));

    ParserVocab vocab;
    ASSERT_EQ(vocab.AddWord("look", kClassImperativeVerb), kOk);
    ASSERT_EQ(vocab.AddSynonym("peer", "look"), kOk);
    ASSERT_EQ(SaveVocab(map, vocab), kOk);
    std::optional<ParserVocab> loaded = LoadParserVocab(map);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Words(), vocab.Words());
    EXPECT_EQ(loaded->Package(), 1);

    TextResource text;
    text.number = 4;
    text.strings = {"Hello", "", "tab\there"};
    ASSERT_EQ(SaveTextResource(map, text), kOk);
    std::optional<TextResource> again = LoadTextResource(map, 4);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->strings, text.strings);
    EXPECT_EQ(again->number, 4);
    EXPECT_EQ(again->package, 1);
}

std::vector<std::uint8_t> VocabOf(std::initializer_list<const char*> words) {
    ParserVocab v;
    for (const char* w : words) EXPECT_EQ(v.AddWord(w, kClassNoun), kOk);
    ResourceBlob blob;
    EXPECT_EQ(MakeVocabBlob(v, blob), kOk);
    return blob.data;
}

TEST(ParserVocabCache, FollowsTheGameAndItsSaves) {
    test::GameBuilder first, second;
    first.Save(wf::ResourceType::Vocab, 0, VocabOf({"door"}));
    second.Save(wf::ResourceType::Vocab, 0, VocabOf({"tree"}));
    ResourceMap map;
    ParserVocabCache cache(map);
    EXPECT_EQ(cache.Get(), nullptr);  // no game
    EXPECT_EQ(cache.Save(), kFail);

    map.SetFolder(first.Folder());
    ParserVocab* vocab = cache.Get();
    ASSERT_NE(vocab, nullptr);
    EXPECT_EQ(vocab->GroupOf("door"), 1);

    // Adding a word and saving through the cache keeps the same object and reaches the game.
    ASSERT_EQ(vocab->AddWord("key", kClassNoun), kOk);
    ASSERT_EQ(cache.Save(), kOk);
    EXPECT_EQ(cache.Get(), vocab);
    EXPECT_EQ(LoadParserVocab(map)->GroupOf("key"), 2);

    // A save of vocab 000 from elsewhere (the vocab editor) is read again.
    ParserVocab edited = *vocab;
    ASSERT_EQ(edited.AddWord("lamp", kClassNoun), kOk);
    ASSERT_EQ(SaveVocab(map, edited), kOk);
    EXPECT_EQ(cache.Get()->GroupOf("lamp"), 3);

    map.SetFolder(second.Folder());
    EXPECT_EQ(cache.Get()->GroupOf("tree"), 1);
    EXPECT_FALSE(cache.Get()->GroupOf("door"));
}

}  // namespace
}  // namespace wf
