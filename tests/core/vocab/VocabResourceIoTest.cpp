#include <gtest/gtest.h>

#include "resources/ResourceMap.h"
#include "resources/ResourceType.h"
#include "support/GameBuilder.h"
#include "vocab/VocabResourceIo.h"

namespace wf {
namespace {

TEST(VocabResourceIo, BlobsCarryTypeNumberAndPackageOneByDefault) {
    TextResource text;
    text.strings = {"Hi"};
    ResourceBlob blob;
    EXPECT_EQ(MakeTextBlob(text, blob), kInvalidArg);  // a text that was never numbered

    text.number = 7;
    ASSERT_EQ(MakeTextBlob(text, blob), kOk);
    EXPECT_EQ(blob.type, static_cast<int>(ResourceType::Text));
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
    EXPECT_EQ(blob.type, static_cast<int>(ResourceType::Vocab));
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

}  // namespace
}  // namespace wf
