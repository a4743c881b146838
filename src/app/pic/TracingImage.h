#pragma once
// TracingImage: a picture the author traces over in the pic editor, drawn over the rendered
// pic at a constant opacity. An image that is not 320 x 190 is fitted to the picture, either
// stretched or cut to its top-left 320 x 190. A smaller image is not stretched in the cut
// case: it keeps its size in the top-left corner and the rest is padded with transparent
// pixels, so nothing past the end of the image is ever read and the pic shows through there.

#include <QImage>
#include <QRect>
#include <QString>

class QPainter;
class QWidget;

namespace wf {
struct AppSettings;
}

namespace wf::app {

class Prompter;

/// How an image that is not 320 x 190 is fitted to the picture.
enum class TracingFit { Scale, Crop };

/// Opacity a new tracing image is drawn with, in percent.
inline constexpr int kDefaultTracingOpacity = 50;

/// The part of an image of `size` a cropped tracing image takes: its top-left 320 x 190, or
/// the whole image when it is smaller in either direction.
QRect TracingCropRect(QSize size);

/// An image fitted to the picture, 320 x 190 with alpha (premultiplied ARGB32): stretched,
/// or its crop rectangle in the top-left corner on a transparent field. Null for a null image.
QImage FitTracingImage(const QImage& image, TracingFit fit);

/// The warning for an image that is not 320 x 190.
QString TracingFitWarning(TracingFit fit);

/// The tracing image of one pic view: the fitted image, whether it is shown, its opacity.
class TracingImage {
  public:
    /// Reads an image file and fits it; an unreadable file leaves no image (false).
    bool Load(const QString& path, TracingFit fit);
    /// Takes an image (a pasted bitmap) and fits it; a null image leaves no image (false).
    bool Set(const QImage& image, TracingFit fit);
    /// Drops the image.
    void Clear();

    bool HasImage() const { return !image_.isNull(); }
    /// The fitted 320 x 190 image (null when there is none).
    const QImage& Image() const { return image_; }
    /// Loading shows the image; the view's toggle hides and shows it again.
    bool Shown() const { return shown_ && HasImage(); }
    void SetShown(bool shown) { shown_ = shown; }
    /// Opacity 0..100 (values outside are clamped).
    int Opacity() const { return opacity_; }
    void SetOpacity(int percent);

    /// Blends the image over `target` (the picture's 320 x 190 area on the painter) at the
    /// opacity; nothing when there is no image or it is hidden.
    void Draw(QPainter& painter, const QRectF& target) const;

  private:
    QImage image_;
    bool shown_ = false;
    int opacity_ = kDefaultTracingOpacity;
};

/// The fit for an image of `size` from the settings (ScaleTracingImages), after warning when
/// the image is not 320 x 190 and the warning is not switched off; its "Don't show this
/// message again" check box switches it off (DontShowTraceScaleWarning).
TracingFit ConfirmTracingFit(QWidget* parent, QSize size, wf::AppSettings& settings);

/// The "Load tracing image" command: asks for a file ("Loading tracing image"), warns when
/// the image needs fitting unless the settings switch the warning off (its check box does),
/// and loads it with the fit the settings choose (ConfirmTracingFit). A file that cannot be read is
/// reported through `prompter`. True when an image was loaded.
bool LoadTracingImageInteractively(QWidget* parent, TracingImage& tracing,
                                   wf::AppSettings& settings, Prompter& prompter);

}  // namespace wf::app
