/*
 * Builds a pic document from a resource blob or as a new pic, and passes each model change on as
 * picChanged, marking the document modified only when commands changed. Before saving, BeforeSave
 * may warn about missing palettes; Serialize then writes the pic through a byte stream and returns
 * its error if that fails. Both constructors register the document as the model's listener, and
 * the destructor removes it.
 */
#include "app/pic/PicDocument.h"

#include <QCheckBox>
#include <QMessageBox>
#include <algorithm>

#include "core/base/ByteStream.h"

namespace wf::app {

namespace {

wf::PicResource NewPic() {
    wf::PicResource pic;
    pic.InitNew();
    return pic;
}

// Once switched off, the missing-palette warning stays off until the program restarts.
bool paletteWarningOff = false;

void WarnMissingPalettes() {
    if (paletteWarningOff) return;
    QMessageBox box(QMessageBox::Warning, "Wrenfield", wf::kMissingPaletteWarning);
    // setCheckBox hands the check box to the message box, which is still alive when isChecked is
    // read after exec.
    auto* dontShow = new QCheckBox("Don't show this message again");
    box.setCheckBox(dontShow);
    box.exec();
    paletteWarningOff = dontShow->isChecked();
}

}  // namespace

PicDocument::PicDocument(wf::ResourceMap& map, Prompter& prompter, const wf::ResourceBlob& blob,
                         QObject* parent)
    : ResourceDocument(map, prompter, wf::ResourceType::Pic, blob.number, blob.package,
                       blob.Checksum(), parent),
      warnPalettes_(&WarnMissingPalettes) {
    wf::PicResource pic;
    // A failed load is kept in load_, not discarded: the model still gets the commands read so
    // far, and LoadedCleanly reports the failure.
    load_ = pic.Load(blob);
    model_.SetPic(std::move(pic));
    model_.AddListener(this);
}

PicDocument::PicDocument(wf::ResourceMap& map, Prompter& prompter, QObject* parent)
    : ResourceDocument(map, prompter, wf::ResourceType::Pic, wf::kNoNumber, 1, 0, parent),
      model_(NewPic()),
      warnPalettes_(&WarnMissingPalettes) {
    model_.AddListener(this);
}

PicDocument::~PicDocument() {
    model_.RemoveListener(this);
}

void PicDocument::SetZoom(int zoom) {
    // Example: SetZoom(20) clamps to 15, and a second SetZoom(15) returns without emitting, so
    // canvases hear only of real changes.
    zoom = std::clamp(zoom, kPicMinZoom, kPicMaxZoom);
    if (zoom == zoom_) return;
    zoom_ = zoom;
    emit zoomChanged(zoom_);
}

void PicDocument::OnPicChanged(std::uint32_t hints) {
    // Commands changing is what makes the pic differ from the saved one; moving the position
    // or choosing another preview palette does not.
    if (hints & wf::kPicHintCommands) SetModified(true);
    emit picChanged(hints);
}

wf::Valued<std::vector<std::uint8_t>> PicDocument::Serialize() const {
    wf::ByteStream stream;
    if (wf::Result r = model_.Pic().Serialize(stream); !r) return r;
    return stream.Take();
}

void PicDocument::BeforeSave() {
    if (!model_.Pic().HasAllPalettes() && warnPalettes_) warnPalettes_();
}

void PicDocument::OnPlaced(int number, int package) {
    model_.SetPlace(number, package);
}

}  // namespace wf::app
