#pragma once
// EditorContext: what an editor window is made with. The open game's map, the prompter for
// warnings and questions, the main window's status line for short notes, and the Output pane
// for lines the user should be able to read back (saved, compiled, failed and why).

#include <QString>
#include <functional>

namespace wf {
class ClassBrowser;
class ResourceMap;
struct AppSettings;
}  // namespace wf

namespace wf::app {

class Prompter;

/// The services an editor window is made with.
struct EditorContext {
    wf::ResourceMap& map;
    Prompter& prompter;
    /// Shows a short note in the status line (does nothing when not set).
    std::function<void(const QString&)> showStatus;
    /// The user's options (null: editors use the defaults).
    wf::AppSettings* settings = nullptr;
    /// Appends a line to the Output pane (does nothing when not set).
    std::function<void(const QString&)> report;
    /// The class browser (null: no browse info). Script editors take its Current() snapshot
    /// for hover tips, definitions and completion, and call ScriptSaved() after writing a
    /// source or header; neither waits for a build.
    wf::ClassBrowser* browser = nullptr;

    void Status(const QString& text) const {
        if (showStatus) showStatus(text);
    }
    void Report(const QString& line) const {
        if (report) report(line);
    }
};

}  // namespace wf::app
