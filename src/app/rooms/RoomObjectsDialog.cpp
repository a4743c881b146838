/*
 * Builds the room-objects dialog. The constructor reads the script's view objects and their
 * values, drops any whose view does not load, lists the rest in a tree with a cel icon, and
 * renders the room's picture into a RoomPreview that draws the objects on it. Select keeps the
 * tree, the preview and the property table on one index. The table's editors and the preview's
 * drag, arrow-key and priority-menu signals all end in SetValue, which parses the text, stores the
 * value and calls Changed to re-read the object and refresh its tree item, its table and the
 * preview. A timer drives Tick while the Animate and Move buttons call for it.
 */
#include "app/rooms/RoomObjectsDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/base/Pictures.h"
#include "app/base/Prompter.h"
#include "app/rooms/RoomPreview.h"
#include "core/browse/BrowseSnapshot.h"
#include "core/pic/PicDrawing.h"
#include "core/pic/PicResource.h"
#include "core/resources/ResourceMap.h"

namespace wf::app {

namespace {

// Takes the view's length explicitly, so the text needs no terminating zero.
QString Text(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}

// The cel an object shows, drawn into a 16 x 16 icon with its transparent colour left clear.
QIcon CelIcon(const wf::RoomObject& object) {
    // The icon starts fully transparent, so an object with no shown cel gets a blank icon.
    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    if (const wf::Cel* cel = wf::ShownCel(object)) {
        // Built on the first call and shared by every later icon.
        static const QList<QRgb> colours = ColourTable(wf::EgaPalette);
        QImage image(cel->width, cel->height, QImage::Format_ARGB32);
        for (int y = 0; y < cel->height; ++y) {
            for (int x = 0; x < cel->width; ++x) {
                const std::uint8_t c = cel->At(x, y);
                // The colour index is masked to 0..15, so any byte picks one of 16 palette
                // entries; for example 0x1A gives colours[10]. The cel's transparent colour
                // becomes alpha 0 instead.
                image.setPixel(x, y, c == cel->transparent ? qRgba(0, 0, 0, 0) : colours[c & 15]);
            }
        }
        QPainter painter(&icon);
        // The 16 x 16 icon is drawn with FastTransformation, so pixels are picked, not blended.
        painter.drawImage(QRect(0, 0, 16, 16),
                          image.scaled(16, 16, Qt::KeepAspectRatio, Qt::FastTransformation));
    }
    return QIcon(QPixmap::fromImage(icon));
}

// The background of every editor PropertyEditors creates.
const QColor kEditorBackground(255, 255, 192);

// The property table's editors, by the kind each row names.
class PropertyEditors : public QStyledItemDelegate {
  public:
    // Parented to the dialog, so it is deleted with it; the reference is used to reach Choices and
    // SetValue.
    explicit PropertyEditors(RoomObjectsDialog& dialog)
        : QStyledItemDelegate(&dialog), dialog_(dialog) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        // The value cell carries its property name under Qt::UserRole, set in ShowProperties. A
        // name with no row gets no editor, so that cell cannot be edited.
        const QString property = index.data(Qt::UserRole).toString();
        const wf::RoomPropertyRow* row = wf::FindRoomPropertyRow(property.toStdString());
        if (!row) return nullptr;
        QPalette yellow;
        yellow.setColor(QPalette::Base, kEditorBackground);
        switch (row->editor) {
            case wf::RoomEditor::DropDown:
            case wf::RoomEditor::EditableDropDown: {
                auto* box = new QComboBox(parent);
                // The list is asked of the dialog each time an editor opens.
                box->addItems(dialog_.Choices(property));
                if (row->editor == wf::RoomEditor::EditableDropDown) {
                    box->setEditable(true);
                    box->lineEdit()->setPalette(yellow);
                }
                return box;
            }
            case wf::RoomEditor::Spin: {
                auto* spin = new QSpinBox(parent);
                spin->setRange(0, 0x7FFF);  // a step never goes below 0
                spin->setPalette(yellow);
                // Each step takes effect at once.
                connect(spin, &QSpinBox::valueChanged, this,
                        [this, spin] { const_cast<PropertyEditors*>(this)->commitData(spin); });
                return spin;
            }
            case wf::RoomEditor::Text:
                break;
        }
        // The Text kind falls through to here and gets a plain line edit.
        auto* edit = new QLineEdit(parent);
        edit->setPalette(yellow);
        return edit;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        const QString text = index.data(Qt::DisplayRole).toString();
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            box->setCurrentText(text);
        } else if (auto* spin = qobject_cast<QSpinBox*>(editor)) {
            // Signals are blocked so that loading the cell's value does not trigger the per-step
            // commit and write the same value back. Text that is not a number loads as 0.
            QSignalBlocker quiet(spin);
            spin->setValue(text.toInt());
        } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
            edit->setText(text);
        }
    }

    // The model is not written; the text goes to the dialog, which refills the table itself.
    void setModelData(QWidget* editor, QAbstractItemModel*,
                      const QModelIndex& index) const override {
        QString text;
        if (auto* box = qobject_cast<QComboBox*>(editor))
            text = box->currentText();
        else if (auto* spin = qobject_cast<QSpinBox*>(editor))
            text = QString::number(spin->value());
        else if (auto* edit = qobject_cast<QLineEdit*>(editor))
            text = edit->text();
        const QString property = index.data(Qt::UserRole).toString();
        // Qt::UserRole + 1 holds the object's index in objects_.
        const int object = index.data(Qt::UserRole + 1).toInt();
        // The table is filled again after the change; not while its editor is committing.
        QTimer::singleShot(0, &dialog_, [dialog = &dialog_, object, property, text] {
            dialog->SetValue(object, property, text);
        });
    }

  private:
    RoomObjectsDialog& dialog_;
};

}  // namespace

RoomObjectsDialog::RoomObjectsDialog(Prompter& prompter,
                                     std::shared_ptr<const wf::BrowseSnapshot> browse,
                                     std::shared_ptr<const wf::Script> script, wf::ResourceMap* map,
                                     const QString& title, QWidget* parent)
    : QDialog(parent),
      prompter_(prompter),
      browse_(std::move(browse)),
      script_(std::move(script)),
      map_(map) {
    setWindowTitle(title);

    // A single tab, "Initial values".
    auto* tabs = new QTabBar(this);
    tabs->addTab("Initial values");
    preview_ = new RoomPreview(this);
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(preview_);
    scroll->setPalette(QPalette(QColor(0, 0, 128)));
    scroll->setBackgroundRole(QPalette::Window);
    // The scroll area is made a few pixels larger than the preview's fixed size so the whole
    // picture fits.
    scroll->setMinimumSize(preview_->sizeHint() + QSize(4, 4));

    tree_ = new QTreeWidget(this);
    tree_->setHeaderHidden(true);
    objectLabel_ = new QLabel(this);
    QFont bold("Arial");
    bold.setPixelSize(12);
    bold.setBold(true);
    objectLabel_->setFont(bold);
    // Two columns: the property name and its value; only the value column gets PropertyEditors.
    properties_ = new QTableWidget(0, 2, this);
    properties_->setHorizontalHeaderLabels({"Property", "Value"});
    properties_->setSelectionBehavior(QAbstractItemView::SelectRows);
    properties_->setSelectionMode(QAbstractItemView::SingleSelection);
    properties_->setShowGrid(true);
    properties_->verticalHeader()->hide();
    properties_->horizontalHeader()->setStretchLastSection(true);
    // A cell is edited by clicking it once it is selected, by double-clicking it, or with the edit
    // key.
    properties_->setEditTriggers(QAbstractItemView::SelectedClicked |
                                 QAbstractItemView::DoubleClicked |
                                 QAbstractItemView::EditKeyPressed);
    properties_->setItemDelegateForColumn(1, new PropertyEditors(*this));
    help_ = new QLabel(this);
    help_->setWordWrap(true);
    animate_ = new QPushButton("Animate", this);
    animate_->setCheckable(true);
    move_ = new QPushButton("Move", this);
    move_->setCheckable(true);
    // The timer only runs while Animate is checked (see SetAnimating).
    timer_ = new QTimer(this);
    timer_->setInterval(wf::kRoomAnimationTickMs);
    connect(timer_, &QTimer::timeout, this, &RoomObjectsDialog::Tick);
    connect(animate_, &QPushButton::toggled, this, &RoomObjectsDialog::SetAnimating);
    connect(move_, &QPushButton::toggled, this, &RoomObjectsDialog::SetMoving);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* side = new QVBoxLayout;
    side->addWidget(tree_, 1);
    side->addWidget(objectLabel_);
    side->addWidget(properties_, 2);
    side->addWidget(help_);
    auto* motion = new QHBoxLayout;
    motion->addWidget(animate_);
    motion->addWidget(move_);
    motion->addStretch();
    auto* left = new QVBoxLayout;
    left->addWidget(tabs);
    left->addWidget(scroll, 1);
    left->addLayout(motion);
    auto* body = new QHBoxLayout;
    // The picture side takes 3 parts of the width, and the tree and table side takes 2.
    body->addLayout(left, 3);
    body->addLayout(side, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addWidget(buttons);

    // The objects and the picture.
    auto* root = new QTreeWidgetItem(tree_, {"Room objects"});
    // Without a script or a snapshot the tree holds only its two headings and the preview stays
    // empty.
    if (script_ && browse_) {
        objects_ = wf::MakeRoomObjects(*script_, *browse_);
        // Reads each object's values from the snapshot and the map (which may be null).
        for (auto& object : objects_) wf::ReadValues(object, *browse_, map_);
        // An object whose view does not load is neither listed nor drawn.
        std::erase_if(objects_, [](const wf::RoomObject& o) { return !o.viewResource; });
        for (const auto& object : objects_) {
            auto* item = new QTreeWidgetItem(root, {QString::fromStdString(object.name)});
            item->setIcon(0, CelIcon(object));
            items_.push_back(item);
        }
        if (auto picture = wf::RoomPictureNumber(*script_, *browse_); picture && map_) {
            if (auto blob = map_->Load(wf::ResourceType::Pic, *picture)) {
                wf::PicResource pic;
                // A picture is drawn when it loads, or when it fails but some commands were read;
                // all read commands are rendered.
                if (pic.Load(*blob).ok() || !pic.commands.empty()) {
                    wf::PicScreens screens;
                    wf::RenderPic(pic.commands, pic.commands.size(), screens);
                    preview_->SetPicture(std::move(screens));
                }
            }
        }
    }
    root->setExpanded(true);
    // A heading with no children; it is not in items_, so choosing it changes no selection.
    new QTreeWidgetItem(tree_, {"Static views"});
    // The preview keeps this pointer. objects_ is not resized after this point in this file, so
    // the pointer stays valid.
    preview_->SetObjects(&objects_);

    // The object index is found by position in items_; the two headings are not found and are
    // ignored.
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        const auto at = std::find(items_.begin(), items_.end(), item);
        if (at != items_.end()) Select(static_cast<int>(at - items_.begin()));
    });
    // Select calls the preview's Select, which emits this signal back. The early return in Select
    // ends that loop, and the same return ends the loop through the tree's currentItemChanged.
    connect(preview_, &RoomPreview::selectionChanged, this, &RoomObjectsDialog::Select);
    connect(preview_, &RoomPreview::moveRequested, this, [this](int index, int x, int y) {
        // x and y are set by two separate calls, so each coordinate can cause its own Changed.
        SetValue(index, "x", QString::number(x));
        SetValue(index, "y", QString::number(y));
    });
    connect(preview_, &RoomPreview::priorityChosen, this, [this](int index, int priority) {
        // The menu's -1 stands for the default priority and is written as "default".
        SetValue(index, "Priority", priority < 0 ? "default" : QString::number(priority));
    });
    connect(properties_, &QTableWidget::currentCellChanged, this, [this](int row) {
        const QTableWidgetItem* item = row >= 0 ? properties_->item(row, 1) : nullptr;
        const wf::RoomPropertyRow* info =
            item ? wf::FindRoomPropertyRow(item->data(Qt::UserRole).toString().toStdString())
                 : nullptr;
        // Shows the help of the current row's property; with no row, or a name with no row entry,
        // the label is cleared.
        help_->setText(info ? Text(info->help) : QString());
    });

    // The first selection comes from WrapSelection stepping forward from none.
    Select(wf::WrapSelection(-1, 1, static_cast<int>(objects_.size())));
}

RoomObjectsDialog::~RoomObjectsDialog() {
    timer_->stop();
}

void RoomObjectsDialog::Select(int index) {
    // An out-of-range index becomes -1; for example, Select(7) with 5 objects clears the
    // selection.
    if (index < -1 || index >= static_cast<int>(objects_.size())) index = -1;
    // Returns only when both the dialog and the preview already agree, so a preview that drifted
    // from selected_ is still brought back in line.
    if (index == selected_ && preview_->Selected() == index) return;
    selected_ = index;
    preview_->Select(index);
    // With -1 the tree's current item is left as it was.
    if (index >= 0) tree_->setCurrentItem(items_[static_cast<std::size_t>(index)]);
    ShowProperties();
}

void RoomObjectsDialog::ShowProperties() {
    objectLabel_->clear();
    // With no selection or no snapshot the table is emptied; the label was cleared just above.
    if (selected_ < 0 || !browse_) {
        properties_->setRowCount(0);
        return;
    }
    const wf::RoomObject& object = objects_[static_cast<std::size_t>(selected_)];
    objectLabel_->setText(
        QString("%1 of %2")
            .arg(QString::fromStdString(object.name), QString::fromStdString(object.species)));
    // Name and Species come first, then the rows this object has. A row is shown only when the
    // object has a value for it.
    std::vector<std::string_view> rows{"Name", "Species"};
    for (std::string_view row : wf::RoomRowsFor(object, *browse_)) rows.push_back(row);
    std::vector<std::pair<QString, QString>> shown;
    for (std::string_view row : rows) {
        if (auto value = wf::RoomValue(object, row, *browse_)) {
            shown.emplace_back(Text(row), QString::fromStdString(wf::RoomValueText(row, *value)));
        }
    }
    // The same rows of the same object only change their values, so that an open editor (a
    // spin box stepping) stays open.
    bool same = properties_->rowCount() == static_cast<int>(shown.size());
    // The rows match when each value cell names the same property, in the same order, and the same
    // object.
    for (int at = 0; same && at < properties_->rowCount(); ++at) {
        const QTableWidgetItem* value = properties_->item(at, 1);
        same = value &&
               value->data(Qt::UserRole).toString() == shown[static_cast<std::size_t>(at)].first &&
               value->data(Qt::UserRole + 1).toInt() == selected_;
    }
    if (same) {
        for (int at = 0; at < properties_->rowCount(); ++at) {
            properties_->item(at, 1)->setText(shown[static_cast<std::size_t>(at)].second);
        }
        return;
    }
    // Otherwise the rows are rebuilt. The name column lacks ItemIsEditable, so it cannot be
    // edited. The value cell carries the property and the object for the delegate and the help
    // label.
    properties_->setRowCount(0);
    for (const auto& [row, text] : shown) {
        const int at = properties_->rowCount();
        properties_->insertRow(at);
        auto* name = new QTableWidgetItem(row);
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        auto* value = new QTableWidgetItem(text);
        value->setData(Qt::UserRole, row);
        value->setData(Qt::UserRole + 1, selected_);
        properties_->setItem(at, 0, name);
        properties_->setItem(at, 1, value);
    }
}

QStringList RoomObjectsDialog::Choices(const QString& property) const {
    const wf::RoomPropertyRow* row = wf::FindRoomPropertyRow(property.toStdString());
    QStringList choices;
    if (!row) return choices;
    switch (row->choices) {
        case wf::RoomChoices::Species:
            if (browse_) {
                // View and its subclasses from the snapshot; with no snapshot there are no
                // choices.
                for (const auto& name : browse_->ClassAndSubclasses("View")) {
                    choices << QString::fromStdString(name);
                }
            }
            break;
        case wf::RoomChoices::Views:
            if (map_) {
                std::vector<wf::ResourceBlob> views;
                // Lists every view number in the map; a failed listing gives no choices.
                if (map_->List(wf::TypeMaskBit(wf::ResourceType::View), views).ok()) {
                    for (const auto& view : views) choices << QString::number(view.number);
                }
            }
            break;
        case wf::RoomChoices::Priority:
            choices << "default";
            // "default" plus 0..15, the same priorities the preview's right-click menu offers.
            for (int p = 0; p < 16; ++p) choices << QString::number(p);
            break;
        case wf::RoomChoices::Boolean:
            choices << "true"
                    << "false";
            break;
        case wf::RoomChoices::ControlColours:
            for (std::string_view name : wf::kControlColourNames) choices << Text(name);
            break;
        case wf::RoomChoices::None:
            break;
    }
    return choices;
}

bool RoomObjectsDialog::SetValue(int index, const QString& property, const QString& text) {
    if (index < 0 || index >= static_cast<int>(objects_.size()) || !browse_) return false;
    const std::string name = property.toStdString();
    // The text is trimmed before parsing, so surrounding spaces are never refused.
    auto value = wf::ParseRoomValue(name, text.trimmed().toStdString());
    if (!value) {
        prompter_.Warning(value.result.Text());
        // Refilling the table puts the refused cell back to the object's stored value.
        ShowProperties();
        return false;
    }
    wf::RoomObject& object = objects_[static_cast<std::size_t>(index)];
    // Changed runs only when SetRoomValue reports a change, but an unchanged, valid value still
    // returns true.
    if (wf::SetRoomValue(object, name, *value)) Changed(index);
    return true;
}

void RoomObjectsDialog::Changed(int index) {
    wf::RoomObject& object = objects_[static_cast<std::size_t>(index)];
    // The object's values are read again, so its icon and drawing follow the new property.
    wf::ReadValues(object, *browse_, map_);
    QTreeWidgetItem* item = items_[static_cast<std::size_t>(index)];
    item->setText(0, QString::fromStdString(object.name));
    item->setIcon(0, CelIcon(object));
    // Only the selected object's table is refreshed. ShowProperties keeps an open editor when the
    // rows stay the same.
    if (index == selected_) ShowProperties();
    preview_->update();
}

void RoomObjectsDialog::SetAnimating(bool on) {
    if (on) {
        timer_->start();
        return;
    }
    timer_->stop();
    // Unchecking Move runs SetMoving(false). That sets Animate to unchecked, which is already so
    // and emits nothing, so the calls do not loop.
    move_->setChecked(false);
    for (auto& object : objects_) wf::StopAnimating(object);
    preview_->update();
}

void RoomObjectsDialog::SetMoving(bool on) {
    if (on) {
        for (auto& object : objects_) wf::StartMoving(object);
        // Movement needs the timer, so Animate is checked, which starts it through SetAnimating.
        animate_->setChecked(true);
    } else {
        for (auto& object : objects_) object.moving = false;
        // Turning Move off also turns Animate off, which stops every object's animation in
        // SetAnimating.
        animate_->setChecked(false);
    }
    preview_->update();
}

void RoomObjectsDialog::Tick() {
    const bool moving = move_->isChecked();
    for (auto& object : objects_) {
        // Every object animates on each tick and moves only while Move is checked.
        wf::AnimateTick(object);
        if (moving) wf::MoveTick(object);
    }
    preview_->update();
}

}  // namespace wf::app
