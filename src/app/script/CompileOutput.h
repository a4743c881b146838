#pragma once
// The Output pane's lines of a compilation, and the way back from an error line to the script
// line it names. A script's lines start with its outcome ("Compiling rm002 failed."), then
// come its diagnostics, each naming its file: "  [Error]: rm002.sc: MESSAGE  Line: L, col: C".

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/script/compile/CompileResult.h"

namespace wf::app {

/// The Output pane's lines of one script's results: its "Compiling ..." line first, then the
/// diagnostics and any other lines in the order they came.
QStringList CompileOutputLines(const std::vector<wf::CompileResult>& results);

/// What an error or warning line of the Output pane points at.
struct OutputLineTarget {
    QString fileName;  ///< the file's name as the line gives it ("rm002.sc")
    int line = 0;      ///< 1-based
};

/// The file and line of a diagnostic line; nothing for any other line (or one with no file).
std::optional<OutputLineTarget> OutputLineTargetOf(const QString& line);

}  // namespace wf::app
