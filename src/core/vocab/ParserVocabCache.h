#pragma once
// ParserVocabCache: the one parser vocabulary of the open game that the compiler, the script
// editor's "add word" commands and the disassembler share. It is loaded on first use and
// dropped when the game folder changes or vocab 000 is saved, deleted or rebuilt by anyone
// else; saving through the cache keeps it. Used from the user-interface thread.

#include <filesystem>
#include <optional>

#include "core/base/Result.h"
#include "core/resources/ResourceMap.h"
#include "core/vocab/ParserVocab.h"

namespace wf {

/// The game's vocab 000, loaded on first use and kept in step with the resource map.
class ParserVocabCache : public ResourceListener {
  public:
    /// Listens to `map` for changes of vocab 000 until destroyed.
    explicit ParserVocabCache(ResourceMap& map);
    ~ParserVocabCache() override;
    ParserVocabCache(const ParserVocabCache&) = delete;
    ParserVocabCache& operator=(const ParserVocabCache&) = delete;

    /// The vocabulary of the open game, or null when it has none or it cannot be read. The
    /// pointer stays valid until the folder changes or vocab 000 is changed other than through
    /// Save.
    ParserVocab* Get();
    /// Saves the cached vocabulary into the game as vocab 000; fails, saying why, when none is
    /// loaded or the save fails.
    Result Save();
    /// Forgets the loaded vocabulary; the next Get reads it again.
    void Drop();

    void OnResourceAdded(const ResourceBlob& blob) override;
    void OnResourceDeleted(const ResourceBlob& blob) override;
    void OnMapReloaded() override { Drop(); }
    void OnTypeReloaded(ResourceType type) override;

  private:
    void DropIfParserVocab(const ResourceBlob& blob);

    ResourceMap& map_;
    std::optional<ParserVocab> vocab_;
    std::filesystem::path folder_;  ///< the folder vocab_ was read from
    bool saving_ = false;
};

}  // namespace wf
