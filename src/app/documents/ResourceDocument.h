#pragma once
// ResourceDocument: what every resource editor's document shares. It holds the resource's number,
// package and saved version, the modified state, the title ("View.005", "View - new"), and
// the save path: serialise, check the size limit, choose a package and number when needed,
// and save into the game through the resource map (or into a resource file with no game open).

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Result.h"
#include "core/resources/ResourceType.h"

namespace wf {
class ResourceMap;
}

namespace wf::app {

class Prompter;

/// Where a resource is saved: a package and a resource number.
struct SaveTarget {
    int number = 0;
    int package = 1;
};

/// The answer to the save-changes question.
enum class SaveChangesAnswer { Yes, No, Cancel };

/// The document of one resource editor.
class ResourceDocument : public QObject {
    Q_OBJECT
  public:
    /// Asks for a package and number, given the proposals; nothing when cancelled.
    using TargetChooser = std::function<std::optional<SaveTarget>(int number, int package)>;
    /// Asks for a file name to save into when no game is open; empty when cancelled.
    using FileChooser = std::function<QString(const QString& proposedName)>;
    /// Asks the save-changes question for a document title.
    using ChangesAsker = std::function<SaveChangesAnswer(const QString& title)>;

    /// A document of a resource of `type`; `number` kNoNumber for a new resource.
    ResourceDocument(wf::ResourceMap& map, Prompter& prompter, wf::ResourceType type, int number,
                     int package, std::uint32_t checksum, QObject* parent = nullptr);

    wf::ResourceType Type() const { return type_; }
    int Number() const { return number_; }
    int Package() const { return package_; }
    /// The checksum of the version last loaded or saved (0 for a new resource).
    std::uint32_t Checksum() const { return checksum_; }
    bool IsModified() const { return modified_; }
    /// Marks the document changed (or unchanged).
    void SetModified(bool modified = true);

    /// "%s.%03d" with the type's name and the number, or "%s - new" without a number.
    QString Title() const;
    /// "%s: %d bytes" with the title and the size the resource would save as.
    QString StatusText() const;

    /// Saves the resource; `saveAs` always asks for the package and number first. Failures are
    /// shown to the user; true only when the resource was written.
    bool Save(bool saveAs = false);
    /// Asks the save-changes question when modified; false when the document must stay open.
    bool CanClose();

    /// Replace the dialogs (tests answer them without showing windows).
    void SetTargetChooser(TargetChooser chooser) { chooseTarget_ = std::move(chooser); }
    void SetFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }
    void SetChangesAsker(ChangesAsker asker) { askChanges_ = std::move(asker); }

    wf::ResourceMap& Map() { return map_; }
    Prompter& Prompts() { return prompter_; }

  signals:
    void modifiedChanged(bool modified);
    void titleChanged(const QString& title);
    /// The resource's contents changed (views redraw).
    void contentsChanged();

  protected:
    /// The resource's bytes in its file format, or the reason, in words, why it cannot be stored.
    virtual wf::Valued<std::vector<std::uint8_t>> Serialize() const = 0;
    /// The resource now belongs to a number and package (after a save).
    virtual void OnPlaced(int number, int package) = 0;
    /// The size the resource would save as (by default: serialised and counted).
    virtual std::size_t SerializedSize() const;
    /// Called when a save begins, for warnings that do not stop it (by default nothing).
    virtual void BeforeSave() {}

  private:
    bool SaveToFile(const std::vector<std::uint8_t>& bytes);

    wf::ResourceMap& map_;
    Prompter& prompter_;
    wf::ResourceType type_;
    int number_;
    int package_;
    std::uint32_t checksum_;
    bool modified_ = false;
    TargetChooser chooseTarget_;
    FileChooser chooseFile_;
    ChangesAsker askChanges_;
};

}  // namespace wf::app
