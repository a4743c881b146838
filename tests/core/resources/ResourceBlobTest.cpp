/*
 * Checks that a blob's checksum is its byte count plus the sum of its bytes, up to the 65519-byte
 * limit.
 */
#include <gtest/gtest.h>

#include "core/resources/ResourceBlob.h"

namespace wf {
namespace {

TEST(ResourceBlob, ChecksumIsTheByteCountPlusTheByteSum) {
    for (std::size_t size : {0u, 1u, 15u, 16u, 17u, 1000u, 65519u}) {
        std::vector<std::uint8_t> bytes(size);
        std::uint32_t expected = static_cast<std::uint32_t>(size);
        for (std::size_t i = 0; i < size; ++i) {
            // The byte value wraps modulo 256. For size 1 the only byte is 200, so the expected
            // checksum is 1 + 200 = 201.
            bytes[i] = static_cast<std::uint8_t>(i * 37 + 200);
            expected += bytes[i];
        }
        auto blob = ResourceBlob::FromBytes(wf::ResourceType::View, 1, bytes);
        EXPECT_EQ(blob.Checksum(), expected) << size;
    }
}

}  // namespace
}  // namespace wf
