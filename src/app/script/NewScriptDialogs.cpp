// The two new-script dialogs: "New room" and "New empty script".
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>
#include <optional>
#include <set>

#include "app/base/Prompter.h"
#include "app/script/NewRoomDialog.h"
#include "app/script/NewScriptDialog.h"
#include "core/resources/GameFolder.h"

namespace wf::app {
namespace {

// Digits in a script or picture number box.
constexpr int kNumberDigits = 3;

// Makes a number box showing `value`, at most kNumberDigits characters long and limited by a
// QIntValidator to 0..kMaxScriptNumber. The validator is a child of the box, so it goes away with
// it. The validator still lets an empty box through as intermediate input, so NumberIn has to cope
// with empty text.
QLineEdit* NumberBox(int value, QWidget* parent) {
    auto* box = new QLineEdit(QString::number(value), parent);
    box->setMaxLength(kNumberDigits);
    box->setValidator(new QIntValidator(0, wf::kMaxScriptNumber, box));
    return box;
}

// Reads the box's trimmed text as an int. Empty or non-numeric text gives nullopt rather than 0,
// so callers can tell "no number" from number 0; e.g. " 42 " gives 42 and "" gives nullopt.
std::optional<int> NumberIn(const QLineEdit* box) {
    bool ok = false;
    const int value = box->text().trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    return value;
}

// The buttons are children of the dialog. `accepted` reaches the dialog's virtual accept, so the
// overrides below check the input before anything closes.
QDialogButtonBox* OkCancel(QDialog* dialog) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

}  // namespace

// table_ is read once from the game here. It serves both for the suggested numbers and, on OK, for
// MakeNewRoom's checks.
NewRoomDialog::NewRoomDialog(Prompter& prompter, const wf::GameFolder& game, QWidget* parent)
    : QDialog(parent),
      prompter_(prompter),
      game_(game),
      table_(wf::ScriptNumberTable::FromGame(game)) {
    setWindowTitle("New Room Script");
    // The room box and the picture box both start at the lowest free number.
    room_ = NumberBox(table_.LowestFree(), this);

    uses_ = new QListWidget(this);
    uses_->setSelectionMode(QAbstractItemView::MultiSelection);
    // Sorting puts the rows in alphabetical order, and accept collects the selected uses in that
    // row order.
    uses_->setSortingEnabled(true);
    // `added` skips empty names and names already listed, so each use shows once; names for which
    // IsDefaultUse holds start selected.
    std::set<QString> added;
    for (const std::string& name : table_.names) {
        const QString text = QString::fromStdString(name);
        if (text.isEmpty() || !added.insert(text).second) continue;
        auto* item = new QListWidgetItem(text, uses_);
        item->setSelected(wf::IsDefaultUse(name));
    }

    auto* picGroup = new QGroupBox("Pic number", this);
    same_ = new QRadioButton("Same as room", picGroup);
    other_ = new QRadioButton("Other", picGroup);
    same_->setChecked(true);
    // The picture box stays disabled while "Same as room" is checked; toggling "Other" enables or
    // disables it.
    pic_ = NumberBox(table_.LowestFree(), picGroup);
    pic_->setEnabled(false);
    connect(other_, &QRadioButton::toggled, pic_, &QWidget::setEnabled);
    auto* otherRow = new QHBoxLayout;
    otherRow->addWidget(other_);
    otherRow->addWidget(pic_);
    auto* picLayout = new QVBoxLayout(picGroup);
    picLayout->addWidget(same_);
    picLayout->addLayout(otherRow);

    auto* form = new QFormLayout;
    form->addRow("Room number:", room_);
    form->addRow("Uses:", uses_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(picGroup);
    layout->addWidget(OkCancel(this));
}

// Each failed step warns and returns without QDialog::accept, so the dialog stays open with the
// user's input.
void NewRoomDialog::accept() {
    const std::optional<int> room = NumberIn(room_);
    if (!room) {
        prompter_.Warning("Please enter a room number.");
        return;
    }
    // With "Same as room" checked, the picture number is the room number and the picture box's
    // text is not read at all.
    const std::optional<int> pic = same_->isChecked() ? room : NumberIn(pic_);
    if (!pic) {
        prompter_.Warning("Please enter a picture number.");
        return;
    }
    // The selected scripts, in the list's order.
    std::vector<std::string> uses;
    for (int row = 0; row < uses_->count(); ++row) {
        if (uses_->item(row)->isSelected()) uses.push_back(uses_->item(row)->text().toStdString());
    }
    wf::Valued<wf::NewScript> made = wf::MakeNewRoom(game_, table_, *room, *pic, uses);
    if (!made) {
        prompter_.Warning(made.result.Text());
        return;
    }
    // script_ is set only on success and before the dialog closes, so Script() is the made script
    // whenever exec returns Accepted.
    script_ = std::move(made.value);
    QDialog::accept();
}

// Unlike the room dialog, this suggests the highest free number.
NewScriptDialog::NewScriptDialog(Prompter& prompter, const wf::GameFolder& game, QWidget* parent)
    : QDialog(parent),
      prompter_(prompter),
      game_(game),
      table_(wf::ScriptNumberTable::FromGame(game)) {
    setWindowTitle("New empty script");
    name_ = new QLineEdit(this);
    name_->setMaxLength(static_cast<int>(wf::kMaxNewScriptNameLength));
    number_ = NumberBox(table_.HighestFree(), this);
    auto* form = new QFormLayout;
    form->addRow("Script &name:", name_);
    form->addRow("Script num&ber:", number_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(OkCancel(this));
    // The number is already filled in, so typing starts in the name box.
    name_->setFocus();
}

// Only the number is checked here; the name goes to MakeEmptyScript as typed, and its failure text
// becomes the warning.
void NewScriptDialog::accept() {
    const std::optional<int> number = NumberIn(number_);
    if (!number) {
        prompter_.Warning("Please enter a script number.");
        return;
    }
    wf::Valued<wf::NewScript> made =
        wf::MakeEmptyScript(game_, table_, *number, name_->text().toStdString());
    if (!made) {
        prompter_.Warning(made.result.Text());
        return;
    }
    script_ = std::move(made.value);
    QDialog::accept();
}

}  // namespace wf::app
