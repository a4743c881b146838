/*
 * Builds and refreshes the quick links pane of one script: the file list of the game's source
 * folder, a button showing the room's picture, a menu of its views and one link per exit. Refresh
 * reads everything through the context's callbacks, each of which may be empty, and rewires every
 * click handler each time, so it can be called again whenever a new snapshot is current or another
 * game is opened.
 */
#include "app/rooms/QuickLinksPane.h"

#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/pic/PicImages.h"
#include "app/raster/RasterImages.h"
#include "core/browse/BrowseSnapshot.h"
#include "core/raster/RasterImage.h"
#include "core/raster/ViewResource.h"
#include "core/resources/ResourceMap.h"
#include "core/rooms/RoomLinks.h"
#include "core/rooms/RoomThumbnail.h"

namespace wf::app {
namespace {

constexpr int kViewIconSize = 24;
// Indexed by exit number in the same order as exits_ and the links' exits array.
constexpr const char* kExitLabels[wf::kExitCount] = {"North: ", "East: ", "South: ", "West: "};

// The 24 x 24 image of a view's loop and cel (wrapped into the view); null when it cannot be
// drawn.
QIcon ViewIcon(wf::ResourceMap* map, const wf::LinkedView& linked) {
    // Each failure on the way (no game, no such resource, a view that cannot be read, no such cel)
    // returns a null icon, which Refresh replaces with a question-mark icon.
    if (!map) return {};
    auto blob = map->Load(wf::ResourceType::View, linked.view);
    if (!blob) return {};
    auto view = std::make_shared<wf::ViewResource>();
    if (!view->Load(*blob)) return {};
    // The loaded view is wrapped in a RoomViewObject at 0, 0 so that RoomObjectCel can pick the
    // linked loop and cel from it.
    const wf::RoomViewObject object{linked.view, 0, 0, linked.loop, linked.cel, view};
    const wf::Cel* cel = wf::RoomObjectCel(object);
    if (!cel) return {};
    return QIcon(
        QPixmap::fromImage(ToQImage(wf::CelThumbnail(*cel, kViewIconSize, kViewIconSize))));
}

}  // namespace

QuickLinksPane::QuickLinksPane(std::filesystem::path script, QuickLinksContext context,
                               QWidget* parent)
    : QWidget(parent), script_(std::move(script)), context_(std::move(context)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(new QLabel("Quick links", this));
    files_ = new QListWidget(this);
    files_->setObjectName("QuickLinks");
    layout->addWidget(files_, 1);
    connect(files_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        if (context_.openFile) context_.openFile(item->text());
    });
    picture_ = new QToolButton(this);
    picture_->setObjectName("Picture");
    picture_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    picture_->setIconSize(QSize(128, 76));  // the picture at 2/5 of its size
    // Its full height, so the picture's number under it is never cut off; the list gives way.
    picture_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    picture_->setMinimumHeight(picture_->iconSize().height() + 2 * fontMetrics().height());
    layout->addWidget(picture_);
    views_ = new QToolButton(this);
    views_->setObjectName("Views");
    views_->setText("Views");
    views_->setPopupMode(QToolButton::InstantPopup);
    views_->setMenu(new QMenu(views_));
    layout->addWidget(views_);
    for (int e = 0; e < wf::kExitCount; ++e) {
        exits_[e] = new QPushButton(this);
        exits_[e]->setFlat(true);
        exits_[e]->setStyleSheet(
            "QPushButton { text-align: left; color: #1a4fa0; text-decoration: underline; }"
            "QPushButton:disabled { color: gray; text-decoration: none; }");
        layout->addWidget(exits_[e]);
    }
    setMinimumWidth(180);
    // Fills the pane at once, so it never appears empty before the first snapshot arrives.
    Refresh();
}

void QuickLinksPane::Refresh() {
    // The map may be null; the picture and the view icons check it before loading anything.
    wf::ResourceMap* map = context_.map ? context_.map() : nullptr;
    // The file list, rebuilt when the source folder is another.
    std::filesystem::path folder = context_.sourceFolder ? context_.sourceFolder() : "";
    // An empty folder, from a missing callback or an empty result, falls back to the script's own
    // folder.
    if (folder.empty()) folder = script_.parent_path();
    // Rebuilt only when the folder changes, so a refresh for the same folder keeps the list and
    // its selection; when both folders are empty nothing is listed.
    if (folder != listedFolder_) {
        listedFolder_ = folder;
        files_->clear();
        for (const std::string& name : wf::QuickLinkFiles(folder))
            files_->addItem(QString::fromStdString(name));
    }

    const auto snapshot = context_.snapshot ? context_.snapshot() : nullptr;
    const wf::Script* parsed = snapshot ? snapshot->ScriptByPath(script_) : nullptr;
    // Without a snapshot or a parsed script the default RoomLinks is used, so the pane shows
    // whatever that empty value holds.
    const wf::RoomLinks links = parsed ? wf::LinksOfScript(*snapshot, *parsed) : wf::RoomLinks{};

    // Drops the click handler of the previous Refresh, so one click never opens two pictures.
    picture_->disconnect(this);
    // Cleared first, so a picture that cannot be loaded now shows no image from an earlier
    // refresh.
    picture_->setIcon(QIcon());
    if (links.picture) {
        const int number = *links.picture;
        // Padded to three digits, e.g. 5 becomes "pic 005".
        picture_->setText(QString("pic %1").arg(number, 3, 10, QChar('0')));
        picture_->setEnabled(true);
        if (map) {
            if (auto blob = map->Load(wf::ResourceType::Pic, number)) {
                const QImage image = PicThumbnail(*blob);
                if (!image.isNull()) picture_->setIcon(QIcon(QPixmap::fromImage(image)));
            }
        }
        // number is captured by value, so the handler opens the picture found by this refresh.
        connect(picture_, &QToolButton::clicked, this, [this, number] {
            if (context_.openResource) context_.openResource(wf::ResourceType::Pic, number);
        });
    } else {
        picture_->setText("No Pic.");
        picture_->setEnabled(false);
    }

    QMenu* menu = views_->menu();
    // Removes the actions of the previous refresh before the current views are added.
    menu->clear();
    for (const wf::LinkedView& view : links.views) {
        QIcon icon = ViewIcon(map, view);
        if (icon.isNull()) icon = style()->standardIcon(QStyle::SP_MessageBoxQuestion);
        const int number = view.view;
        menu->addAction(icon,
                        QString("%1 (view %2)").arg(QString::fromStdString(view.name)).arg(number),
                        this, [this, number] {
                            if (context_.openResource)
                                context_.openResource(wf::ResourceType::View, number);
                        });
    }
    // With no views the button is disabled, so an empty menu is never opened.
    views_->setEnabled(!links.views.empty());

    for (int e = 0; e < wf::kExitCount; ++e) {
        // A target of 0 means no exit: the link shows only its direction, is disabled and gets no
        // handler.
        const int to = links.exits[static_cast<std::size_t>(e)];
        QString name;
        if (to != 0 && context_.scriptName) name = QString::fromStdString(context_.scriptName(to));
        exits_[e]->setText(kExitLabels[e] + name);
        exits_[e]->setEnabled(to != 0);
        // Drops the earlier handler before a new one is connected, so each link opens one script.
        exits_[e]->disconnect(this);
        if (to != 0) {
            connect(exits_[e], &QPushButton::clicked, this, [this, to] {
                if (context_.openScript) context_.openScript(to);
            });
        }
    }
}

}  // namespace wf::app
