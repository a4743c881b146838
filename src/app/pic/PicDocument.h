#pragma once
// PicDocument: the document of an open pic. It owns the pic's commands, the position up to
// which they are drawn, and the three screens rendered up to that position.

#include <QObject>
#include <QString>

#include "core/pic/PicResource.h"
#include "core/pic/PicScreens.h"
#include "core/resources/ResourceBlob.h"

namespace wf::app {

/// An open pic and its rendered screens.
class PicDocument : public QObject {
    Q_OBJECT
  public:
    /// A document over a pic resource read from a blob; the position is at the end.
    explicit PicDocument(const wf::ResourceBlob& blob, QObject* parent = nullptr);
    /// A document over a new, empty pic.
    explicit PicDocument(QObject* parent = nullptr);

    const wf::PicResource& Pic() const { return pic_; }
    /// False when the resource's bytes could not be read completely.
    bool LoadedCleanly() const { return loadedCleanly_; }
    /// The number of commands drawn (0..command count).
    std::size_t Position() const { return position_; }
    /// Draws the commands before `position` (clamped to the list) and notifies.
    void SetPosition(std::size_t position);
    const wf::PicScreens& Screens() const { return screens_; }
    /// "Pic.%03d", or "Pic - new" for a pic without a number.
    QString Title() const;

  signals:
    void changed();

  private:
    void Render();

    wf::PicResource pic_;
    std::uint32_t checksum_ = 0;
    bool loadedCleanly_ = true;
    std::size_t position_ = 0;
    wf::PicScreens screens_;
};

}  // namespace wf::app
