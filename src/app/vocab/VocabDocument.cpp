/*
 * Holds the parser vocabulary being edited and gates every change on whether it has finished
 * loading. The blob constructor hands a copy of the blob to a worker thread that fills a shared
 * ParserVocab. When that thread finishes, Loaded runs on the document's thread, moves the result
 * into vocab_, restores the origin and emits loaded. Until then loaded_ is false: SetGroupClass,
 * SetGroupWords and DeleteGroup return false, and Serialize fails. Each edit that changes the
 * vocabulary calls SetModified, and OnPlaced copies a new number and package into the vocabulary's
 * origin.
 */
#include "app/vocab/VocabDocument.h"

#include <QThread>
#include <algorithm>

#include "app/base/Prompter.h"
#include "core/vocab/VocabResourceIo.h"

namespace wf::app {

namespace {}

VocabDocument::VocabDocument(wf::ResourceMap& map, Prompter& prompter, const wf::ResourceBlob& blob,
                             QObject* parent)
    : ResourceDocument(map, prompter, wf::ResourceType::Vocab, blob.number, blob.package,
                       blob.Checksum(), parent) {
    // Gives the still-empty vocabulary the document's origin; Loaded sets it again after replacing
    // vocab_ with the worker's result.
    vocab_.SetOrigin(blob.package, Number());
    // The worker lambda and the finished handler share the result, so it stays alive until both
    // have let go of it.
    auto result = std::make_shared<wf::ParserVocab>();
    // The worker reads its own copy of the blob; the document takes the result on its own
    // thread, and a document closed before then simply never hears of it.
    // Loading a parser vocabulary never fails: damaged entries are skipped.
    QThread* worker = QThread::create([copy = blob, result] { (void)result->Load(copy); });
    connect(worker, &QThread::finished, this, [this, result] { Loaded(result); });
    // The thread object deletes itself once it is done, because nothing else keeps a pointer to
    // it.
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
}

VocabDocument::VocabDocument(wf::ResourceMap& map, Prompter& prompter, wf::ParserVocab vocab,
                             std::uint32_t checksum, QObject* parent)
    : ResourceDocument(map, prompter, wf::ResourceType::Vocab, vocab.Number(), vocab.Package(),
                       checksum, parent),
      vocab_(std::move(vocab)),
      loaded_(true) {}

void VocabDocument::Loaded(std::shared_ptr<wf::ParserVocab> vocab) {
    int package = Package(), number = Number();
    vocab_ = std::move(*vocab);
    // The document's own package and number replace whatever origin the loaded copy carries.
    vocab_.SetOrigin(package, number);
    loaded_ = true;
    emit loaded();
}

// For " look | see ||" the result is {"look", "see"}. Each word is converted to Latin-1, so
// characters outside it are not kept as typed.
std::vector<std::string> VocabDocument::SplitLabel(const QString& label) {
    std::vector<std::string> words;
    for (const QString& part : label.split('|')) {
        QString word = part.trimmed();
        if (!word.isEmpty()) words.push_back(word.toLatin1().toStdString());
    }
    return words;
}

bool VocabDocument::SetGroupClass(std::uint16_t group, wf::WordClass wordClass) {
    // Returns false, without marking the document modified, when the class is already the same or
    // ParserVocab refuses it.
    if (!loaded_ || vocab_.ClassOf(group) == wordClass) return false;
    if (!vocab_.SetClass(group, wordClass)) return false;
    SetModified();
    return true;
}

bool VocabDocument::SetGroupWords(std::uint16_t group, const std::vector<std::string>& words,
                                  wf::WordClass newClass) {
    if (!loaded_) return false;
    bool changed = false;
    bool allAdded = true;
    std::vector<std::string> current = vocab_.WordsInGroup(group);
    // A group with no words has no class of its own, so new words take newClass; otherwise they
    // join with the group's present class.
    wf::WordClass wordClass = current.empty() ? newClass : vocab_.ClassOf(group);
    // Words read from the game are kept exactly as they are while they stay listed.
    for (const std::string& word : current) {
        // For current {a, b} and words {b, c}: a is deleted, b is left alone, and c is added
        // below.
        if (std::find(words.begin(), words.end(), word) != words.end()) continue;
        if (vocab_.DeleteWord(word)) changed = true;
    }
    for (const std::string& word : words) {
        if (std::find(current.begin(), current.end(), word) != current.end()) continue;
        // A refused word is reported through the prompter and skipped, and the rest are still
        // added. The return value says whether every word went in, while changed says whether
        // anything changed at all.
        if (wf::Result r = vocab_.AddWordToGroup(word, group, wordClass); !r) {
            Prompts().Warning(r.Text());
            allAdded = false;
            continue;
        }
        changed = true;
    }
    if (changed) SetModified();
    return allAdded;
}

bool VocabDocument::DeleteGroup(std::uint16_t group) {
    if (!loaded_ || !vocab_.DeleteGroup(group)) return false;
    SetModified();
    return true;
}

wf::Valued<std::vector<std::uint8_t>> VocabDocument::Serialize() const {
    // Failing here keeps the empty placeholder vocabulary from ever being written out while the
    // worker is still reading.
    if (!loaded_) return wf::Result::Fail(wf::kFail, "The vocabulary is still loading.");
    wf::ByteStream stream;
    if (wf::Result r = vocab_.Write(stream); !r) return r;
    return stream.Take();
}

void VocabDocument::OnPlaced(int number, int package) {
    vocab_.SetOrigin(package, number);
}

}  // namespace wf::app
