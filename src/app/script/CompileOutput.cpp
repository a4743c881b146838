/*
 * Turns one script's compile results into Output pane lines, and reads a diagnostic line back into
 * the file name and line number it names.
 */
#include "app/script/CompileOutput.h"

#include <QRegularExpression>

namespace wf::app {

QStringList CompileOutputLines(const std::vector<wf::CompileResult>& results) {
    QStringList outcome, rest;
    for (const wf::CompileResult& result : results) {
        const QString line = QString::fromStdString(wf::FormatCompileResult(result));
        const bool isOutcome =
            result.kind == wf::CompileResultKind::Information && line.startsWith("Compiling ");
        (isOutcome ? outcome : rest) << line;
    }
    // Outcome lines come first, and each group keeps its own order: the results [warning,
    // "Compiling rm002 failed."] give the Compiling line, then the warning.
    return outcome + rest;
}

std::optional<OutputLineTarget> OutputLineTargetOf(const QString& line) {
    // Two leading spaces, a file name with no colon or slash ending in .sc, .scp or .sh, then the
    // line number; the column must be present but is dropped, and case is ignored.
    static const QRegularExpression pattern(
        R"(^  \[(?:Error|Warning)\]: ([^:/\\]+\.(?:sc|scp|sh)): .*  Line: (\d+), col: \d+$)",
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(line);
    if (!match.hasMatch()) return std::nullopt;
    return OutputLineTarget{match.captured(1), match.captured(2).toInt()};
}

}  // namespace wf::app
