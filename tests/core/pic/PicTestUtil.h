#pragma once
// Helpers shared by the pic tests.

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "core/base/ByteStream.h"
#include "core/pic/PicResource.h"

namespace wf::test {

using Bytes = std::vector<std::uint8_t>;

/// Reads pic bytes; the result code goes to `rc` when given.
inline PicResource ReadPic(const Bytes& bytes, ResultCode* rc = nullptr) {
    PicResource pic;
    const Result r = pic.Load(bytes);
    if (rc != nullptr) *rc = r.code;
    return pic;
}

/// The bytes a command list serialises to (empty when serialising fails).
inline Bytes WritePic(const std::vector<PicCommand>& commands) {
    PicResource pic;
    pic.commands = commands;
    ByteStream out;
    if (!pic.Serialize(out)) return {};
    return out.Take();
}

}  // namespace wf::test
