#include "resources/ResourceBlob.h"

#include <atomic>

namespace wf {

ResourceBlob ResourceBlob::FromBytes(int type, int number, std::vector<std::uint8_t> bytes,
                                     int package) {
    ResourceBlob blob;
    blob.type = type;
    blob.number = static_cast<std::uint16_t>(number);
    blob.method = 0;
    blob.unpackedSize = static_cast<std::uint32_t>(bytes.size());
    blob.storedSizePlus4 = blob.unpackedSize + 4;
    blob.data = std::move(bytes);
    blob.package = package;
    return blob;
}

std::uint32_t ResourceBlob::Checksum() const {
    if (!checksumValid_) {
        std::uint32_t sum = static_cast<std::uint32_t>(data.size());
        for (std::uint8_t b : data) sum += b;
        checksum_ = sum;
        checksumValid_ = true;
    }
    return checksum_;
}

std::uint64_t ResourceBlob::NextSerial() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace wf
