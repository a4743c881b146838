#pragma once
// LispSyntaxLexer: colours text written in the Lisp-like script syntax (and the whole-script
// disassembly, which is laid out like it): comments, strings, said strings, numbers, form
// keywords and brackets. The read-only script windows use it now; the script editor reuses it.

#include <Qsci/qscilexercustom.h>

#include <QString>

namespace wf::app {

/// Colouring for the Lisp-like script syntax.
class LispSyntaxLexer : public QsciLexerCustom {
    Q_OBJECT
  public:
    /// The styles, in style-number order.
    enum Style { Default = 0, Comment, String, Said, Number, Keyword, Bracket, StyleCount };

    explicit LispSyntaxLexer(QObject* parent = nullptr);

    const char* language() const override { return "Lisp syntax"; }
    QString description(int style) const override;
    QColor defaultColor(int style) const override;
    QFont defaultFont(int style) const override;
    void styleText(int start, int end) override;

    /// The style of every byte of a text, as styleText applies it (for tests and reuse).
    static QByteArray Classify(const QByteArray& text);
};

}  // namespace wf::app
