/*
 * A modal dialog that loads an image from a file or the clipboard, adjusts it, converts it on a
 * worker thread into pic commands, and returns those commands when accepted. The brightness,
 * contrast, saturation and scale controls rebuild the working image at once; the other options are
 * read by Options() when Convert starts. Worker callbacks run on the worker thread and post their
 * reports to the dialog through queued calls, and converting_ blocks a second conversion,
 * accepting, and closing while one is under way. done() saves the options for the next dialog,
 * with the three adjustments reset.
 */
#include "app/pic/ConvertBitmapDialog.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "app/base/Pictures.h"
#include "app/base/Prompter.h"
#include "app/base/Text.h"
#include "app/pic/ImageFiles.h"
#include "app/pic/PicImages.h"
#include "core/pic/PicEditModel.h"

namespace wf::app {

namespace {

// The options kept from one use of the dialog to the next while the program runs; the three
// adjustments start neutral every time.
wf::ConvertOptions rememberedOptions;

QSlider* MakeSlider(int low, int high, int value, QWidget* parent) {
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setRange(low, high);
    slider->setValue(value);
    return slider;
}

template <typename E, std::size_t N>
QComboBox* MakeChoice(const std::array<wf::OptionChoice<E>, N>& choices, QWidget* parent) {
    auto* box = new QComboBox(parent);
    // Each item keeps its enum value as integer data; Options() casts it back.
    for (const auto& choice : choices) box->addItem(choice.label, static_cast<int>(choice.value));
    return box;
}

void SelectChoice(QComboBox* box, int value) {
    const int index = box->findData(value);
    // A value not in the list leaves the current item unchanged.
    if (index >= 0) box->setCurrentIndex(index);
}

QLabel* MakePane(QWidget* parent) {
    auto* pane = new QLabel(parent);
    // Both panes have the conversion's fixed size, so the original and the result can be compared
    // side by side.
    pane->setFixedSize(wf::kConvertWidth, wf::kConvertHeight);
    pane->setFrameShape(QFrame::StyledPanel);
    pane->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return pane;
}

}  // namespace

ConvertBitmapDialog::ConvertBitmapDialog(
    const std::array<std::uint8_t, wf::kPicPaletteSize>& palette0, Prompter* prompter,
    QWidget* parent)
    : QDialog(parent), palette0_(palette0), prompter_(prompter) {
    setWindowTitle("Convert bitmap to pic");
    // Only the options remembered from the last use seed the controls; the three adjustments
    // always start neutral.
    const wf::ConvertOptions& start = rememberedOptions;

    brightness_ = MakeSlider(wf::kMinAdjustment, wf::kMaxAdjustment, wf::kNeutralAdjustment, this);
    contrast_ = MakeSlider(wf::kMinAdjustment, wf::kMaxAdjustment, wf::kNeutralAdjustment, this);
    saturation_ = MakeSlider(wf::kMinAdjustment, wf::kMaxAdjustment, wf::kNeutralAdjustment, this);
    palette_ = MakeChoice(wf::kConversionPalettes, this);
    SelectChoice(palette_, static_cast<int>(start.palette));
    colours_ = MakeSlider(wf::kMinColours, wf::kMaxColours, start.colours, this);
    coloursValue_ = new QLabel(QString::number(start.colours), this);
    // The label is sized for a two-digit count so the slider does not shift as the number changes.
    coloursValue_->setMinimumWidth(fontMetrics().horizontalAdvance("40 "));
    matching_ = MakeChoice(wf::kColourMatchings, this);
    SelectChoice(matching_, static_cast<int>(start.matching));
    scale_ = new QCheckBox("Scale image to fit", this);
    scale_->setChecked(start.scaleToFit);
    whiteEdges_ = new QCheckBox("Ignore white edges", this);
    whiteEdges_->setChecked(start.ignoreWhiteEdges);

    imagePane_ = MakePane(this);
    resultPane_ = MakePane(this);
    status_ = new QLineEdit(this);
    status_->setReadOnly(true);
    progress_ = new QProgressBar(this);
    progress_->setRange(0, 100);
    progress_->setValue(0);
    browse_ = new QPushButton("Browse...", this);
    clipboard_ = new QPushButton("From Clipboard", this);
    convert_ = new QPushButton("&Convert", this);
    accept_ = new QPushButton("&Accept", this);
    cancel_ = new QPushButton("Cancel", this);
    for (QPushButton* b : {browse_, clipboard_, convert_, accept_, cancel_})
        b->setAutoDefault(false);

    auto* colourRow = new QHBoxLayout;
    colourRow->addWidget(colours_, 1);
    colourRow->addWidget(coloursValue_);
    auto* form = new QFormLayout;
    form->addRow("Brightness", brightness_);
    form->addRow("Contrast", contrast_);
    form->addRow("Saturation", saturation_);
    form->addRow("Conversion palette", palette_);
    form->addRow("Fidelity (# colours)", colourRow);
    form->addRow("Color matching", matching_);
    form->addRow(scale_);
    form->addRow(whiteEdges_);
    auto* panes = new QHBoxLayout;
    panes->addWidget(imagePane_);
    panes->addWidget(resultPane_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(browse_);
    buttons->addWidget(clipboard_);
    buttons->addStretch(1);
    buttons->addWidget(convert_);
    buttons->addWidget(accept_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(panes);
    layout->addLayout(form);
    layout->addWidget(status_);
    layout->addWidget(progress_);
    layout->addLayout(buttons);

    for (QSlider* s : {brightness_, contrast_, saturation_})
        connect(s, &QSlider::valueChanged, this, &ConvertBitmapDialog::UpdateWorkingImage);
    connect(scale_, &QCheckBox::toggled, this, &ConvertBitmapDialog::UpdateWorkingImage);
    // The colour count only updates its label; it takes effect when Convert reads the options.
    connect(colours_, &QSlider::valueChanged, this,
            [this](int value) { coloursValue_->setNum(value); });
    connect(browse_, &QPushButton::clicked, this, &ConvertBitmapDialog::Browse);
    connect(clipboard_, &QPushButton::clicked, this, &ConvertBitmapDialog::TakeClipboard);
    connect(convert_, &QPushButton::clicked, this, &ConvertBitmapDialog::Convert);
    connect(accept_, &QPushButton::clicked, this, &ConvertBitmapDialog::OnAccept);
    connect(cancel_, &QPushButton::clicked, this, &ConvertBitmapDialog::reject);
    // The clipboard button follows the clipboard's content.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            &ConvertBitmapDialog::UpdateClipboardButton);

    // Convert waits for an image and Accept waits for a finished conversion.
    convert_->setEnabled(false);
    accept_->setEnabled(false);
    status_->setText("Choose options, then click Convert");
    UpdateClipboardButton();
    // An image already on the clipboard is loaded when the dialog opens.
    if (clipboard_->isEnabled()) TakeClipboard();
}

ConvertBitmapDialog::~ConvertBitmapDialog() {
    // The worker's reports are posted to this dialog: its thread ends before the dialog does.
    worker_.Cancel();
    worker_.Wait();
}

Prompter& ConvertBitmapDialog::Prompts() {
    if (prompter_ != nullptr) return *prompter_;
    // With no prompter given, the dialog makes its own MessageBoxPrompter once and keeps it.
    if (!ownPrompter_) ownPrompter_ = std::make_unique<MessageBoxPrompter>(this);
    return *ownPrompter_;
}

bool ConvertBitmapDialog::LoadFile(const QString& path) {
    QImageReader reader(path);
    // Auto-transform applies the orientation stored in the image's metadata before conversion.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull()) {
        // A failed read also clears the image already loaded, which disables Convert before the
        // warning appears.
        SetImage({});
        Prompts().Warning(Format("Unable to read the image %s: %s", path.toStdString().c_str(),
                                 reader.errorString().toStdString().c_str()));
        return false;
    }
    return SetImage(image);
}

bool ConvertBitmapDialog::SetImage(const QImage& image) {
    // The source is kept unadjusted, so every change to the sliders starts again from it.
    source_ = ToPixelImage(image);
    UpdateWorkingImage();
    return HasImage();
}

bool ConvertBitmapDialog::HasImage() const {
    return working_.Valid();
}

QImage ConvertBitmapDialog::WorkingImage() const {
    return ToQImage(working_);
}

wf::ConvertOptions ConvertBitmapDialog::Options() const {
    wf::ConvertOptions options;
    options.brightness = brightness_->value();
    options.contrast = contrast_->value();
    options.saturation = saturation_->value();
    options.palette = static_cast<wf::ConversionPalette>(palette_->currentData().toInt());
    options.colours = colours_->value();
    options.matching = static_cast<wf::ColourMatching>(matching_->currentData().toInt());
    options.scaleToFit = scale_->isChecked();
    options.ignoreWhiteEdges = whiteEdges_->isChecked();
    return options;
}

void ConvertBitmapDialog::SetOptions(const wf::ConvertOptions& options) {
    // Each setter that changes a value sends the control's change signal, so the working image is
    // rebuilt as the options are applied.
    brightness_->setValue(options.brightness);
    contrast_->setValue(options.contrast);
    saturation_->setValue(options.saturation);
    SelectChoice(palette_, static_cast<int>(options.palette));
    colours_->setValue(options.colours);
    SelectChoice(matching_, static_cast<int>(options.matching));
    scale_->setChecked(options.scaleToFit);
    whiteEdges_->setChecked(options.ignoreWhiteEdges);
}

void ConvertBitmapDialog::Browse() {
    const QString path =
        QFileDialog::getOpenFileName(this, "Convert bitmap to pic", QString(), ImageFileFilter());
    // A cancelled file dialog returns an empty path and leaves the image unchanged.
    if (!path.isEmpty()) LoadFile(path);
}

void ConvertBitmapDialog::TakeClipboard() {
    // A clipboard without an image gives a null image, which clears the working image.
    SetImage(QGuiApplication::clipboard()->image());
}

void ConvertBitmapDialog::UpdateClipboardButton() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    clipboard_->setEnabled(data != nullptr && data->hasImage());
}

void ConvertBitmapDialog::UpdateWorkingImage() {
    // Without a source the working image is cleared, which makes HasImage false.
    working_ = source_.Valid() ? wf::WorkingImage(source_, Options()) : wf::PixelImage{};
    const QImage shown = ToQImage(working_);
    if (shown.isNull())
        imagePane_->clear();
    else
        imagePane_->setPixmap(QPixmap::fromImage(shown));
    // The Convert button is enabled here only when an image exists and no conversion is running.
    convert_->setEnabled(HasImage() && !converting_);
}

void ConvertBitmapDialog::Convert() {
    if (!HasImage() || converting_) return;
    const wf::ConvertOptions options = Options();
    // Invalid options stop here with a warning, before the worker starts.
    if (const wf::Result valid = wf::ValidateOptions(options); !valid) {
        Prompts().Warning(valid.Text());
        return;
    }
    wf::ConversionJob job;
    // The job gets its own copy of the working image, so slider changes during the conversion do
    // not reach it.
    job.image = working_;
    job.options = options;
    job.palette0 = palette0_;
    wf::ConversionCallbacks callbacks;
    // The callbacks run on the worker thread; each posts its report to the dialog's thread.
    callbacks.status = [this](const std::string& text) {
        QMetaObject::invokeMethod(
            this, [this, text = QString::fromStdString(text)] { status_->setText(text); },
            Qt::QueuedConnection);
    };
    callbacks.progress = [this](int percent) {
        QMetaObject::invokeMethod(
            this, [this, percent] { progress_->setValue(percent); }, Qt::QueuedConnection);
    };
    callbacks.finished = [this](wf::Result outcome, wf::ConversionResult result) {
        QMetaObject::invokeMethod(
            this,
            [this, outcome = std::move(outcome), result = std::move(result)]() mutable {
                OnFinished(outcome, std::move(result));
            },
            Qt::QueuedConnection);
    };
    // A result from an earlier conversion is dropped, so Accept cannot return stale commands while
    // the new one runs.
    result_.reset();
    accept_->setEnabled(false);
    convert_->setEnabled(false);
    status_->clear();
    progress_->setValue(0);
    converting_ = true;
    // If the worker does not start, Convert is enabled again; Accept stays disabled because the
    // old result is gone.
    if (!worker_.Start(std::move(job), std::move(callbacks))) {
        converting_ = false;
        convert_->setEnabled(true);
    }
}

void ConvertBitmapDialog::OnFinished(const wf::Result& outcome, wf::ConversionResult result) {
    converting_ = false;
    convert_->setEnabled(HasImage());
    // A failed or cancelled conversion leaves result_ empty and Accept disabled; cancellation gets
    // its own message.
    if (!outcome) {
        progress_->setValue(0);
        status_->setText(outcome.code == wf::kConversionCancelled
                             ? QString("Conversion cancelled.")
                             : QString::fromStdString("The conversion failed: " + outcome.Text()));
        emit conversionEnded(false);
        return;
    }
    progress_->setValue(100);
    status_->setText(QString::fromStdString(result.status));
    // The result pane shows the visual plane of the converted pic.
    resultPane_->setPixmap(QPixmap::fromImage(PlaneImage(result.visual)));
    result_ = std::move(result);
    accept_->setEnabled(true);
    emit conversionEnded(true);
}

std::vector<wf::PicCommand> ConvertBitmapDialog::Commands() const {
    // Without a finished conversion there are no commands.
    return result_ ? result_->commands : std::vector<wf::PicCommand>{};
}

QString ConvertBitmapDialog::StatusText() const {
    return status_->text();
}

void ConvertBitmapDialog::OnAccept() {
    if (!result_ || converting_) return;
    // A pic too big to save as a resource is accepted only after the user says yes.
    if (result_->tooBig &&
        !Prompts().AskYesNo(
            "The pic is too big to be saved as an SCI resource.  Accept it anyway?"))
        return;
    accept();
}

void ConvertBitmapDialog::reject() {
    // While converting, Cancel, Escape or closing the window asks the worker to stop and keeps the
    // dialog open; OnFinished then reports the cancellation.
    if (converting_) {
        worker_.Cancel();
        return;
    }
    QDialog::reject();
}

void ConvertBitmapDialog::done(int result) {
    wf::ConvertOptions kept = Options();
    // The options are remembered whether the dialog is accepted or cancelled, with the three
    // adjustments reset to neutral.
    kept.brightness = kept.contrast = kept.saturation = wf::kNeutralAdjustment;
    rememberedOptions = kept;
    QDialog::done(result);
}

bool ConvertBitmapDialog::ImportInto(wf::PicEditModel& model, QWidget* parent, Prompter* prompter) {
    // The conversion matches colours against palette 0 of the state the model reports through
    // StateAt().
    ConvertBitmapDialog dialog(model.StateAt().palettes[0], prompter, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    const std::vector<wf::PicCommand> commands = dialog.Commands();
    // Success needs both a non-empty command list and an insertion at the cursor that returns kOk.
    return !commands.empty() && model.InsertAtCursor(commands).code == wf::kOk;
}

}  // namespace wf::app
