#include "app/pic/PicWindow.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QScrollArea>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/pic/PicCanvas.h"
#include "app/pic/PicDocument.h"
#include "core/pic/PicCommand.h"

namespace wf::app {

PicWindow::PicWindow(PicDocument* doc, QWidget* parent) : QWidget(parent), doc_(doc) {
    doc_->setParent(this);
    setWindowTitle(doc_->Title());
    view_ = new PicCanvas(*doc_);

    auto* bar = new QToolBar(this);
    screen_ = new QComboBox(bar);
    screen_->addItem("Visual", wf::kScreenVisual);
    screen_->addItem("Priority", wf::kScreenPriority);
    screen_->addItem("Control", wf::kScreenControl);
    zoom_ = new QComboBox(bar);
    for (int z = 1; z <= 4; ++z) zoom_->addItem(QString("%1x").arg(z), z);
    zoom_->setCurrentIndex(view_->Zoom() - 1);
    bar->addWidget(new QLabel("Screen: "));
    bar->addWidget(screen_);
    bar->addSeparator();
    bar->addWidget(new QLabel("Zoom: "));
    bar->addWidget(zoom_);
    connect(screen_, &QComboBox::currentIndexChanged, this, [this](int index) {
        view_->SetScreen(static_cast<std::uint8_t>(screen_->itemData(index).toInt()));
    });
    connect(zoom_, &QComboBox::currentIndexChanged, this,
            [this](int index) { view_->SetZoom(zoom_->itemData(index).toInt()); });

    auto* scroll = new QScrollArea;
    scroll->setWidget(view_);
    scroll->setAlignment(Qt::AlignCenter);

    // One row per command; choosing a row draws everything up to and including it.
    commands_ = new QListWidget;
    for (const wf::PicCommand& command : doc_->Pic().commands)
        commands_->addItem(QString::fromStdString(wf::Describe(command)));
    connect(commands_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) doc_->SetPosition(static_cast<std::size_t>(row) + 1);
    });
    if (commands_->count() > 0) commands_->setCurrentRow(commands_->count() - 1);

    auto* splitter = new QSplitter;
    splitter->addWidget(scroll);
    splitter->addWidget(commands_);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addWidget(splitter, 1);
}

}  // namespace wf::app
