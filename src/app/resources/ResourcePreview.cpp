/*
 * Shows one resource in a stacked pane, trying in turn the registry's preview picture, then its
 * preview text, then a label with the type name, number and unpacked size. Show fills exactly one
 * page and makes it current. Picture and Text read back what that page shows.
 */
#include "app/resources/ResourcePreview.h"

#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/resources/ResourceTypeRegistry.h"
#include "core/resources/ResourceType.h"

namespace wf::app {

namespace {
constexpr int kPreviewScale = 1;
// Page indices follow the order of the addWidget calls in the constructor. The image page is the
// scroll area, not image_, so it is chosen by index.
constexpr int kImagePage = 1;  // the stack's pages: none, image, text
}  // namespace

// The pages must be added as none, image scroll, text so that kImagePage (1) names the scroll
// area; image_ has no parent until setWidget hands it to the scroll area.
ResourcePreview::ResourcePreview(QWidget* parent) : QWidget(parent) {
    stack_ = new QStackedWidget(this);
    image_ = new QLabel;
    image_->setAlignment(Qt::AlignCenter);
    // A picture larger than the pane (a font's glyph sheet, a big view) scrolls, never clips.
    auto* imageScroll = new QScrollArea(stack_);
    imageScroll->setWidget(image_);
    imageScroll->setWidgetResizable(true);
    imageScroll->setAlignment(Qt::AlignCenter);
    text_ = new QPlainTextEdit(stack_);
    text_->setReadOnly(true);
    none_ = new QLabel(stack_);
    none_->setAlignment(Qt::AlignCenter);
    none_->setWordWrap(true);
    stack_->addWidget(none_);
    stack_->addWidget(imageScroll);
    stack_->addWidget(text_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(stack_);
    setMinimumWidth(200);
}

QString ResourcePreview::Text() const {
    if (stack_->currentWidget() == text_) return text_->toPlainText();
    if (stack_->currentWidget() == none_) return none_->text();
    return {};
}

void ResourcePreview::Show(const wf::ResourceBlob* blob) {
    // Cleared on every call, so Picture() stays null unless this call ends on the image page.
    picture_ = {};
    if (!blob) {
        none_->setText(QString());
        stack_->setCurrentWidget(none_);
        return;
    }
    QImage image = MakePreviewImage(*blob);
    if (!image.isNull()) {
        picture_ = image;
        image_->setPixmap(QPixmap::fromImage(
            image.scaled(image.width() * kPreviewScale, image.height() * kPreviewScale)));
        stack_->setCurrentIndex(kImagePage);
        return;
    }
    QString text = MakePreviewText(*blob);
    if (!text.isEmpty()) {
        text_->setPlainText(text);
        stack_->setCurrentWidget(text_);
        return;
    }
    // Fallback when the type has neither a picture nor text: %03d pads the number, so 7 shows as
    // 007.
    none_->setText(QString::asprintf("%s %03d\n%u bytes", wf::TypeName(blob->type), blob->number,
                                     static_cast<unsigned>(blob->unpackedSize)));
    stack_->setCurrentWidget(none_);
}

}  // namespace wf::app
