#pragma once
// Preview texts of text resources and the parser vocabulary for the preview pane.

#include <QString>

#include "core/resources/ResourceBlob.h"

namespace wf::app {

/// Each string of a text resource on its own line, "N: text" (line feeds and tabs shown as
/// escape pairs).
QString TextPreview(const wf::ResourceBlob& blob);
/// For vocab 000, each word group on its own line: number, words and class; empty for other
/// vocab resources.
QString VocabPreview(const wf::ResourceBlob& blob);

}  // namespace wf::app
