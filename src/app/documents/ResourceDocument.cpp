/*
 * Implements the shared document: the constructor installs Qt dialogs as the default target
 * chooser, file picker and save-changes question, and Save drives serialising, the size check and
 * placement through the resource map or a resource file. Subclasses supply Serialize and OnPlaced;
 * after a successful save the checksum, number and package change together and the modified mark
 * is cleared.
 */
#include "app/documents/ResourceDocument.h"

#include <QFileDialog>
#include <QMessageBox>

#include "app/base/Prompter.h"
#include "app/base/Text.h"
#include "app/documents/SaveDialog.h"
#include "core/resources/ResourceFile.h"
#include "core/resources/ResourceMap.h"
#include "core/resources/ResourceSizeCheck.h"
#include "core/resources/ResourceType.h"

namespace wf::app {

ResourceDocument::ResourceDocument(wf::ResourceMap& map, Prompter& prompter, wf::ResourceType type,
                                   int number, int package, std::uint32_t checksum, QObject* parent)
    : QObject(parent),
      map_(map),
      prompter_(prompter),
      type_(type),
      number_(number),
      package_(package),
      checksum_(checksum) {
    chooseTarget_ = [this](int proposedNumber, int proposedPackage) -> std::optional<SaveTarget> {
        SaveDialog dialog(prompter_, proposedNumber, proposedPackage);
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return SaveTarget{dialog.Number(), dialog.Package()};
    };
    chooseFile_ = [](const QString& proposedName) {
        return QFileDialog::getSaveFileName(nullptr, "Save as resource file", proposedName);
    };
    askChanges_ = [](const QString& title) {
        auto answer =
            QMessageBox::question(nullptr, "Wrenfield", QString("Save changes to %1?").arg(title),
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (answer == QMessageBox::Yes) return SaveChangesAnswer::Yes;
        if (answer == QMessageBox::No) return SaveChangesAnswer::No;
        return SaveChangesAnswer::Cancel;
    };
}

void ResourceDocument::SetModified(bool modified) {
    // contentsChanged fires on every call that marks a change, even when already modified, so
    // views redraw after each edit; modifiedChanged fires only when the state flips.
    if (modified) emit contentsChanged();
    if (modified_ == modified) return;
    modified_ = modified;
    emit modifiedChanged(modified);
}

QString ResourceDocument::Title() const {
    const char* name = wf::TypeName(type_);
    // A negative number means a new resource; otherwise %03d pads, so number 5 shows as ".005".
    if (number_ < 0) return QString::fromStdString(Format("%s - new", name));
    return QString::fromStdString(Format("%s.%03d", name, number_));
}

std::size_t ResourceDocument::SerializedSize() const {
    const wf::Valued<std::vector<std::uint8_t>> bytes = Serialize();
    // A resource that cannot serialise counts as 0 bytes in the status line.
    return bytes ? bytes->size() : 0;
}

QString ResourceDocument::StatusText() const {
    return QString::fromStdString(
        Format("%s: %d bytes", Title().toStdString().c_str(), static_cast<int>(SerializedSize())));
}

bool ResourceDocument::Save(bool saveAs) {
    // BeforeSave runs first, so its warnings appear even when serialising then fails.
    BeforeSave();
    wf::Valued<std::vector<std::uint8_t>> serialized = Serialize();
    if (!serialized) {
        prompter_.Warning(serialized.result.Text());
        return false;
    }
    std::vector<std::uint8_t>& bytes = *serialized;
    // Nothing is written for a resource the interpreter could not load.
    if (wf::Result size = wf::CheckResourceSize(bytes.size()); !size) {
        prompter_.Warning(size.Text());
        return false;
    }
    // Without an open game the bytes go to a resource file and no number or package is chosen.
    if (!map_.HasGame()) return SaveToFile(bytes);

    int number = number_;
    int package = package_;
    if (saveAs || number < 0 || package < 0) {
        // A new resource is offered the type's first unused number; a missing package of -1 is
        // passed on as it is, and the save dialog clamps it to at least 1.
        int proposed = number >= 0 ? number : map_.FirstUnusedNumber(type_);
        std::optional<SaveTarget> target = chooseTarget_(proposed, package);
        if (!target) return false;
        number = target->number;
        package = target->package;
    }
    wf::ResourceBlob blob = wf::ResourceBlob::FromBytes(type_, number, std::move(bytes), package);
    const wf::Result saved = map_.Save(blob);
    // The result's text is shown whenever it carries news, whether or not the save succeeded.
    if (saved.HasNews()) prompter_.Warning(saved.Text());
    if (!saved) return false;
    checksum_ = blob.Checksum();
    // Only a change of number emits titleChanged; a new package alone leaves the title as it was.
    bool renamed = number != number_;
    number_ = number;
    package_ = package;
    OnPlaced(number, package);
    SetModified(false);
    if (renamed) emit titleChanged(Title());
    return true;
}

bool ResourceDocument::SaveToFile(const std::vector<std::uint8_t>& bytes) {
    // A new resource proposes the file name of number 0.
    QString proposed =
        QString::fromStdString(wf::ResourceFileName(type_, number_ >= 0 ? number_ : 0));
    QString path = chooseFile_(proposed);
    if (path.isEmpty()) return false;
    wf::ResourceBlob blob = wf::ResourceBlob::FromBytes(type_, number_, bytes, package_);
    if (wf::Result r = wf::WriteResourceFile(blob, path.toStdString()); !r) {
        prompter_.Warning(Format("%s: There was an error %s this file: %x\n%s",
                                 path.toStdString().c_str(), "saving",
                                 static_cast<unsigned>(r.code), r.Text().c_str()));
        return false;
    }
    // Saving to a file clears the modified mark but keeps the number, package and checksum.
    SetModified(false);
    return true;
}

bool ResourceDocument::CanClose() {
    if (!modified_) return true;
    switch (askChanges_(Title())) {
        case SaveChangesAnswer::Yes:
            // Yes closes only when the save succeeds, so a cancelled target dialog or a failed
            // save keeps the document open.
            return Save();
        case SaveChangesAnswer::No:
            return true;
        case SaveChangesAnswer::Cancel:
            return false;
    }
    // Reached only for a value outside the three answers, and keeps the document open.
    return false;
}

}  // namespace wf::app
