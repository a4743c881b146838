#pragma once
// ConvertBitmapDialog: "Convert bitmap to pic". The author loads an image (a file or the
// clipboard), adjusts it and picks the conversion options, converts, looks at the resulting
// pic and its size, and accepts. The conversion runs on core's ConversionWorker thread, so
// the dialog stays responsive: progress and status texts arrive as queued calls, and Cancel
// pressed during a conversion stops it instead of closing the dialog.
//
// The result is a run of pic commands to insert at the editing position (ImportInto does
// that as one undo step), or, for a caller that wants a pic of its own, the new pic's bytes.

#include <QDialog>
#include <QImage>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/pic/PicCommand.h"
#include "core/pic/convert/ConversionWorker.h"
#include "core/pic/convert/PicConversion.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSlider;

namespace wf {
class PicEditModel;
}

namespace wf::app {

class Prompter;

/// The image-to-pic conversion dialog.
class ConvertBitmapDialog : public QDialog {
    Q_OBJECT
  public:
    /// A dialog converting against `palette0` (palette 0 at the pic's editing position). Its
    /// questions and warnings go to `prompter` (message boxes when null). It takes the
    /// clipboard's image, if there is one.
    explicit ConvertBitmapDialog(const std::array<std::uint8_t, wf::kPicPaletteSize>& palette0,
                                 Prompter* prompter = nullptr, QWidget* parent = nullptr);
    /// Stops a running conversion and waits for its thread.
    ~ConvertBitmapDialog() override;

    /// Reads an image file; an unreadable file is reported and leaves no image (false).
    bool LoadFile(const QString& path);
    /// Takes an image (the clipboard's); a null image leaves no image (false).
    bool SetImage(const QImage& image);
    bool HasImage() const;
    /// The prepared and adjusted image the conversion starts from (left pane).
    QImage WorkingImage() const;

    /// The options as the controls show them.
    wf::ConvertOptions Options() const;
    void SetOptions(const wf::ConvertOptions& options);

    /// Starts converting the working image (the Convert button).
    void Convert();
    /// True from Convert until the worker has reported its end.
    bool Converting() const { return converting_; }
    /// The last finished conversion, if it succeeded.
    const std::optional<wf::ConversionResult>& Result() const { return result_; }
    /// The commands of the result, for inserting at the editing position.
    std::vector<wf::PicCommand> Commands() const;
    /// The status line's text.
    QString StatusText() const;

    QPushButton& ConvertButton() { return *convert_; }
    QPushButton& AcceptButton() { return *accept_; }
    QPushButton& CancelButton() { return *cancel_; }
    QProgressBar& Progress() { return *progress_; }

    /// Cancel: stops a running conversion (the dialog stays), else closes.
    void reject() override;
    /// Keeps the options that are remembered from one use to the next.
    void done(int result) override;

    /// Runs the dialog for a pic and inserts the accepted commands at its editing position as
    /// one undo step. True when commands were inserted.
    static bool ImportInto(wf::PicEditModel& model, QWidget* parent = nullptr,
                           Prompter* prompter = nullptr);

  signals:
    /// A conversion ended: with a result, or cancelled or failed.
    void conversionEnded(bool succeeded);

  private:
    void Browse();
    void TakeClipboard();
    void UpdateClipboardButton();
    void UpdateWorkingImage();
    void OnAccept();
    void OnFinished(const wf::Result& outcome, wf::ConversionResult result);
    Prompter& Prompts();

    std::array<std::uint8_t, wf::kPicPaletteSize> palette0_;
    Prompter* prompter_;
    std::unique_ptr<Prompter> ownPrompter_;
    wf::PixelImage source_;
    wf::PixelImage working_;
    std::optional<wf::ConversionResult> result_;
    bool converting_ = false;
    wf::ConversionWorker worker_;

    QSlider* brightness_;
    QSlider* contrast_;
    QSlider* saturation_;
    QComboBox* palette_;
    QSlider* colours_;
    QLabel* coloursValue_;
    QComboBox* matching_;
    QCheckBox* scale_;
    QCheckBox* whiteEdges_;
    QLabel* imagePane_;
    QLabel* resultPane_;
    QLineEdit* status_;
    QProgressBar* progress_;
    QPushButton* browse_;
    QPushButton* clipboard_;
    QPushButton* convert_;
    QPushButton* accept_;
    QPushButton* cancel_;
};

}  // namespace wf::app
