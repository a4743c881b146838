#pragma once
// TextDocument: the document of the text editor, a text resource and its edits.

#include <optional>

#include "app/documents/ResourceDocument.h"
#include "core/vocab/TextResource.h"

namespace wf::app {

/// A text resource being edited.
class TextDocument : public ResourceDocument {
    Q_OBJECT
  public:
    /// A document over a loaded text (number -1 for a new one) and its blob's checksum.
    TextDocument(wf::ResourceMap& map, Prompter& prompter, wf::TextResource text,
                 std::uint32_t checksum, QObject* parent = nullptr);

    const wf::TextResource& Text() const { return text_; }
    std::size_t Count() const { return text_.strings.size(); }

    /// Replaces string `index` with typed text (escape pairs turned into characters).
    bool SetTyped(std::size_t index, const QString& typed);
    /// Adds typed text, or finds an equal string; its index, or nothing when it cannot be stored.
    std::optional<std::size_t> AddTyped(const QString& typed);
    bool Delete(std::size_t index);
    bool MoveUp(std::size_t index);
    bool MoveDown(std::size_t index);

    /// A stored string as the list shows it (line feeds and tabs as visible escape pairs).
    static QString Display(const std::string& text);

  protected:
    wf::Valued<std::vector<std::uint8_t>> Serialize() const override;
    void OnPlaced(int number, int package) override;
    std::size_t SerializedSize() const override;

  private:
    wf::TextResource text_;
};

}  // namespace wf::app
