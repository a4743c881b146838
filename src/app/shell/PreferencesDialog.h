#pragma once
// The Preferences dialog: edits the user settings in memory (they are stored at shutdown).

#include <QDialog>
#include <vector>

#include "core/base/AppSettings.h"

class QCheckBox;
class QSpinBox;

namespace wf::app {

/// Edits every user option but the ones set elsewhere.
class PreferencesDialog : public QDialog {
    Q_OBJECT
  public:
    PreferencesDialog(wf::AppSettings& settings, QWidget* parent = nullptr);
    void accept() override;

  private:
    struct Box {
        QCheckBox* box;
        int wf::AppSettings::*member;
    };
    wf::AppSettings& settings_;
    QSpinBox* egoX_;
    QSpinBox* egoY_;
    std::vector<Box> boxes_;
};

}  // namespace wf::app
