#include "app/resources/ResourcePreview.h"

#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/resources/ResourceTypeRegistry.h"
#include "core/resources/ResourceType.h"

namespace wf::app {

namespace {
constexpr int kPreviewScale = 1;
}

ResourcePreview::ResourcePreview(QWidget* parent) : QWidget(parent) {
    stack_ = new QStackedWidget(this);
    image_ = new QLabel(stack_);
    image_->setAlignment(Qt::AlignCenter);
    text_ = new QPlainTextEdit(stack_);
    text_->setReadOnly(true);
    none_ = new QLabel(stack_);
    none_->setAlignment(Qt::AlignCenter);
    none_->setWordWrap(true);
    stack_->addWidget(none_);
    stack_->addWidget(image_);
    stack_->addWidget(text_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(stack_);
    setMinimumWidth(200);
}

void ResourcePreview::Show(const wf::ResourceBlob* blob) {
    if (!blob) {
        none_->setText(QString());
        stack_->setCurrentWidget(none_);
        return;
    }
    QImage image = MakePreviewImage(*blob);
    if (!image.isNull()) {
        image_->setPixmap(QPixmap::fromImage(
            image.scaled(image.width() * kPreviewScale, image.height() * kPreviewScale)));
        stack_->setCurrentWidget(image_);
        return;
    }
    QString text = MakePreviewText(*blob);
    if (!text.isEmpty()) {
        text_->setPlainText(text);
        stack_->setCurrentWidget(text_);
        return;
    }
    none_->setText(QString::asprintf("%s %03d\n%u bytes", wf::TypeName(blob->type), blob->number,
                                     static_cast<unsigned>(blob->unpackedSize)));
    stack_->setCurrentWidget(none_);
}

}  // namespace wf::app
