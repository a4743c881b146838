#include <gtest/gtest.h>

#include "core/base/FileIo.h"
#include "core/resources/ResourceFile.h"
#include "support/GameBuilder.h"

namespace wf {
namespace {

using test::Bytes;

TEST(ResourceFile, RoundTripsAndRejectsFilesWithoutTheTypeMark) {
    test::GameBuilder dir;
    auto path = dir.Folder() / "text.004";
    auto blob =
        ResourceBlob::FromBytes(wf::ResourceType::Text, 4, Bytes(std::string_view("Hello\0", 6)));
    ASSERT_EQ(WriteResourceFile(blob, path), kOk);
    EXPECT_EQ(test::ReadFileBytes(path),
              (std::vector<std::uint8_t>{0x83, 0, 'H', 'e', 'l', 'l', 'o', 0}));

    ResourceBlob back;
    ASSERT_EQ(ReadResourceFile(path, 1, 4, back), kOk);
    EXPECT_EQ(back.type, wf::ResourceType::Text);
    EXPECT_EQ(back.number, 4);
    EXPECT_EQ(back.package, 1);
    EXPECT_EQ(back.data, blob.data);
    EXPECT_EQ(back.unpackedSize, 6u);
    EXPECT_TRUE(back.name.empty());
    EXPECT_EQ(ResourceFileName(wf::ResourceType::Text, 4), "text.004");

    const std::pair<std::vector<std::uint8_t>, ResultCode> bad[] = {
        {{0x00, 0x00, 1, 2}, kInvalidData},
        {{}, kInvalidData},
        {{0x80}, kInvalidData},
    };
    for (const auto& [bytes, rc] : bad) {
        ASSERT_EQ(WriteWholeFile(path, bytes), kOk);
        EXPECT_EQ(ReadResourceFile(path, 1, 0, back), rc);
    }
    EXPECT_EQ(ReadResourceFile(dir.Folder() / "none.000", 1, 0, back), kFileNotFound);
}

TEST(ResourceFile, SizeIsTakenTo16BitsAndHighTypeByteKept) {
    test::GameBuilder dir;
    auto path = dir.Folder() / "sound.001";
    std::vector<std::uint8_t> bytes(70000, 7);
    bytes[0] = 0x84;
    bytes[1] = 1;
    ASSERT_EQ(WriteWholeFile(path, bytes), kOk);
    ResourceBlob blob;
    ASSERT_EQ(ReadResourceFile(path, 1, 1, blob), kOk);
    EXPECT_EQ(blob.unpackedSize, (70000u - 2) & 0xFFFF);
    EXPECT_EQ(blob.data.size(), blob.unpackedSize);
    EXPECT_EQ(blob.type, TypeOfIndex(4 + 256));
}

}  // namespace
}  // namespace wf
