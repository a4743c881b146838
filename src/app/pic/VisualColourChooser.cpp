#include "app/pic/VisualColourChooser.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include "app/pic/SwatchGrid.h"

namespace wf::app {

namespace {
constexpr int kColumns = 8;
constexpr int kCell = 30;
}  // namespace

VisualColourChooser::VisualColourChooser(const Palette& palette, int current, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle("Visual colour");
    std::vector<SwatchGrid::Swatch> swatches;
    for (std::uint8_t entry : palette) swatches.push_back({DitherBrush(entry), {}});
    grid_ = new SwatchGrid(std::move(swatches), kColumns, kCell, this);
    grid_->SetCurrent(current);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(grid_, &SwatchGrid::activated, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Choose a visual colour:"));
    layout->addWidget(grid_);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    grid_->setFocus();
}

int VisualColourChooser::Entry() const {
    return grid_->Current();
}

std::optional<int> VisualColourChooser::Choose(const Palette& palette, int current,
                                               QWidget* parent) {
    VisualColourChooser chooser(palette, current, parent);
    if (chooser.exec() != QDialog::Accepted) return std::nullopt;
    return chooser.Entry();
}

}  // namespace wf::app
