/*
 * Checks resource files on disk: a two-byte type mark followed by the resource's bytes. Writing
 * and reading round-trip, and files without a valid mark or missing files give distinct codes.
 * Sizes above 65519 bytes are refused whole, both when reading and when writing.
 */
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
    ASSERT_EQ(WriteResourceFile(blob, path).code, kOk);
    // The mark is 0x80 plus the type index in the first byte (0x83 for text) and the high byte of
    // the index in the second.
    EXPECT_EQ(test::ReadFileBytes(path),
              (std::vector<std::uint8_t>{0x83, 0, 'H', 'e', 'l', 'l', 'o', 0}));

    ResourceBlob back;
    // Package and number come from the arguments rather than the file, and the name is left empty.
    ASSERT_EQ(ReadResourceFile(path, 1, 4, back).code, kOk);
    EXPECT_EQ(back.type, wf::ResourceType::Text);
    EXPECT_EQ(back.number, 4);
    EXPECT_EQ(back.package, 1);
    EXPECT_EQ(back.data, blob.data);
    EXPECT_EQ(back.unpackedSize, 6u);
    EXPECT_TRUE(back.name.empty());
    EXPECT_EQ(ResourceFileName(wf::ResourceType::Text, 4), "text.004");

    // A first byte without 0x80, an empty file, and a file with only one byte are each refused as
    // invalid data.
    const std::pair<std::vector<std::uint8_t>, ResultCode> bad[] = {
        {{0x00, 0x00, 1, 2}, kInvalidData},
        {{}, kInvalidData},
        {{0x80}, kInvalidData},
    };
    for (const auto& [bytes, rc] : bad) {
        ASSERT_EQ(WriteWholeFile(path, bytes).code, kOk);
        EXPECT_EQ(ReadResourceFile(path, 1, 0, back).code, rc);
    }
    EXPECT_EQ(ReadResourceFile(dir.Folder() / "none.000", 1, 0, back).code, kFileNotFound);
}

// A file's size was once kept in 16 bits, so a 70,000-byte file came back as 4,464 bytes. A
// resource above the limit is refused whole, on reading and on writing, and nothing is cut.
TEST(ResourceFile, SizesAboveTheLimitAreRefusedNeverCut) {
    test::GameBuilder dir;
    const auto path = dir.Folder() / "sound.001";
    const struct {
        std::size_t resourceBytes;  // the file holds 2 more
        bool fits;
    } cases[] = {{65519, true}, {65520, false}, {65535, false}, {65536, false}, {70000, false}};
    for (const auto& c : cases) {
        // 65519 resource bytes plus the 2-byte mark fit. From 65520 up, the read fails with
        // kOutOfMemory and a message that states the size.
        std::vector<std::uint8_t> file(c.resourceBytes + 2, 7);
        file[0] = 0x84;
        // Type index 4 with high byte 1 reads back as TypeOfIndex(260).
        file[1] = 1;  // the type's high byte is kept
        ASSERT_EQ(WriteWholeFile(path, file).code, kOk);
        ResourceBlob blob;
        const Result read = ReadResourceFile(path, 1, 1, blob);
        EXPECT_EQ(read.ok(), c.fits) << c.resourceBytes;
        if (c.fits) {
            EXPECT_EQ(blob.unpackedSize, c.resourceBytes);
            EXPECT_EQ(blob.data.size(), c.resourceBytes);
            EXPECT_EQ(blob.type, TypeOfIndex(4 + 256));
        } else {
            EXPECT_EQ(read.code, kOutOfMemory);
            EXPECT_EQ(read.Text(),
                      "Resources can't be bigger than 65519 bytes.  This resource is " +
                          std::to_string(c.resourceBytes) + " bytes.");
        }

        const auto out = dir.Folder() / "out.004";
        // The output is removed first, so the exists check reflects only this write. A refused
        // write must leave no file behind.
        std::filesystem::remove(out);
        const Result wrote = WriteResourceFile(
            ResourceBlob::FromBytes(wf::ResourceType::Sound, 1,
                                    std::vector<std::uint8_t>(c.resourceBytes, 1)),
            out);
        EXPECT_EQ(wrote.ok(), c.fits) << c.resourceBytes;
        EXPECT_EQ(std::filesystem::exists(out), c.fits) << c.resourceBytes;
    }
}

}  // namespace
}  // namespace wf
