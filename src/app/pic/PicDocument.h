#pragma once
// PicDocument: the document of an open pic. It owns core's PicEditModel (the commands, the
// editing position, the one-step undo, the floating paste and the cached screens), turns the
// model's change hints into Qt signals, keeps the modified mark, holds the zoom shared by the
// document's canvases, and saves the pic through ResourceDocument.

#include <QString>
#include <functional>

#include "app/documents/ResourceDocument.h"
#include "core/pic/PicEditModel.h"
#include "core/resources/ResourceBlob.h"

namespace wf::app {

/// Zoom factors a pic canvas offers.
inline constexpr int kPicMinZoom = 1;
inline constexpr int kPicMaxZoom = 15;

/// An open pic.
class PicDocument : public ResourceDocument, private wf::PicEditListener {
    Q_OBJECT
  public:
    /// A document over a pic resource read from a blob; the position is at the end.
    PicDocument(wf::ResourceMap& map, Prompter& prompter, const wf::ResourceBlob& blob,
                QObject* parent = nullptr);
    /// A document over a new pic (the four default palettes, every screen off).
    PicDocument(wf::ResourceMap& map, Prompter& prompter, QObject* parent = nullptr);
    ~PicDocument() override;

    wf::PicEditModel& Model() { return model_; }
    const wf::PicEditModel& Model() const { return model_; }
    const wf::PicResource& Pic() const { return model_.Pic(); }
    /// Whether the resource's bytes were read completely; LoadError() says why not.
    bool LoadedCleanly() const { return load_.ok(); }
    QString LoadError() const { return QString::fromStdString(load_.Text()); }
    /// The editing position (commands before it are drawn).
    std::size_t Position() const { return model_.Position(); }
    void SetPosition(std::size_t position) { model_.SetPosition(position); }

    /// Pixels per pic pixel, kPicMinZoom..kPicMaxZoom.
    int Zoom() const { return zoom_; }
    /// Sets the zoom (clamped) and tells every canvas of the document.
    void SetZoom(int zoom);

    /// Replaces the question asked before saving a pic that lacks a palette (tests answer it).
    void SetPaletteWarning(std::function<void()> warn) { warnPalettes_ = std::move(warn); }

  signals:
    /// The model changed; `hints` are its hint bits (kPicHint...).
    void picChanged(quint32 hints);
    void zoomChanged(int zoom);

  protected:
    wf::Valued<std::vector<std::uint8_t>> Serialize() const override;
    void OnPlaced(int number, int package) override;
    void BeforeSave() override;

  private:
    void OnPicChanged(std::uint32_t hints) override;

    wf::PicEditModel model_;
    wf::Result load_;
    int zoom_ = 2;
    std::function<void()> warnPalettes_;
};

}  // namespace wf::app
