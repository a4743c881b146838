// Writes the guide's generated page, the kernel calls, into a guide folder:
//   wrenfield-guide-pages FOLDER
// The build runs it on the guide's copy in the program data folder.
#include <cstdio>
#include <span>
#include <string>

#include "core/base/FileIo.h"
#include "core/guide/GuidePages.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: wrenfield-guide-pages FOLDER\n");
        return 2;
    }
    const std::string page = wf::KernelCallsPage();
    const auto path = std::filesystem::path(argv[1]) / wf::kKernelCallsPage;
    const wf::Result written = wf::WriteWholeFile(
        path, std::span(reinterpret_cast<const std::uint8_t*>(page.data()), page.size()));
    if (!written) {
        std::fprintf(stderr, "wrenfield-guide-pages: %s\n", written.Text().c_str());
        return 1;
    }
    return 0;
}
