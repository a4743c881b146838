/*
 * Wraps a SwatchGrid in a modal dialog with a caption and OK and Cancel buttons. The grid's
 * activated signal accepts the dialog just as OK does. Run executes the dialog and returns the
 * grid's current index only when it was accepted.
 */
#include "app/pic/SwatchChooser.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace wf::app {

SwatchChooser::SwatchChooser(const QString& title, const QString& caption,
                             std::vector<SwatchGrid::Swatch> swatches, int columns, int cell,
                             int current, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(title);
    grid_ = new SwatchGrid(std::move(swatches), columns, cell, this);
    grid_->SetCurrent(current);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(grid_, &SwatchGrid::activated, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(caption));
    layout->addWidget(grid_);
    layout->addWidget(buttons);
    // SetFixedSize holds the dialog at the size its layout asks for, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The grid gets the focus so the keyboard works on the swatches at once.
    grid_->setFocus();
}

int SwatchChooser::Current() const {
    return grid_->Current();
}

std::optional<int> SwatchChooser::Run() {
    if (exec() != QDialog::Accepted) return std::nullopt;
    return Current();
}

}  // namespace wf::app
