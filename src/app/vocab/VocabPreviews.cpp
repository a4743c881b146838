/*
 * Turns a resource blob into the plain text shown in the preview pane. Each function loads its own
 * copy of the resource. It returns an empty string when loading fails or, for VocabPreview, when
 * the blob is not the parser vocabulary, and a placeholder line when there is nothing to list.
 */
#include "app/vocab/VocabPreviews.h"

#include "core/vocab/ParserVocab.h"
#include "core/vocab/TextResource.h"
#include "core/vocab/VocabResourceIo.h"

namespace wf::app {

QString TextPreview(const wf::ResourceBlob& blob) {
    wf::TextResource text;
    if (!text.Load(blob)) return {};
    QString out;
    for (std::size_t i = 0; i < text.strings.size(); ++i)
        out += QString("%1: %2\n")
                   .arg(i)
                   .arg(QString::fromLatin1(wf::EscapeForDisplay(text.strings[i])));
    if (out.isEmpty()) out = "(no strings)";
    return out;
}

QString VocabPreview(const wf::ResourceBlob& blob) {
    if (blob.number != wf::kParserVocabNumber) return {};
    wf::ParserVocab vocab;
    if (!vocab.Load(blob)) return {};
    QString out;
    for (std::uint16_t group : vocab.UsedGroups()) {
        // Group numbers are right-aligned in four characters, so group 12 shows as "  12" before
        // its words and class.
        out += QString("%1  %2  [%3]\n")
                   .arg(group, 4)
                   .arg(QString::fromLatin1(vocab.WordsOf(group)))
                   .arg(QString::fromStdString(wf::WordClassText(vocab.ClassOf(group))));
    }
    if (out.isEmpty()) out = "(no words)";
    return out;
}

}  // namespace wf::app
