#pragma once
// The pictures each resource type can be shown as: a thumbnail for the thumbnail list and a
// preview for the preview pane. One table indexed by type; a type without an entry has no
// picture yet.

#include <QImage>
#include <QString>

#include "core/resources/EncodedBitmap.h"
#include "core/resources/ResourceBlob.h"

namespace wf::app {

/// Size of a pic thumbnail.
inline constexpr int kThumbnailWidth = 160;
inline constexpr int kThumbnailHeight = 95;

/// True when the type's list can show thumbnails.
bool HasThumbnails(int type);
/// The thumbnail of a resource (null when it cannot be made). Safe on any thread.
QImage MakeThumbnail(const wf::ResourceBlob& blob);
/// The preview image of a resource (null when the type has none).
QImage MakePreviewImage(const wf::ResourceBlob& blob);
/// The preview text of a resource, for types shown as text (empty when none).
QString MakePreviewText(const wf::ResourceBlob& blob);

/// The picture a resource is hidden in when exported as an encoded bitmap: its type's own
/// picture when that is large enough, else a plain grey square.
wf::DisplayImage MakeDisplayImage(const wf::ResourceBlob& blob);

}  // namespace wf::app
