/*
 * Creates a throwaway game folder for one test and fills it in two independent ways: through a
 * ResourceMap, which reads and rewrites the map on disk, or by appending raw records to package
 * files and queuing map entries that reach resource.map only when WriteMap rewrites it whole. A
 * WriteMap after Save therefore replaces the map Save wrote with just the queued entries. The
 * folder lives as long as the builder.
 */
#include "support/GameBuilder.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <stdexcept>

#include "core/base/ByteStream.h"
#include "core/base/FileIo.h"
#include "core/resources/GameFiles.h"
#include "core/resources/ResourceMap.h"

namespace wf::test {
namespace {

// The name joins the steady clock's tick count with a process-wide atomic counter;
// create_directory returns false when the path already exists, so the loop tries the next counter
// value until it makes a new folder.
std::filesystem::path FreshFolder() {
    static std::atomic<int> counter{0};
    auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    auto base = std::filesystem::temp_directory_path();
    for (;;) {
        auto p =
            base / ("wrenfield-game-" + std::to_string(stamp) + "-" + std::to_string(counter++));
        if (std::filesystem::create_directory(p)) return p;
    }
}

void AppendFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
}

}  // namespace

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path) {
    std::vector<std::uint8_t> bytes;
    (void)ReadWholeFile(path, bytes);  // a missing file reads as no bytes, for tests to compare
    return bytes;
}

// folder_ is set before the body runs, so the map and package 1 land in the new folder, and Save's
// default package exists from the start.
GameBuilder::GameBuilder() : folder_(FreshFolder()) {
    WriteMapBytes(EncodeMap({}));
    TouchPackage(1);
}

// The error_code overloads keep the destructor from throwing; owner permissions are added back to
// the map first so that its removal is not refused.
GameBuilder::~GameBuilder() {
    std::error_code ignored;
    std::filesystem::permissions(MapPath(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(folder_, ignored);
}

std::filesystem::path GameBuilder::PackagePath(int package) const {
    return folder_ / PackageFileName(package);
}

// Each call opens a new ResourceMap, so it sees whatever map is on disk now, including earlier
// Saves and WriteMap output; a missing package file is created first. Failure throws
// std::runtime_error instead of returning a Result.
GameBuilder& GameBuilder::Save(wf::ResourceType type, int number, std::vector<std::uint8_t> bytes,
                               int package) {
    ResourceMap map;
    if (!map.SetFolder(folder_)) throw std::runtime_error("GameBuilder: the folder did not open");
    if (!std::filesystem::exists(PackagePath(package))) TouchPackage(package);
    if (!map.Save(ResourceBlob::FromBytes(type, number, std::move(bytes), package))) {
        throw std::runtime_error("GameBuilder: save failed");
    }
    return *this;
}

// Append mode leaves an existing package's bytes untouched; the temporary stream closes at the end
// of the statement.
GameBuilder& GameBuilder::TouchPackage(int package) {
    std::ofstream(PackagePath(package), std::ios::binary | std::ios::app);
    return *this;
}

// The returned offset is the file's size before the append, or 0 for a new file: a package holding
// 10 bytes that gets 6 more returns 10.
std::uint32_t GameBuilder::AppendRaw(int package, const std::vector<std::uint8_t>& bytes) {
    auto path = PackagePath(package);
    std::error_code ec;
    auto size = std::filesystem::exists(path) ? std::filesystem::file_size(path, ec) : 0;
    AppendFile(path, bytes);
    return static_cast<std::uint32_t>(size);
}

// The record is four words then the data; the second word is the stored length plus 4, so 6 stored
// bytes give 10. Method and unpacked size are written unchecked, which lets tests build malformed
// records.
std::uint32_t GameBuilder::AppendRecord(int package, wf::ResourceType type, int number,
                                        std::uint16_t method,
                                        const std::vector<std::uint8_t>& stored,
                                        std::uint16_t unpackedSize) {
    ByteStream s;
    s.WriteWord(MakeResourceId(type, number));
    s.WriteWord(static_cast<std::uint16_t>(stored.size() + 4));
    s.WriteWord(unpackedSize);
    s.WriteWord(method);
    s.WriteBytes(stored);
    return AppendRaw(package, s.Bytes());
}

GameBuilder& GameBuilder::AddEntry(wf::ResourceType type, int number, int package,
                                   std::uint32_t offset) {
    entries_.push_back(ResourceMapEntry::Make(type, number, package, offset));
    return *this;
}

GameBuilder& GameBuilder::AddTerminator() {
    entries_.push_back(ResourceMapEntry::Terminator());
    return *this;
}

GameBuilder& GameBuilder::AddStored(wf::ResourceType type, int number, std::uint16_t method,
                                    const std::vector<std::uint8_t>& stored,
                                    std::uint16_t unpackedSize, int package) {
    return AddEntry(type, number, package,
                    AppendRecord(package, type, number, method, stored, unpackedSize));
}

// Entries are encoded in queue order, unsorted and with no terminator added, and the result
// replaces the whole map.
GameBuilder& GameBuilder::WriteMap() {
    std::vector<std::uint8_t> bytes;
    for (const auto& e : entries_) {
        auto b = e.Encode();
        bytes.insert(bytes.end(), b.begin(), b.end());
    }
    return WriteMapBytes(bytes);
}

GameBuilder& GameBuilder::WriteMapBytes(const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(MapPath(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    return *this;
}

GameBuilder& GameBuilder::WriteIni(std::string_view text) {
    std::ofstream out(folder_ / "game.ini", std::ios::binary | std::ios::trunc);
    out << text;
    return *this;
}

}  // namespace wf::test
