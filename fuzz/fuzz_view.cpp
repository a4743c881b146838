// Any bytes read as a view give a view or a failure; a view that loads writes back to bytes
// that load as the same view and never look like an Amiga view to the interpreter.
#include <cstdlib>
#include <span>

#include "core/raster/ViewFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Users get 16 MB of decoded cels; a 4 KB input may legally fill all of it, which slows
    // the run to a crawl, so the fuzz target decodes at most 256 KB.
    constexpr std::size_t kFuzzBudget = 256 * 1024;
    wf::ViewResource view;
    if (!wf::LoadView(std::span(data, size), view, kFuzzBudget)) return 0;
    wf::ByteStream out;
    if (!wf::WriteView(view, out).ok()) return 0;
    if (wf::ViewReadsAsAmiga(out.Bytes())) std::abort();
    wf::ViewResource again;
    if (!wf::LoadView(out.Bytes(), again) || !(again == view)) std::abort();
    return 0;
}
