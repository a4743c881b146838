#pragma once
// GameBuilder: makes a game folder in a fresh temporary folder for a test, and removes it
// afterwards. Resources can be saved through the project's own writer (Save), or package and
// map bytes can be laid down directly (AppendStored, AddEntry, WriteMap) for compressed or
// malformed games.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/resources/MapEntry.h"
#include "core/resources/ResourceBlob.h"

namespace wf::test {

/// Bytes from a text (without a terminating NUL).
std::vector<std::uint8_t> Bytes(std::string_view text);

/// A temporary game folder.
class GameBuilder {
  public:
    /// Creates the folder with an empty map (one terminator) and an empty resource.001.
    GameBuilder();
    ~GameBuilder();
    GameBuilder(const GameBuilder&) = delete;
    GameBuilder& operator=(const GameBuilder&) = delete;

    const std::filesystem::path& Folder() const { return folder_; }
    std::filesystem::path MapPath() const { return folder_ / "resource.map"; }
    std::filesystem::path PackagePath(int package) const;

    /// Saves a stored resource with the project's writer (a ResourceMap on this folder).
    GameBuilder& Save(wf::ResourceType type, int number, std::vector<std::uint8_t> bytes,
                      int package = 1);

    /// Creates an empty package file.
    GameBuilder& TouchPackage(int package);
    /// Appends a resource record to a package file as given (method and unpacked size are
    /// written as they are) and returns its offset.
    std::uint32_t AppendRecord(int package, wf::ResourceType type, int number, std::uint16_t method,
                               const std::vector<std::uint8_t>& stored, std::uint16_t unpackedSize);
    /// Appends raw bytes to a package file and returns their offset.
    std::uint32_t AppendRaw(int package, const std::vector<std::uint8_t>& bytes);

    /// Queues a map entry for WriteMap.
    GameBuilder& AddEntry(wf::ResourceType type, int number, int package, std::uint32_t offset);
    /// Queues a terminator record for WriteMap.
    GameBuilder& AddTerminator();
    /// AppendRecord + AddEntry: a resource whose stored bytes are given with a method number.
    GameBuilder& AddStored(wf::ResourceType type, int number, std::uint16_t method,
                           const std::vector<std::uint8_t>& stored, std::uint16_t unpackedSize,
                           int package = 1);
    /// Writes the queued entries as resource.map, exactly as queued (no terminator is added).
    GameBuilder& WriteMap();
    /// Writes raw bytes as resource.map.
    GameBuilder& WriteMapBytes(const std::vector<std::uint8_t>& bytes);

    /// Writes game.ini.
    GameBuilder& WriteIni(std::string_view text);

  private:
    std::filesystem::path folder_;
    std::vector<ResourceMapEntry> entries_;
};

/// Reads a whole file as bytes (empty when it is missing).
std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path);

}  // namespace wf::test
