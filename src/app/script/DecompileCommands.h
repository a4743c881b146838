#pragma once
// DecompileCommands: the window's way back from compiled scripts to sources. "Decompile" writes
// the source of one script resource into the game's src folder, in the game's syntax, and opens
// it; an existing source is replaced only when the user says so. "Decompile game" writes the
// source of every script that has none, on a worker thread behind a progress dialog with
// Cancel; it never writes over a source. Both also write the object files and game.ini
// entries the compiler needs to compile the sources back into the same scripts.

#include <QObject>
#include <functional>

#include "app/script/ScriptCommands.h"

class QDialog;

namespace wf::app {

/// The decompile commands of the main window.
class DecompileCommands : public QObject {
    Q_OBJECT
  public:
    DecompileCommands(ScriptCommandContext context, ScriptCommands& scripts,
                      QObject* parent = nullptr);

    /// Replaces how dialogs are run (tests drive the progress dialog).
    void SetDialogRunner(std::function<int(QDialog&)> exec) { context_.exec = std::move(exec); }

    /// "Decompile" on script resource `number`; true when its source was written and opened.
    bool DecompileScript(int number);
    /// "Decompile game": every script without a source, behind the progress dialog.
    void OnDecompileGame();

  private:
    void Report(const QString& line);

    ScriptCommandContext context_;
    ScriptCommands& scripts_;
};

}  // namespace wf::app
