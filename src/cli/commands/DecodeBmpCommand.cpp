#include <cerrno>
#include <filesystem>
#include <fstream>
#include <ostream>

#include "ArgList.h"
#include "base/ResultCode.h"
#include "commands/Commands.h"
#include "resources/EncodedBitmap.h"

namespace wf::cli {

int RunDecodeBmp(CliContext& ctx) {
    ArgList args(ctx.args, {"-o"});
    args.Allow({"-o"});
    const auto output = args.Value("-o");
    if (!args.Ok() || args.Positional().size() != 1 || !output) {
        ctx.err << "usage: wrenfield-cli decode-bmp " << kDecodeBmpUsage << "\n";
        return kExitUsage;
    }
    const auto blob = ReadEncodedBitmap(std::filesystem::path(args.Positional()[0]));
    if (!blob) {
        ctx.err << kNoResourceInBitmapMessage << "\n";
        return kExitFailure;
    }
    // A resource file: type + 0x80, the type's high byte, then the bytes.
    std::ofstream out(*output, std::ios::binary | std::ios::trunc);
    const char header[2] = {static_cast<char>((blob->type & 0x7F) | 0x80),
                            static_cast<char>((blob->type >> 8) & 0xFF)};
    out.write(header, 2);
    out.write(reinterpret_cast<const char*>(blob->data.data()),
              static_cast<std::streamsize>(blob->data.size()));
    out.flush();
    if (!out) {
        ctx.err << *output << ": There was an error saving this file: "
                << ResultHex(ResultFromErrno(errno ? errno : EIO)) << "\n";
        return kExitFailure;
    }
    ctx.out << *output << "\n";
    return kExitOk;
}

}  // namespace wf::cli
