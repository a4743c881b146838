/*
 * Holds a text resource's strings for editing and turns typed text into stored bytes and back.
 * Every edit goes through TextResource and marks the document modified only when the strings
 * really changed. The ResourceDocument base calls Serialize, SerializedSize and OnPlaced when
 * saving.
 */
#include "app/vocab/TextDocument.h"

namespace wf::app {

namespace {
// Game strings are bytes in the game's own code page; Latin-1 keeps every byte as it is.
std::string ToBytes(const QString& typed) {
    return wf::ConvertTypedEscapes(typed.toLatin1().toStdString());
}
}  // namespace

TextDocument::TextDocument(wf::ResourceMap& map, Prompter& prompter, wf::TextResource text,
                           std::uint32_t checksum, QObject* parent)
    : ResourceDocument(map, prompter, wf::ResourceType::Text, text.number, text.package, checksum,
                       parent),
      text_(std::move(text)) {}

QString TextDocument::Display(const std::string& text) {
    // Reverses the typed conversion for display: bytes are escaped, then widened one byte to one
    // character.
    return QString::fromLatin1(wf::EscapeForDisplay(text));
}

bool TextDocument::SetTyped(std::size_t index, const QString& typed) {
    std::string bytes = ToBytes(typed);
    // Typing the same bytes back leaves the document unmodified.
    if (index < text_.strings.size() && text_.strings[index] == bytes) return true;
    if (!text_.SetString(index, bytes)) return false;
    SetModified();
    return true;
}

std::optional<std::size_t> TextDocument::AddTyped(const QString& typed) {
    std::size_t before = text_.strings.size();
    std::optional<std::size_t> index = text_.FindOrAdd(ToBytes(typed));
    // Finding an equal string returns its index without marking the document modified.
    if (index && text_.strings.size() != before) SetModified();
    return index;
}

bool TextDocument::Delete(std::size_t index) {
    if (!text_.DeleteString(index)) return false;
    SetModified();
    return true;
}

bool TextDocument::MoveUp(std::size_t index) {
    if (!text_.MoveUp(index)) return false;
    SetModified();
    return true;
}

bool TextDocument::MoveDown(std::size_t index) {
    if (!text_.MoveDown(index)) return false;
    SetModified();
    return true;
}

wf::Valued<std::vector<std::uint8_t>> TextDocument::Serialize() const {
    wf::ByteStream stream;
    // A failed write returns its Result in place of bytes.
    if (wf::Result r = text_.Write(stream); !r) return r;
    return stream.Take();
}

std::size_t TextDocument::SerializedSize() const {
    std::size_t size = 0;
    // Each string counts its bytes plus one, so "hi" and "" give 3 + 1 = 4.
    for (const std::string& s : text_.strings) size += s.size() + 1;
    return size;
}

void TextDocument::OnPlaced(int number, int package) {
    // Called once the resource has a number and package, for example a new text (number -1) after
    // its first save.
    text_.number = number;
    text_.package = package;
}

}  // namespace wf::app
