#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <vector>

#include "ArgList.h"
#include "base/ResultCode.h"
#include "commands/Commands.h"
#include "resources/EncodedBitmap.h"

namespace wf::cli {
namespace {

/// A resource file's type and bytes: a byte of type + 0x80, a byte of type / 256, the bytes.
struct ResourceFileBytes {
    int type = 0;
    std::vector<std::uint8_t> bytes;
};

ResultCode ReadResourceFileBytes(const std::filesystem::path& path, ResourceFileBytes& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return ResultFromErrno(errno ? errno : ENOENT);
    std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
    if (in.bad()) return ResultFromErrno(EIO);
    if (file.size() < 2) return kEndOfFile;
    if ((file[0] & 0x80) == 0) return kInvalidData;
    out.type = (file[0] & 0x7F) + 256 * file[1];
    out.bytes.assign(file.begin() + 2, file.end());
    return kOk;
}

}  // namespace

int RunEncodeBmp(CliContext& ctx) {
    ArgList args(ctx.args, {"-o"});
    args.Allow({"-o"});
    const auto output = args.Value("-o");
    if (!args.Ok() || args.Positional().size() != 1 || !output) {
        ctx.err << "usage: wrenfield-cli encode-bmp " << kEncodeBmpUsage << "\n";
        return kExitUsage;
    }
    const std::filesystem::path input = args.Positional()[0];
    ResourceFileBytes resource;
    if (ResultCode rc = ReadResourceFileBytes(input, resource); Failed(rc)) {
        ctx.err << input.string() << ": There was an error opening this file: " << ResultHex(rc)
                << "\n";
        return kExitFailure;
    }
    const DisplayImage image = MakeDefaultDisplayImage(resource.bytes.size());
    const ResultCode rc = WriteEncodedBitmap(resource.type, resource.bytes, image, *output);
    if (Failed(rc)) {
        ctx.err << (rc == kInvalidArg ? kBitmapTooSmallMessage : kBitmapSaveFailedMessage) << "\n";
        return kExitFailure;
    }
    ctx.out << *output << "\n";
    return kExitOk;
}

}  // namespace wf::cli
