#include "app/raster/RasterWindow.h"

#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/raster/RasterImages.h"
#include "app/raster/ViewPane.h"

namespace wf::app {

RasterWindow::RasterWindow(std::unique_ptr<RasterDocument> doc, QWidget* parent)
    : ResourceWindow(parent), doc_(std::move(doc)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (std::holds_alternative<wf::ViewResource>(doc_->Resource())) {
        view_ = new ViewPane;
        layout->addWidget(view_, 1);
    } else {
        picture_ = new QLabel;
        picture_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        auto* scroll = new QScrollArea(this);
        scroll->setWidget(picture_);
        scroll->setWidgetResizable(true);
        layout->addWidget(scroll, 1);
    }
    layout->addWidget(
        new QLabel("Shown without drawing tools; Save puts this resource into the game.", this));
    AttachDoc(*doc_);
    connect(doc_.get(), &ResourceDocument::contentsChanged, this, &RasterWindow::Redraw);
    Redraw();
}

RasterWindow::~RasterWindow() = default;

QImage RasterWindow::Picture() const {
    return std::visit([](const auto& r) { return RasterPicture(r); }, doc_->Resource());
}

void RasterWindow::Redraw() {
    if (view_)
        view_->SetView(std::get<wf::ViewResource>(doc_->Resource()));
    else
        picture_->setPixmap(QPixmap::fromImage(Picture()));
}

}  // namespace wf::app
