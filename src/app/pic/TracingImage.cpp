/*
 * Prepares tracing images to lie under a pic. Any image is brought to kPicWidth x kPicHeight,
 * either by scaling it or by cropping it from the top-left onto a transparent field. TracingImage
 * keeps the fitted image, whether it is shown and an opacity percentage, and draws itself with
 * that opacity. ConfirmTracingFit picks the fit from the settings and warns about a size mismatch
 * unless that warning was turned off. LoadTracingImageInteractively chains the file dialog, the
 * read, the fit and Set.
 */
#include "app/pic/TracingImage.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QImageReader>
#include <QMessageBox>
#include <QPainter>
#include <algorithm>

#include "app/base/Prompter.h"
#include "app/base/Text.h"
#include "app/pic/ImageFiles.h"
#include "core/base/AppSettings.h"
#include "core/pic/PicCommand.h"

namespace wf::app {

// Each side is limited to the pic's size: a wider image is cut to the pic width, while a shorter
// one keeps its own height.
QRect TracingCropRect(QSize size) {
    return QRect(0, 0, std::min(size.width(), wf::kPicWidth),
                 std::min(size.height(), wf::kPicHeight));
}

QImage FitTracingImage(const QImage& image, TracingFit fit) {
    // A null image gives a null result, so Set then leaves no image.
    if (image.isNull()) return {};
    const QImage source = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (fit == TracingFit::Scale)
        return source.scaled(wf::kPicWidth, wf::kPicHeight, Qt::IgnoreAspectRatio,
                             Qt::SmoothTransformation);
    // Only the part of the image that exists is drawn, onto a transparent field: a smaller
    // image stays in the top-left corner and the pic shows through the rest.
    QImage fitted(wf::kPicWidth, wf::kPicHeight, QImage::Format_ARGB32_Premultiplied);
    fitted.fill(Qt::transparent);
    QPainter painter(&fitted);
    // Source mode copies the image's pixels, alpha included, rather than blending them over the
    // transparent field.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const QRect part = TracingCropRect(source.size());
    painter.drawImage(part.topLeft(), source, part);
    return fitted;
}

QString TracingFitWarning(TracingFit fit) {
    return QString::fromStdString(
        Format("The image is not 320x190, and will be %s.\nTo change these settings, go to the "
               "preferences dialog.",
               fit == TracingFit::Scale ? "scaled" : "cropped"));
}

bool TracingImage::Load(const QString& path, TracingFit fit) {
    QImageReader reader(path);
    return Set(reader.read(), fit);
}

bool TracingImage::Set(const QImage& image, TracingFit fit) {
    image_ = FitTracingImage(image, fit);
    // Every successful Set shows the image. A null input also replaces, and so clears, any earlier
    // image.
    shown_ = HasImage();
    return HasImage();
}

void TracingImage::Clear() {
    image_ = {};
    shown_ = false;
}

void TracingImage::SetOpacity(int percent) {
    opacity_ = std::clamp(percent, 0, 100);
}

void TracingImage::Draw(QPainter& painter, const QRectF& target) const {
    if (!Shown() || opacity_ == 0) return;
    painter.save();
    // The opacity in the 0..255 steps a constant-alpha blend takes.
    painter.setOpacity((opacity_ * 255 / 100) / 255.0);
    painter.drawImage(target, image_);
    painter.restore();
}

TracingFit ConfirmTracingFit(QWidget* parent, QSize size, wf::AppSettings& settings) {
    const TracingFit fit = settings.scaleTracingImages ? TracingFit::Scale : TracingFit::Crop;
    // An image of exactly the pic's size, or a turned-off warning, returns the fit without any
    // dialog.
    if (size == QSize(wf::kPicWidth, wf::kPicHeight) || settings.dontShowTraceScaleWarning)
        return fit;
    QMessageBox box(QMessageBox::Warning, "Tracing image", TracingFitWarning(fit), QMessageBox::Ok,
                    parent);
    auto* dontShow = new QCheckBox("Don't show this message again");
    box.setCheckBox(dontShow);
    box.exec();
    // Only the setting is changed here; whether it is saved is left to the settings' owner.
    if (dontShow->isChecked()) settings.dontShowTraceScaleWarning = 1;
    return fit;
}

bool LoadTracingImageInteractively(QWidget* parent, TracingImage& tracing,
                                   wf::AppSettings& settings, Prompter& prompter) {
    const QString path =
        QFileDialog::getOpenFileName(parent, "Loading tracing image", QString(), ImageFileFilter());
    // A cancelled file dialog leaves the current tracing image as it is.
    if (path.isEmpty()) return false;
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull()) {
        // A file that cannot be read clears the previous tracing image before the warning is
        // shown.
        tracing.Clear();
        prompter.Warning(Format("Unable to read the image %s: %s", path.toStdString().c_str(),
                                reader.errorString().toStdString().c_str()));
        return false;
    }
    return tracing.Set(image, ConfirmTracingFit(parent, image.size(), settings));
}

}  // namespace wf::app
