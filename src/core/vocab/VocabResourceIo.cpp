#include "core/vocab/VocabResourceIo.h"

#include "core/base/Log.h"
#include "core/resources/ResourceMap.h"
#include "core/resources/ResourceType.h"

namespace wf {
namespace {

int SavePackage(int package) {
    return package < 0 ? kDefaultSavePackage : package;
}

}  // namespace

std::optional<TextResource> LoadTextResource(ResourceMap& map, int number) {
    auto blob = map.Load(ResourceType::Text, number);
    if (!blob) return std::nullopt;
    TextResource text;
    text.Load(*blob);
    return text;
}

std::optional<ParserVocab> LoadParserVocab(ResourceMap& map) {
    auto blob = map.Load(ResourceType::Vocab, kParserVocabNumber);
    if (!blob) return std::nullopt;
    ParserVocab vocab;
    vocab.Load(*blob);
    return vocab;
}

Result ReadTableVocab(ResourceMap& map, int number, std::string_view what,
                      const std::function<Result(std::span<const std::uint8_t>)>& read) {
    auto blob = map.Load(ResourceType::Vocab, number);
    const Result r = blob ? read(blob->data) : blob.result;
    if (r) return r;
    const std::string message = "Failed to load " + std::string(what) + " from vocab resource";
    LogMessage("%s", message.c_str());
    return Result::Fail(r.code, r.message.empty() ? message : message + ": " + r.message);
}

ResultCode MakeTextBlob(const TextResource& text, ResourceBlob& out) {
    if (text.number < 0 || text.number > kMaxResourceNumber) return kInvalidArg;
    ByteStream bytes;
    if (ResultCode rc = text.Write(bytes); Failed(rc)) return rc;
    out = ResourceBlob::FromBytes(ResourceType::Text, text.number, bytes.Take(),
                                  SavePackage(text.package));
    return kOk;
}

ResultCode MakeVocabBlob(const ParserVocab& vocab, ResourceBlob& out) {
    ByteStream bytes;
    if (ResultCode rc = vocab.Write(bytes); Failed(rc)) return rc;
    out = ResourceBlob::FromBytes(ResourceType::Vocab, kParserVocabNumber, bytes.Take(),
                                  SavePackage(vocab.Package()));
    return kOk;
}

ResultCode SaveTextResource(ResourceMap& map, const TextResource& text) {
    ResourceBlob blob;
    if (ResultCode rc = MakeTextBlob(text, blob); Failed(rc)) return rc;
    return map.Save(blob).code;
}

ResultCode SaveVocab(ResourceMap& map, const ParserVocab& vocab) {
    ResourceBlob blob;
    if (ResultCode rc = MakeVocabBlob(vocab, blob); Failed(rc)) return rc;
    return map.Save(blob).code;
}

}  // namespace wf
