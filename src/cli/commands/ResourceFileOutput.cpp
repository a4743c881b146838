/*
 * Writes a blob as a resource file by writing a sibling path ending in ".tmp" and then renaming it
 * over the target. SerializeTo wraps this and prints a message on failure.
 */
#include "commands/ResourceFileOutput.h"

#include <cerrno>
#include <fstream>
#include <system_error>

#include "CliCommand.h"

namespace wf::cli {

ResultCode WriteResourceFile(const std::filesystem::path& path, const ResourceBlob& blob) {
    std::filesystem::path temp = path;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        // When errno is zero the failure is reported as EACCES.
        if (!out) return ResultFromErrno(errno ? errno : EACCES);
        // The two-byte header is the blob's type plus 0x80, followed by a zero byte, and the data
        // follows directly.
        const char header[2] = {static_cast<char>(blob.type + 0x80), 0};
        out.write(header, 2);
        out.write(reinterpret_cast<const char*>(blob.data.data()),
                  static_cast<std::streamsize>(blob.data.size()));
        out.close();
        // The stream state after close() covers every write. On failure the temporary file is
        // removed and the generic kFail is returned.
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            return kFail;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    // The code from the failed rename is kept before removing the temporary file, because that
    // removal reuses ec.
    if (ec) {
        ResultCode rc = ResultFromErrno(ec.value());
        std::filesystem::remove(temp, ec);
        return rc;
    }
    return kOk;
}

// Returns an exit code. A failure prints the path and the result's message.
int SerializeTo(const std::filesystem::path& path, const ResourceBlob& blob, std::ostream& err) {
    ResultCode rc = WriteResourceFile(path, blob);
    if (Failed(rc)) {
        err << "wrenfield-cli: couldn't write " << path.string() << ": " << ResultMessage(rc)
            << "\n";
        return kExitFailure;
    }
    return kExitOk;
}

}  // namespace wf::cli
