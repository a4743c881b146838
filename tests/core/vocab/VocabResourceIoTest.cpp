#include <gtest/gtest.h>

#include "resources/ResourceType.h"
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

}  // namespace
}  // namespace wf
