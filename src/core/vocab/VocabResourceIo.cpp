/*
 * Moves text resources and the parser vocabulary between the resource map and their in-memory
 * forms. Loading asks the map for a blob, turns its absence into a worded failure, and then lets
 * the type's own Load read the bytes. Saving builds a blob with the type's Write, choosing package
 * 1 when the resource has none, and hands it to map.Save. ReadTableVocab serves other vocab tables
 * by passing the raw bytes to a caller-supplied reader and wrapping any failure in a logged
 * message.
 */
#include "core/vocab/VocabResourceIo.h"

#include <optional>
#include <string>

#include "core/base/Log.h"
#include "core/resources/ResourceMap.h"
#include "core/resources/ResourceType.h"

namespace wf {
namespace {

// Example: -1 gives kDefaultSavePackage (1), and 3 stays 3.
int SavePackage(int package) {
    return package < 0 ? kDefaultSavePackage : package;
}

// Why the map gave no blob, in words: the map's own reason when it gives one (absence or why
// the entry cannot be read), else absence.
[[maybe_unused]] Result LoadFailure(const std::optional<ResourceBlob>&, const std::string& what) {
    // An empty optional carries no reason, so absence is the only thing to report.
    return Result::Fail(kFileNotFound, "The game has no " + what + ".");
}
[[maybe_unused]] Result LoadFailure(const Valued<ResourceBlob>& blob, const std::string& what) {
    // An unworded map failure keeps the map's code under a generic sentence; a worded one is
    // returned unchanged.
    return blob.result.message.empty()
               ? Result::Fail(blob.result.code, "The game's " + what + " can't be read.")
               : blob.result;
}

}  // namespace

Valued<TextResource> LoadTextResource(ResourceMap& map, int number) {
    auto blob = map.Load(ResourceType::Text, number);
    if (!blob) return LoadFailure(blob, "text " + std::to_string(number));
    TextResource text;
    // TextResource::Load always succeeds, so this check never triggers.
    if (Result r = text.Load(*blob); !r) return r;
    return text;
}

Valued<ParserVocab> LoadParserVocab(ResourceMap& map) {
    auto blob = map.Load(ResourceType::Vocab, kParserVocabNumber);
    if (!blob) return LoadFailure(blob, "parser vocabulary (vocab 000)");
    ParserVocab vocab;
    // A failure from ParserVocab::Load is returned as it stands.
    if (Result r = vocab.Load(*blob); !r) return r;
    return vocab;
}

Result ReadTableVocab(ResourceMap& map, int number, std::string_view what,
                      const std::function<Result(std::span<const std::uint8_t>)>& read) {
    auto blob = map.Load(ResourceType::Vocab, number);
    // read is called only when a blob exists; without one the failure has no message, so only the
    // prefix below is used.
    const Result r = blob ? read(blob->data) : Result::Fail(kFileNotFound);
    if (r) return r;
    const std::string message = "Failed to load " + std::string(what) + " from vocab resource";
    LogMessage("%s", message.c_str());
    // Example: a reader failing with "bad size" gives "Failed to load WHAT from vocab resource:
    // bad size", with the reader's code.
    return Result::Fail(r.code, r.message.empty() ? message : message + ": " + r.message);
}

Result MakeTextBlob(const TextResource& text, ResourceBlob& out) {
    // The number is checked before any serialising, so a text without a valid number costs no
    // work.
    if (text.number < 0 || text.number > kMaxResourceNumber) {
        return Result::Fail(kInvalidArg, "The text has no resource number to be saved as.");
    }
    ByteStream bytes;
    if (Result r = text.Write(bytes); !r) return r;
    // out is assigned only after a successful Write, so on failure the caller's blob keeps its
    // previous content.
    out = ResourceBlob::FromBytes(ResourceType::Text, text.number, bytes.Take(),
                                  SavePackage(text.package));
    return Result::Success();
}

Result MakeVocabBlob(const ParserVocab& vocab, ResourceBlob& out) {
    ByteStream bytes;
    if (Result r = vocab.Write(bytes); !r) return r;
    // The vocabulary is always saved under kParserVocabNumber, whatever blob it was read from.
    out = ResourceBlob::FromBytes(ResourceType::Vocab, kParserVocabNumber, bytes.Take(),
                                  SavePackage(vocab.Package()));
    return Result::Success();
}

Result SaveTextResource(ResourceMap& map, const TextResource& text) {
    ResourceBlob blob;
    if (Result r = MakeTextBlob(text, blob); !r) return r;
    // map.Save's result is returned directly, so its reason reaches the caller.
    return map.Save(blob);
}

Result SaveVocab(ResourceMap& map, const ParserVocab& vocab) {
    ResourceBlob blob;
    if (Result r = MakeVocabBlob(vocab, blob); !r) return r;
    return map.Save(blob);
}

}  // namespace wf
