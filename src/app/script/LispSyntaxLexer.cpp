/*
 * Colours Lisp-syntax script text for a QScintilla editor. Classify walks the bytes once and gives
 * each one a style: comments, double-quoted strings, single-quoted said strings, brackets, numbers
 * and form keywords, with everything else left Default. styleText restyles from the document start
 * to the end asked for, then hands each run of equal styles to setStyling. The Style numbers index
 * description, defaultColor and defaultFont.
 */
#include "app/script/LispSyntaxLexer.h"

#include <Qsci/qsciscintilla.h>

#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QSet>

namespace wf::app {
namespace {

// Words that open the forms of the syntax.
const QSet<QByteArray>& Keywords() {
    // These words count only right after an opening parenthesis; "of" is the exception and is a
    // keyword anywhere.
    static const QSet<QByteArray> words = {
        "script",    "instance", "class",  "of",    "properties", "method", "methods",
        "procedure", "local",    "string", "said",  "synonym",    "define", "include",
        "use",       "public",   "if",     "else",  "while",      "for",    "return",
        "switch",    "cond",     "send",   "super", "self",       "break",  "repeat",
        "do",        "and",      "or",     "not",   "rest",       "asm",
    };
    return words;
}

// Words may contain operator characters such as '-', '?', '<', '=' and '$', so "x<=y" is a single
// word.
bool IsWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '?' || c == '!' || c == '&' || c == '+' || c == '*' || c == '<' ||
           c == '>' || c == '=' || c == '.' || c == '@' || c == '$';
}

bool IsHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

}  // namespace

LispSyntaxLexer::LispSyntaxLexer(QObject* parent) : QsciLexerCustom(parent) {}

QString LispSyntaxLexer::description(int style) const {
    switch (style) {
        case Default:
            return "Default";
        case Comment:
            return "Comment";
        case String:
            return "String";
        case Said:
            return "Said string";
        case Number:
            return "Number";
        case Keyword:
            return "Keyword";
        case Bracket:
            return "Bracket";
        default:
            return QString();
    }
}

QColor LispSyntaxLexer::defaultColor(int style) const {
    switch (style) {
        case Comment:
            return QColor(0x00, 0x80, 0x00);
        case String:
            return QColor(0xA0, 0x20, 0x20);
        case Said:
            return QColor(0x80, 0x40, 0x00);
        case Number:
            return QColor(0x00, 0x60, 0xA0);
        case Keyword:
            return QColor(0x00, 0x00, 0xC0);
        case Bracket:
            return QColor(0x60, 0x60, 0x60);
        default:
            return QColor(Qt::black);
    }
}

QFont LispSyntaxLexer::defaultFont(int style) const {
    // Every style uses the system fixed-width font, and keywords are also bold.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (style == Keyword) font.setBold(true);
    return font;
}

QByteArray LispSyntaxLexer::Classify(const QByteArray& text) {
    // Each byte starts as Default and only recognised tokens overwrite it, so the result has the
    // same length as the text.
    QByteArray styles(text.size(), static_cast<char>(Default));
    const qsizetype n = text.size();
    auto fill = [&styles](qsizetype from, qsizetype to, Style s) {
        for (qsizetype i = from; i < to; ++i) styles[i] = static_cast<char>(s);
    };
    // This stays true while the last token was '(' with only whitespace since, so in "( if" the
    // word "if" is still a keyword.
    bool afterBracket = false;
    for (qsizetype i = 0; i < n;) {
        const char c = text[i];
        if (c == '/' && i + 1 < n && text[i + 1] == '/') {
            qsizetype j = i;
            while (j < n && text[j] != '\n') ++j;
            fill(i, j, Comment);
            i = j;
        } else if (c == '/' && i + 1 < n && text[i + 1] == '*') {
            // A block comment ends at the first '/' straight after a '*', or runs to the end.
            qsizetype j = i + 2;
            while (j < n && !(text[j] == '/' && text[j - 1] == '*')) ++j;
            j = std::min(n, j + 1);
            fill(i, j, Comment);
            i = j;
        } else if (c == '"' || c == '\'') {
            qsizetype j = i + 1;
            while (j < n && text[j] != c && text[j] != '\n') j += text[j] == '\\' ? 2 : 1;
            j = std::min(n, j + 1);
            fill(i, j, c == '"' ? String : Said);
            i = j;
            afterBracket = false;
        } else if (c == '(' || c == ')' || c == '{' || c == '}' || c == '[' || c == ']') {
            fill(i, i + 1, Bracket);
            // Only '(' opens a form; any other bracket ends the keyword position.
            afterBracket = c == '(';
            ++i;
        } else if (IsWordChar(c)) {
            qsizetype j = i;
            while (j < n && IsWordChar(text[j])) ++j;
            const QByteArray word = text.mid(i, j - i);
            bool number = true;
            // A leading '$' means hex: "$1F" is a Number, but "$" alone or "$G1" is not. Without
            // '$' only all-digit words such as "42" count, so "-5" stays Default.
            const qsizetype first = word.startsWith('$') ? 1 : 0;
            if (word.size() == first) number = false;
            for (qsizetype k = first; k < word.size() && number; ++k) {
                number = first ? IsHex(word[k]) : (word[k] >= '0' && word[k] <= '9');
            }
            if (number) {
                fill(i, j, Number);
            } else if (afterBracket && Keywords().contains(word)) {
                fill(i, j, Keyword);
            } else if (word == "of") {
                fill(i, j, Keyword);
            }
            afterBracket = false;
            i = j;
        } else {
            // Whitespace keeps the keyword position; any other byte, such as a comma, ends it.
            if (c != ' ' && c != '\t' && c != '\r' && c != '\n') afterBracket = false;
            ++i;
        }
    }
    return styles;
}

void LispSyntaxLexer::styleText(int start, int end) {
    QsciScintilla* ed = editor();
    if (!ed || start >= end) return;
    // Restyle from the start of the text: a block comment may open many lines above, and a
    // token is then never seen from its middle.
    start = 0;
    const QByteArray text = ed->bytes(start, end);
    // bytes() ends with a terminating NUL.
    const QByteArray body = text.endsWith('\0') ? text.left(text.size() - 1) : text;
    const QByteArray styles = Classify(body);
    startStyling(start);
    qsizetype i = 0;
    // Consecutive bytes of one style go out in a single setStyling call; "(if" becomes a Bracket
    // run of 1 and then a Keyword run of 2.
    while (i < styles.size()) {
        qsizetype j = i;
        while (j < styles.size() && styles[j] == styles[i]) ++j;
        setStyling(static_cast<int>(j - i), styles[i]);
        i = j;
    }
}

}  // namespace wf::app
