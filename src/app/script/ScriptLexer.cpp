/*
 * Colours script text for a QScintilla editor one line at a time through core's ColourLine, and
 * sets fold levels from bracket depth. styleText gives ColourLine each line's bytes together with
 * the state carried from the line above. It turns the colour blocks that come back into style
 * runs. It then stores the new state and depth in the editor's per-line state, so a later call can
 * resume at any line. Style numbers are SourceColour values, which the other methods map to names,
 * colours, palette paper and the fixed system font.
 */
#include "app/script/ScriptLexer.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QPalette>
#include <vector>

#include "core/script/parse/SourceColouring.h"

namespace wf::app {
namespace {

using wf::SourceColour;

// Style numbers run from 0 to SaidString; defaultColor treats any number outside that range as
// unknown and shows it red.
constexpr int kStyleCount = static_cast<int>(SourceColour::SaidString) + 1;

}  // namespace

ScriptLexer::ScriptLexer(wf::ScriptLanguage syntax, bool braceStrings, QObject* parent)
    : QsciLexerCustom(parent), syntax_(syntax), braceStrings_(braceStrings) {}

QString ScriptLexer::description(int style) const {
    switch (static_cast<SourceColour>(style)) {
        case SourceColour::Normal:
            return "Normal";
        case SourceColour::Keyword:
            return "Keyword";
        case SourceColour::Comment:
            return "Comment";
        case SourceColour::Number:
            return "Number";
        case SourceColour::String:
            return "String";
        case SourceColour::BraceString:
            return "Brace string";
        case SourceColour::Selector:
            return "Selector";
        case SourceColour::SaidString:
            return "Said string";
    }
    return QString();
}

QColor ScriptLexer::defaultColor(int style) const {
    if (style < 0 || style >= kStyleCount) return QColor(255, 0, 0);
    switch (static_cast<SourceColour>(style)) {
        case SourceColour::Normal:
            return QApplication::palette().color(QPalette::Text);
        case SourceColour::Keyword:
            return QColor(0, 0, 255);
        case SourceColour::Comment:
            return QColor(64, 128, 64);
        case SourceColour::Number:
            return QColor(128, 0, 0);
        case SourceColour::String:
            return QColor(255, 0, 0);
        case SourceColour::BraceString:
            return QColor(255, 0, 128);
        case SourceColour::Selector:
            return QColor(128, 128, 128);
        case SourceColour::SaidString:
            return QColor(180, 80, 0);
    }
    return QColor(255, 0, 0);
}

QColor ScriptLexer::defaultPaper(int) const {
    return QApplication::palette().color(QPalette::Base);
}

QFont ScriptLexer::defaultFont(int) const {
    return QFontDatabase::systemFont(QFontDatabase::FixedFont);
}

// QScintilla reads these as space-separated words, and they count only in the Normal style.
const char* ScriptLexer::blockStart(int* style) const {
    if (style) *style = static_cast<int>(SourceColour::Normal);
    return "( {";
}

const char* ScriptLexer::blockEnd(int* style) const {
    if (style) *style = static_cast<int>(SourceColour::Normal);
    return ") }";
}

void ScriptLexer::styleText(int start, int end) {
    QsciScintilla* ed = editor();
    if (!ed || start >= end) return;
    // end is exclusive, so the last line restyled is the one holding end - 1.
    const int firstLine =
        static_cast<int>(ed->SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION, start));
    const int lastLine =
        static_cast<int>(ed->SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION, end - 1));
    auto state = static_cast<wf::LineColourState>(
        firstLine > 0 ? ed->SendScintilla(QsciScintilla::SCI_GETLINESTATE, firstLine - 1) : 0);
    std::vector<wf::ColourBlock> blocks;
    // Folding follows the brackets: each line's level is the depth at its start.
    int depth = firstLine > 0
                    ? static_cast<int>(
                          ed->SendScintilla(QsciScintilla::SCI_GETLINESTATE, firstLine - 1) >> 8)
                    : 0;
    for (int line = firstLine; line <= lastLine; ++line) {
        const long lineStart = ed->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, line);
        const long lineEnd = ed->SendScintilla(QsciScintilla::SCI_GETLINEENDPOSITION, line);
        // Start of the following line, so next - lineEnd is the width of the line ending (2 for
        // CRLF); the last line has none.
        const long next = line + 1 < ed->lines()
                              ? ed->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, line + 1)
                              : lineEnd;
        QByteArray text = ed->bytes(static_cast<int>(lineStart), static_cast<int>(lineEnd));
        // A trailing NUL left by bytes() would otherwise count as a character and stretch the last
        // block.
        if (text.endsWith('\0')) text.chop(1);
        state = wf::ColourLine(state, std::string_view(text.constData(), text.size()), syntax_,
                               braceStrings_, blocks);
        startStyling(static_cast<int>(lineStart));
        // Each block runs from its column to the next block's column or to the line's end: blocks
        // at 0 Normal, 3 Number and 4 Normal over "(x 1)" give runs of 3, 1 and 1.
        for (std::size_t b = 0; b < blocks.size(); ++b) {
            const std::size_t to = b + 1 < blocks.size() ? blocks[b + 1].column : text.size();
            setStyling(static_cast<int>(to - blocks[b].column), static_cast<int>(blocks[b].colour));
        }
        // The line ending is styled Normal (0), so no byte of the range is left unstyled.
        if (next > lineEnd) setStyling(static_cast<int>(next - lineEnd), 0);
        // Fold levels: brackets outside strings and comments.
        const int levelHere = depth;
        // Only Normal blocks are scanned, so brackets inside strings or comments leave the depth
        // alone. With brace strings on, a brace opens a string and is not counted. Depth never
        // drops below 0.
        for (std::size_t b = 0; b < blocks.size(); ++b) {
            if (blocks[b].colour != SourceColour::Normal) continue;
            const std::size_t to = b + 1 < blocks.size() ? blocks[b + 1].column : text.size();
            for (std::size_t i = blocks[b].column; i < to; ++i) {
                if (text[i] == '(' || (text[i] == '{' && !braceStrings_)) ++depth;
                if ((text[i] == ')' || (text[i] == '}' && !braceStrings_)) && depth > 0) --depth;
            }
        }
        // The level is the depth at the line's start, flagged as a fold header when the line ends
        // deeper: "(define (f x)" starts at 0 and ends at 1.
        int level = QsciScintilla::SC_FOLDLEVELBASE + levelHere;
        if (depth > levelHere) level |= QsciScintilla::SC_FOLDLEVELHEADERFLAG;
        ed->SendScintilla(QsciScintilla::SCI_SETFOLDLEVEL, line, level);
        // Stored for the line below, which reads it back when styling starts there.
        ed->SendScintilla(QsciScintilla::SCI_SETLINESTATE, line, state | (depth << 8));
    }
}

}  // namespace wf::app
