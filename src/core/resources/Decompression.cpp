// Placeholder until the decoders land: stored resources only.
#include "resources/Decompression.h"

namespace wf {

Decoder DecoderFor(std::uint16_t method, bool) {
    return method == 0 ? Decoder::None : Decoder::Unsupported;
}

const char* CompressionName(std::uint16_t method, bool) { return method == 0 ? "None" : "Unknown"; }

ResultCode Decompress(ResourceBlob& blob, bool) {
    blob.data.clear();
    return kOk;
}

}  // namespace wf
