#include "app/pic/ValueChooser.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include "app/pic/SwatchGrid.h"

namespace wf::app {

namespace {
constexpr int kValues = 16;
constexpr int kColumns = 4;
constexpr int kCell = 34;
}  // namespace

ValueChooser::ValueChooser(const QString& caption, int current, QWidget* parent) : QDialog(parent) {
    setWindowTitle("Wrenfield");
    std::vector<SwatchGrid::Swatch> swatches;
    for (int v = 0; v < kValues; ++v)
        swatches.push_back({QBrush(EgaColour(v)), QString::number(v)});
    grid_ = new SwatchGrid(std::move(swatches), kColumns, kCell, this);
    grid_->SetCurrent(current);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(grid_, &SwatchGrid::activated, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(caption));
    layout->addWidget(grid_);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    grid_->setFocus();
}

int ValueChooser::Value() const {
    return grid_->Current();
}

std::optional<int> ValueChooser::Choose(const QString& caption, int current, QWidget* parent) {
    ValueChooser chooser(caption, current, parent);
    if (chooser.exec() != QDialog::Accepted) return std::nullopt;
    return chooser.Value();
}

}  // namespace wf::app
