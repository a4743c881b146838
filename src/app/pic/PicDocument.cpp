#include "app/pic/PicDocument.h"

#include "core/pic/PicDrawing.h"
#include "core/resources/ResourceType.h"

namespace wf::app {

PicDocument::PicDocument(const wf::ResourceBlob& blob, QObject* parent)
    : QObject(parent), checksum_(blob.Checksum()) {
    loadedCleanly_ = Succeeded(pic_.Load(blob));
    position_ = pic_.commands.size();
    Render();
}

PicDocument::PicDocument(QObject* parent) : QObject(parent) {
    pic_.InitNew();
    position_ = pic_.commands.size();
    Render();
}

void PicDocument::SetPosition(std::size_t position) {
    position = std::min(position, pic_.commands.size());
    if (position == position_) return;
    position_ = position;
    Render();
    emit changed();
}

void PicDocument::Render() {
    wf::RenderPic(pic_.commands, position_, screens_);
}

QString PicDocument::Title() const {
    const char* type = wf::TypeName(wf::ResourceType::Pic);
    if (pic_.number < 0) return QString("%1 - new").arg(type);
    return QString::asprintf("%s.%03d", type, pic_.number);
}

}  // namespace wf::app
