#pragma once
// OutputPane: the "Output" pane of the main window, the one place where the system tells the
// user what happened: what was opened, saved or rebuilt, what failed and why, and what the
// compiler and the searches found. Any window reports through Append(); the lines stay until
// Clear() (a new compile or search starts afresh).

#include <QListWidget>
#include <QStringList>

namespace wf::app {

/// The Output pane: a list of lines for the user.
class OutputPane : public QListWidget {
    Q_OBJECT
  public:
    explicit OutputPane(QWidget* parent = nullptr);

    /// Adds a line at the end and scrolls to it.
    void Append(const QString& line);
    /// Removes every line.
    void Clear();
    /// The lines, oldest first.
    QStringList Lines() const;
    /// Puts every line on the clipboard, each ended by a carriage return and line feed.
    void CopyAll() const;

  signals:
    /// A line was added.
    void appended(const QString& line);
};

}  // namespace wf::app
