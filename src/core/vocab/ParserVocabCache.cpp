#include "core/vocab/ParserVocabCache.h"

#include "core/resources/ResourceType.h"
#include "core/vocab/VocabResourceIo.h"

namespace wf {
namespace {}  // namespace

ParserVocabCache::ParserVocabCache(ResourceMap& map) : map_(map) {
    map_.AddListener(this);
}

ParserVocabCache::~ParserVocabCache() {
    map_.RemoveListener(this);
}

ParserVocab* ParserVocabCache::Get() {
    if (vocab_ && folder_ != map_.Folder()) Drop();
    if (!vocab_) {
        vocab_ = LoadParserVocab(map_);
        folder_ = map_.Folder();
    }
    return vocab_ ? &*vocab_ : nullptr;
}

ResultCode ParserVocabCache::Save() {
    if (!vocab_) return kFail;
    // Our own save must not drop the object the caller is holding.
    saving_ = true;
    ResultCode rc = SaveVocab(map_, *vocab_);
    saving_ = false;
    return rc;
}

void ParserVocabCache::Drop() {
    vocab_.reset();
    folder_.clear();
}

void ParserVocabCache::DropIfParserVocab(const ResourceBlob& blob) {
    if (blob.type == ResourceType::Vocab && blob.number == kParserVocabNumber) Drop();
}

void ParserVocabCache::OnResourceAdded(const ResourceBlob& blob) {
    if (!saving_) DropIfParserVocab(blob);
}

void ParserVocabCache::OnResourceDeleted(const ResourceBlob& blob) {
    DropIfParserVocab(blob);
}

void ParserVocabCache::OnTypeReloaded(ResourceType type) {
    if (type == ResourceType::Vocab && !saving_) Drop();
}

}  // namespace wf
