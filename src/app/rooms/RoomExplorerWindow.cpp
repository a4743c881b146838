/*
 * Puts a toolbar over a RoomMapCanvas and fills the canvas through the context. Refresh shows a
 * message when browse info is off or the snapshot is missing or empty; otherwise it gathers the
 * rooms from the snapshot, loads their resources from the open game when there is one, and hands
 * them to the canvas. The switch and snapshot last shown are remembered so RefreshIfChanged can
 * skip repeated work; Find and the export act on what the canvas holds.
 */
#include "app/rooms/RoomExplorerWindow.h"

#include <QFileDialog>
#include <QImageWriter>
#include <QLineEdit>
#include <QMessageBox>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/rooms/RoomMapCanvas.h"
#include "core/browse/BrowseSnapshot.h"
#include "core/resources/ResourceMap.h"
#include "core/rooms/RoomMap.h"

namespace wf::app {

RoomExplorerWindow::RoomExplorerWindow(RoomExplorerContext context, QWidget* parent)
    : QWidget(parent), context_(std::move(context)), canvas_(new RoomMapCanvas(this)) {
    setWindowTitle("Room explorer");
    auto* tools = new QToolBar(this);
    tools->addAction("Refresh", this, &RoomExplorerWindow::Refresh);
    tools->addSeparator();
    // A larger canvas zoom value draws smaller rooms, so Zoom in lowers it by one and Zoom out
    // raises it; SetZoom clamps the value.
    tools->addAction("Zoom in", this, [this] { canvas_->SetZoom(canvas_->Zoom() - 1, {}); });
    tools->addAction("Zoom out", this, [this] { canvas_->SetZoom(canvas_->Zoom() + 1, {}); });
    tools->addAction("Zoom to fit", canvas_, &RoomMapCanvas::ZoomToFit);
    tools->addSeparator();
    find_ = new QLineEdit(this);
    find_->setObjectName("FindRoom");
    find_->setPlaceholderText("Find room (number or name)");
    find_->setMaximumWidth(220);
    tools->addWidget(find_);
    connect(find_, &QLineEdit::returnPressed, this, [this] { Find(find_->text()); });
    tools->addSeparator();
    tools->addAction("Export PNG...", this, &RoomExplorerWindow::OnExport);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tools);
    layout->addWidget(canvas_);
    setFocusProxy(canvas_);
    connect(canvas_, &RoomMapCanvas::roomActivated, this, [this](int room) {
        if (context_.openScript) context_.openScript(room);
    });
    Refresh();
}

void RoomExplorerWindow::RefreshIfChanged() {
    // A missing browseOn callback counts as on.
    const bool on = !context_.browseOn || context_.browseOn();
    const auto snapshot = context_.snapshot ? context_.snapshot() : nullptr;
    // A snapshot that is gone compares unequal, even if a new one took its address.
    if (on == shownOn_ && snapshot == shownSnapshot_.lock()) return;
    Refresh();
}

void RoomExplorerWindow::Refresh() {
    const bool on = !context_.browseOn || context_.browseOn();
    const auto snapshot = context_.snapshot ? context_.snapshot() : nullptr;
    // Recorded before the early returns, so RefreshIfChanged also skips repeated calls while a
    // message is shown.
    shownOn_ = on;
    shownSnapshot_ = snapshot;
    if (!on) {
        // The rooms are emptied and a message set; while a message is set the canvas paints only
        // the message and no room can be clicked.
        canvas_->SetRooms({});
        canvas_->SetMessage(
            "Browse info is off, so the rooms cannot be read. Switch on \"Enable browse info\" "
            "in Tools > Preferences.");
        return;
    }
    if (!snapshot || snapshot->Empty()) {
        canvas_->SetRooms({});
        canvas_->SetMessage("Browse info is being built; the rooms appear when it is done.");
        return;
    }
    wf::RoomMap rooms = wf::GatherRooms(*snapshot);
    // Without an open game the rooms still come from the snapshot, just without their resources
    // loaded.
    if (wf::ResourceMap* map = context_.map ? context_.map() : nullptr) {
        wf::LoadRoomResources(rooms, *map);
    }
    // Read before the move, since rooms is left moved-from afterwards.
    const bool none = rooms.empty();
    canvas_->SetRooms(std::move(rooms));
    // An empty message clears any earlier note so the map itself is drawn.
    canvas_->SetMessage(none ? QString("The game has no rooms: a room is a script with an "
                                       "instance of Rm.")
                             : QString());
}

bool RoomExplorerWindow::Find(const QString& text) {
    std::map<int, std::string> names;
    // Names are gathered only for rooms on the canvas; without a scriptName callback FindRoom gets
    // an empty name map.
    if (context_.scriptName) {
        for (const auto& [number, room] : canvas_->Rooms())
            names[number] = context_.scriptName(number);
    }
    const int room = wf::FindRoom(canvas_->Rooms(), text.toStdString(), names);
    // No match, or a room the canvas cannot show, turns the field red; the next successful search
    // clears the colour.
    if (room < 0 || !canvas_->ShowRoom(room)) {
        find_->setStyleSheet("QLineEdit { background: #f4c0c0; }");
        return false;
    }
    find_->setStyleSheet(QString());
    return true;
}

bool RoomExplorerWindow::ExportMap(const QString& path) {
    QImageWriter writer(path, "png");
    // MapImage first renders every missing room picture on this thread, so a large map can take a
    // while before the write.
    return writer.write(canvas_->MapImage());
}

void RoomExplorerWindow::OnExport() {
    const QString path =
        QFileDialog::getSaveFileName(this, "Export room map", "rooms.png", "PNG images (*.png)");
    // An empty path means the dialog was cancelled.
    if (path.isEmpty()) return;
    if (!ExportMap(path))
        QMessageBox::warning(this, "Room explorer", QString("%1 could not be written.").arg(path));
}

}  // namespace wf::app
