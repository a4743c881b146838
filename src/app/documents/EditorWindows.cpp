/*
 * Builds editor windows from resource blobs or for new resources, and puts them into the main
 * frame's MDI area. The type number picks the document and view: text, vocab, or view, font and
 * cursor, which share one preview view. The Open functions first look for a window already on that
 * resource, then build one through the Make functions and hand it to AddEditorWindow, which
 * ignores null.
 */
#include "app/documents/EditorWindows.h"

#include <QFontDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>

#include "app/documents/CResourceDoc.h"
#include "app/documents/CResourceView.h"
#include "app/raster/CRasterDoc.h"
#include "app/raster/CRasterPreviewView.h"
#include "app/raster/QtGlyphSource.h"
#include "app/shell/CApplication.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/Prompter.h"
#include "app/vocab/CTextDoc.h"
#include "app/vocab/CTextView.h"
#include "app/vocab/CVocabDoc.h"
#include "app/vocab/CVocabView.h"
#include "core/vocab/VocabResourceIo.h"

namespace wf::app {

namespace {
constexpr int kViewType = 0, kTextType = 3, kVocabType = 6, kFontType = 7, kCursorType = 8;
}

CResourceView* MakeEditorWindow(wf::ResourceMap& map, Prompter& prompter,
                                const wf::ResourceBlob& blob) {
    switch (blob.type) {
        case kTextType: {
            wf::TextResource text;
            text.Load(blob);
            return new CTextView(
                std::make_unique<CTextDoc>(map, prompter, std::move(text), blob.Checksum()));
        }
        case kVocabType:
            // Only the parser vocab number opens; any other vocab blob gets a warning and no
            // window.
            if (blob.number != wf::kParserVocabNumber) {
                prompter.Warning("Only Vocab 000 is editable.");
                return nullptr;
            }
            return new CVocabView(std::make_unique<CVocabDoc>(map, prompter, blob));
        case kViewType:
        case kFontType:
        case kCursorType: {
            // Read yields nothing when the blob does not parse as its raster type; the user is
            // warned and no window is made.
            std::optional<RasterVariant> resource = CRasterDoc::Read(blob);
            if (!resource) {
                prompter.Warning("Invalid resource.");
                return nullptr;
            }
            return new CRasterPreviewView(
                std::make_unique<CRasterDoc>(map, prompter, std::move(*resource), blob.Checksum()));
        }
        default:
            return nullptr;
    }
}

CResourceView* MakeNewEditorWindow(wf::ResourceMap& map, Prompter& prompter, int type) {
    if (type == kTextType)
        return new CTextView(std::make_unique<CTextDoc>(map, prompter, wf::TextResource{}, 0));
    // Every type but text goes to CRasterDoc::New, which yields nothing for types it cannot
    // create, so null comes back here without a warning.
    std::optional<RasterVariant> resource = CRasterDoc::New(type);
    if (!resource) return nullptr;
    return new CRasterPreviewView(
        std::make_unique<CRasterDoc>(map, prompter, std::move(*resource), 0));
}

void AddEditorWindow(CMainFrame& frame, CResourceView* view) {
    if (!view) return;
    QMdiSubWindow* window = frame.AddDocument(view);
    QObject::connect(view, &CResourceView::statusChanged, &frame,
                     [&frame, view](const QString& text) {
                         if (frame.MdiArea()->activeSubWindow() &&
                             frame.MdiArea()->activeSubWindow()->widget() == view)
                             frame.statusBar()->showMessage(text);
                     });
    frame.MdiArea()->setActiveSubWindow(window);
    frame.statusBar()->showMessage(view->statusTip());
}

void OpenEditorWindow(CMainFrame& frame, const wf::ResourceBlob& blob) {
    // A blob without a number compares as -1, the number a new document carries.
    int number = blob.number == wf::kAnyNumber ? -1 : blob.number;
    for (QMdiSubWindow* window : frame.MdiArea()->subWindowList()) {
        auto* view = qobject_cast<CResourceView*>(window->widget());
        // A match needs the same type, number and checksum, so another version of the same
        // resource opens in a window of its own.
        if (view && view->Doc().Type() == blob.type && view->Doc().Number() == number &&
            view->Doc().Checksum() == blob.Checksum()) {
            frame.MdiArea()->setActiveSubWindow(window);
            return;
        }
    }
    CApplication& app = frame.App();
    AddEditorWindow(frame, MakeEditorWindow(app.Map(), app.Prompts(), blob));
}

void OpenFontFromSystemFont(CMainFrame& frame) {
    bool chosen = false;
    QFont font =
        QFontDialog::getFont(&chosen, QFont(), &frame, "Create a new font from a system font");
    // A cancelled font dialog opens nothing.
    if (!chosen) return;
    CApplication& app = frame.App();
    AddEditorWindow(frame, new CRasterPreviewView(std::make_unique<CRasterDoc>(
                               app.Map(), app.Prompts(), FontFromSystemFont(font), 0)));
}

void OpenNewEditorWindow(CMainFrame& frame, int type) {
    CApplication& app = frame.App();
    AddEditorWindow(frame, MakeNewEditorWindow(app.Map(), app.Prompts(), type));
}

}  // namespace wf::app
