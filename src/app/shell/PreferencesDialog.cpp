/*
 * Builds the Preferences dialog from a table of checkbox labels paired with pointers to integer
 * members of AppSettings, plus two spin boxes for the fake ego size. The constructor reads the
 * settings into the widgets. accept() checks the sizes and writes every widget back. Nothing in
 * the settings changes until OK passes that check, so Cancel leaves them as they were.
 */
#include "app/shell/PreferencesDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace wf::app {

namespace {
// One checkbox: its label and the AppSettings member it shows and sets, as a pointer to member.
// This lets one loop read and write every option.
struct BoxInfo {
    const char* text;
    int wf::AppSettings::*member;
};
// The checkboxes appear in this order. Adding an option here is enough for it to be read and
// saved.
constexpr BoxInfo kBoxes[] = {
    {"Use box for fake ego", &wf::AppSettings::useBoxEgo},
    {"Drawing controls have grid lines", &wf::AppSettings::gridLines},
    {"Scale tracing images", &wf::AppSettings::scaleTracingImages},
    {"Use auto-suggest", &wf::AppSettings::useAutoSuggest},
    {"Automatically load last game on open.", &wf::AppSettings::autoLoadGame},
    {"Views: dupe new cels", &wf::AppSettings::dupeNewCels},
    {"Open some SCI01 games", &wf::AppSettings::sci01Compat},
    {"Play sound when compile fails", &wf::AppSettings::compileErrorSound},
    {"Enable browse info", &wf::AppSettings::browseInfo},
    {"Auto code completion", &wf::AppSettings::codeCompletion},
    {"Parameter info", &wf::AppSettings::paramInfo},
    {"Hover tips", &wf::AppSettings::hoverTips},
};
// The fake ego width and height accepted by OK, inclusive.
constexpr int kEgoMin = 10, kEgoMax = 80;
}  // namespace

PreferencesDialog::PreferencesDialog(wf::AppSettings& settings, QWidget* parent)
    : QDialog(parent), settings_(settings) {
    setWindowTitle("Preferences");
    auto* layout = new QVBoxLayout(this);
    auto* ego = new QHBoxLayout;
    ego->addWidget(new QLabel("Fake ego size:"));
    // The spin boxes accept any number so that OK can refuse one out of range.
    egoX_ = new QSpinBox;
    egoX_->setRange(0, 999);
    egoX_->setValue(settings.fakeEgoX);
    egoY_ = new QSpinBox;
    egoY_->setRange(0, 999);
    egoY_->setValue(settings.fakeEgoY);
    ego->addWidget(egoX_);
    ego->addWidget(new QLabel("x"));
    ego->addWidget(egoY_);
    ego->addStretch();
    layout->addLayout(ego);

    QCheckBox* browseInfo = nullptr;
    std::vector<QCheckBox*> editorBoxes;
    for (const auto& info : kBoxes) {
        auto* box = new QCheckBox(info.text);
        // A stored value counts as checked when it is non-zero.
        box->setChecked(settings.*info.member != 0);
        layout->addWidget(box);
        boxes_.push_back({box, info.member});
        // The table lists browseInfo, so this pointer is never null when it is connected below.
        if (info.member == &wf::AppSettings::browseInfo) browseInfo = box;
        if (info.member == &wf::AppSettings::codeCompletion ||
            info.member == &wf::AppSettings::paramInfo ||
            info.member == &wf::AppSettings::hoverTips)
            editorBoxes.push_back(box);
    }
    // The script-editor aids need the browse info.
    auto syncEditorBoxes = [browseInfo, editorBoxes] {
        // The lambda holds copies of the pointers. The widgets belong to the dialog, so they
        // outlive the connection, which is made with the dialog as context.
        for (QCheckBox* box : editorBoxes) box->setEnabled(browseInfo->isChecked());
    };
    connect(browseInfo, &QCheckBox::toggled, this, syncEditorBoxes);
    // Run once so the boxes start in the right state before any toggle.
    syncEditorBoxes();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void PreferencesDialog::accept() {
    for (QSpinBox* size : {egoX_, egoY_}) {
        // An out-of-range size, such as a width of 5, focuses and selects that box and returns.
        // The dialog stays open and no setting is written.
        if (size->value() < kEgoMin || size->value() > kEgoMax) {
            size->setFocus();
            size->selectAll();
            return;
        }
    }
    settings_.fakeEgoX = egoX_->value();
    settings_.fakeEgoY = egoY_->value();
    // Disabled editor boxes are still saved with their checked state. Every option is stored as 1
    // or 0.
    for (const Box& b : boxes_) settings_.*b.member = b.box->isChecked() ? 1 : 0;
    QDialog::accept();
}

}  // namespace wf::app
