#include "shell/PreferencesDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace wf::app {

namespace {
struct BoxInfo {
    const char* text;
    int wf::AppSettings::*member;
};
constexpr BoxInfo kBoxes[] = {
    {"Use box for fake ego", &wf::AppSettings::UseBoxEgo},
    {"Drawing controls have grid lines", &wf::AppSettings::GridLines},
    {"Scale tracing images", &wf::AppSettings::ScaleTracingImages},
    {"Use auto-suggest", &wf::AppSettings::UseAutoSuggest},
    {"Automatically load last game on open.", &wf::AppSettings::AutoLoadGame},
    {"Views: dupe new cels", &wf::AppSettings::DupeNewCels},
    {"Open some SCI01 games", &wf::AppSettings::SCI01Compat},
    {"Play sound when compile fails", &wf::AppSettings::CompileErrorSound},
    {"Enable browse info", &wf::AppSettings::BrowseInfo},
    {"Auto code completion", &wf::AppSettings::CodeCompletion},
    {"Parameter info", &wf::AppSettings::ParamInfo},
    {"Hover tips", &wf::AppSettings::HoverTips},
};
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
    egoX_->setValue(settings.FakeEgoX);
    egoY_ = new QSpinBox;
    egoY_->setRange(0, 999);
    egoY_->setValue(settings.FakeEgoY);
    ego->addWidget(egoX_);
    ego->addWidget(new QLabel("x"));
    ego->addWidget(egoY_);
    ego->addStretch();
    layout->addLayout(ego);

    QCheckBox* browseInfo = nullptr;
    std::vector<QCheckBox*> editorBoxes;
    for (const auto& info : kBoxes) {
        auto* box = new QCheckBox(info.text);
        box->setChecked(settings.*info.member != 0);
        layout->addWidget(box);
        boxes_.push_back({box, info.member});
        if (info.member == &wf::AppSettings::BrowseInfo) browseInfo = box;
        if (info.member == &wf::AppSettings::CodeCompletion ||
            info.member == &wf::AppSettings::ParamInfo ||
            info.member == &wf::AppSettings::HoverTips)
            editorBoxes.push_back(box);
    }
    // The script-editor aids need the browse info.
    auto syncEditorBoxes = [browseInfo, editorBoxes] {
        for (QCheckBox* box : editorBoxes) box->setEnabled(browseInfo->isChecked());
    };
    connect(browseInfo, &QCheckBox::toggled, this, syncEditorBoxes);
    syncEditorBoxes();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void PreferencesDialog::accept() {
    for (QSpinBox* size : {egoX_, egoY_}) {
        if (size->value() < kEgoMin || size->value() > kEgoMax) {
            size->setFocus();
            size->selectAll();
            return;
        }
    }
    settings_.FakeEgoX = egoX_->value();
    settings_.FakeEgoY = egoY_->value();
    for (const Box& b : boxes_) settings_.*b.member = b.box->isChecked() ? 1 : 0;
    QDialog::accept();
}

}  // namespace wf::app
