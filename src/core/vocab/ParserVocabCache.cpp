/*
 * Holds at most one ParserVocab, loaded through LoadParserVocab, and stays registered as a
 * listener on the resource map for its whole lifetime. Get reloads when nothing is cached or the
 * map's folder differs from the one recorded. Change notifications for vocab 000 drop the cache,
 * but additions and vocab type reloads are ignored while Save runs, which the saving_ flag marks,
 * so the caller's pointer survives its own save.
 */
#include "core/vocab/ParserVocabCache.h"

#include "core/resources/ResourceType.h"
#include "core/vocab/VocabResourceIo.h"

namespace wf {
ParserVocabCache::ParserVocabCache(ResourceMap& map) : map_(map) {
    map_.AddListener(this);
}

ParserVocabCache::~ParserVocabCache() {
    map_.RemoveListener(this);
}

ParserVocab* ParserVocabCache::Get() {
    if (vocab_ && folder_ != map_.Folder()) Drop();
    if (!vocab_) {
        if (auto loaded = LoadParserVocab(map_)) vocab_ = std::move(*loaded);
        folder_ = map_.Folder();
    }
    return vocab_ ? &*vocab_ : nullptr;
}

Result ParserVocabCache::Save() {
    if (!vocab_) return Result::Fail(kFail, "There is no parser vocabulary to save.");
    // Our own save must not drop the object the caller is holding.
    saving_ = true;
    Result r = SaveVocab(map_, *vocab_);
    saving_ = false;
    return r;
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
