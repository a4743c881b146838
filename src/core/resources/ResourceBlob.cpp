/*
 * Builds blobs from editor bytes, computes and caches the checksum that identifies a version, and
 * hands out serial numbers.
 */
#include "core/resources/ResourceBlob.h"

#include <atomic>

namespace wf {

ResourceBlob ResourceBlob::FromBytes(ResourceType type, int number, std::vector<std::uint8_t> bytes,
                                     int package) {
    ResourceBlob blob;
    blob.type = type;
    blob.number = number;
    blob.method = 0;
    blob.unpackedSize = static_cast<std::uint32_t>(bytes.size());
    // With method 0 the stored bytes are the unpacked bytes, so 10 bytes give a header field of
    // 14.
    blob.storedSizePlus4 = blob.unpackedSize + 4;
    blob.data = std::move(bytes);
    blob.package = package;
    return blob;
}

std::uint32_t ResourceBlob::Checksum() const {
    if (!checksumValid_) {
        // Seeding with the size separates equal sums of different lengths: {1,0} gives 2+1=3, {1}
        // gives 1+1=2. The sum wraps modulo 2^32.
        std::uint32_t sum = static_cast<std::uint32_t>(data.size());
        // Sixteen running sums the compiler can keep in one vector register; listings
        // checksum every resource of a game.
        std::uint32_t lanes[16] = {};
        const std::uint8_t* p = data.data();
        std::size_t i = 0;
        for (; i + 16 <= data.size(); i += 16) {
            for (int k = 0; k < 16; ++k) lanes[k] += p[i + k];
        }
        for (std::uint32_t lane : lanes) sum += lane;
        for (; i < data.size(); ++i) sum += p[i];
        checksum_ = sum;
        checksumValid_ = true;
    }
    return checksum_;
}

std::uint64_t ResourceBlob::NextSerial() {
    static std::atomic<std::uint64_t> next{1};
    // Relaxed order is enough here: fetch_add alone gives each caller a distinct value.
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace wf
