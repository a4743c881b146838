#pragma once
// VocabDocument: the document of the vocabulary editor, the game's parser vocabulary (vocab 000).
// The vocabulary is read on a worker thread so the window never waits for it.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/documents/ResourceDocument.h"
#include "core/resources/ResourceBlob.h"
#include "core/vocab/ParserVocab.h"

namespace wf::app {

/// The parser vocabulary being edited.
class VocabDocument : public ResourceDocument {
    Q_OBJECT
  public:
    /// Starts reading the blob on a worker thread; `loaded` is emitted when it is ready.
    VocabDocument(wf::ResourceMap& map, Prompter& prompter, const wf::ResourceBlob& blob,
                  QObject* parent = nullptr);
    /// A document over a vocabulary already in memory.
    VocabDocument(wf::ResourceMap& map, Prompter& prompter, wf::ParserVocab vocab,
                  std::uint32_t checksum, QObject* parent = nullptr);

    /// False while the worker is still reading.
    bool IsLoaded() const { return loaded_; }
    /// The vocabulary (empty until loaded).
    const wf::ParserVocab& Vocab() const { return vocab_; }

    /// Sets the class of every word of a group.
    bool SetGroupClass(std::uint16_t group, wf::WordClass wordClass);
    /// Makes a group hold exactly the given words: words no longer listed are deleted, new ones
    /// are checked (letters and digits only, with a message) and added with the group's class,
    /// or `newClass` for a group without words. False when a word was refused.
    bool SetGroupWords(std::uint16_t group, const std::vector<std::string>& words,
                       wf::WordClass newClass = 0);
    /// Removes every word of a group.
    bool DeleteGroup(std::uint16_t group);

    /// The words of a typed label: split at "|", trimmed, empty items dropped.
    static std::vector<std::string> SplitLabel(const QString& label);

  signals:
    void loaded();

  protected:
    wf::Valued<std::vector<std::uint8_t>> Serialize() const override;
    void OnPlaced(int number, int package) override;

  private:
    void Loaded(std::shared_ptr<wf::ParserVocab> vocab);

    wf::ParserVocab vocab_;
    bool loaded_ = false;
};

}  // namespace wf::app
