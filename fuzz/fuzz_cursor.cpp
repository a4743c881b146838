// Any bytes read as a cursor give a cursor or a failure; a cursor that loads writes back to
// bytes that load as the same cursor.
#include <cstdlib>
#include <span>

#include "core/raster/CursorResource.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    wf::CursorResource cursor;
    if (!wf::LoadCursor(std::span(data, size), cursor)) return 0;
    wf::ByteStream out;
    if (!wf::WriteCursor(cursor, out).ok()) std::abort();
    wf::CursorResource again;
    if (!wf::LoadCursor(out.Bytes(), again) || !(again == cursor)) std::abort();
    return 0;
}
