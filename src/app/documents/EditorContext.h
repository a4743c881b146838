#pragma once
// EditorContext: what an editor window is made with. The open game's map, the prompter for
// warnings and questions, and the main window's status line for short notes.

#include <QString>
#include <functional>

namespace wf {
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

    void Status(const QString& text) const {
        if (showStatus) showStatus(text);
    }
};

}  // namespace wf::app
