#pragma once
// RasterWindow: the raster editor of a view, font or cursor. The pane shows the loops and cels
// (a font's characters) and the chosen cel enlarged, where the drawing tools work with the two
// colours of the colour bar; the commands change the chosen cels, the loops, and bring images in
// and out. Every change is one step of the document's undo stack.

#include <QImage>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "app/documents/ResourceWindow.h"
#include "app/raster/RasterDocument.h"
#include "app/raster/RasterTools.h"

class QAction;
class QActionGroup;
class QComboBox;
class QLabel;
class QToolBar;

namespace wf::app {

class CelCanvas;
class RasterColourBar;
class ViewPane;
struct EditorContext;

/// Edits one raster resource; it owns its document.
class RasterWindow : public ResourceWindow, private RasterToolHost {
    Q_OBJECT
  public:
    explicit RasterWindow(std::unique_ptr<RasterDocument> doc, QWidget* parent = nullptr);
    ~RasterWindow() override;

    RasterDocument& Document() override { return *doc_; }
    /// The whole resource as one picture (every loop and cel of a view).
    QImage Picture() const;
    /// The pane with the lists and the cel.
    ViewPane* View() const { return view_; }
    CelCanvas* Canvas() const;
    RasterColourBar* Colours() const { return colours_; }
    /// The window's action with this object name (a tool's name, "undo", "invert", ...).
    QAction* Action(const QString& name) const;
    /// Chooses a tool.
    void SetTool(RasterToolKind kind);

    /// The cel the tools draw on and the cels the whole-cel commands change.
    wf::CelIndex Current() const;
    std::vector<wf::CelIndex> Chosen() const;

    /// Replaces the current cel with an image (matched to the raster colours).
    bool ImportCelImage(const QImage& image, bool dither);
    /// Replaces the current loop (a view's) with one cel per image.
    bool ImportLoopImages(const std::vector<QImage>& images, bool dither);
    /// Imports image files as Image › Import does once they are chosen: one image into the
    /// current cel, several (or an animated image's frames) into the current loop of a view,
    /// after asking whether to dither; false when nothing was imported.
    bool ImportImageFiles(const QStringList& files);
    /// The current cel as an image, its transparent colour transparent.
    QImage CelImageOf(wf::CelIndex index) const;

    /// Clipboard commands on the selection (the whole cel without one).
    void Copy();
    void Cut();
    void Paste();

  private:
    // RasterToolHost.
    const wf::Cel* EditedCel() const override;
    void ShowDraft(const wf::Cel& cel, QRect changed) override;
    void DropDraft() override;
    void CommitCel(const QString& text, const wf::Cel& cel) override;
    std::uint8_t ButtonColour(Qt::MouseButton button) const override;
    void SetButtonColour(Qt::MouseButton button, std::uint8_t colour) override;
    void PlaceOrigin(QPoint point) override;
    std::optional<wf::CelRect> Selection() const override { return selection_; }
    void SetSelection(std::optional<wf::CelRect> selection) override;
    void Note(const QString& text) override;

    QAction* AddAction(QToolBar* bar, const QString& name, const QString& text,
                       const QString& shortcut = {});
    void BuildTools(QToolBar* bar);
    void BuildCommands(QToolBar* bar);
    void Redraw();
    /// Applies a change to a copy of every chosen cel as one step.
    void EditChosen(const QString& text, const std::function<void(wf::Cel&)>& change);
    /// Applies a change of a view's loops and cels as one step; tells the user when refused.
    void EditView(const QString& text,
                  const std::function<wf::Result(wf::ViewResource&, wf::CelIndex)>& change,
                  std::optional<wf::CelIndex> choose = std::nullopt);
    void ResizeCels();
    void ChooseMirror();
    void ImportImages();
    void ExportImages(bool sheet);
    void ShowTransparent();

    std::unique_ptr<RasterDocument> doc_;
    ViewPane* view_ = nullptr;
    RasterColourBar* colours_ = nullptr;
    QComboBox* transparent_ = nullptr;
    QLabel* status_ = nullptr;
    QActionGroup* tools_ = nullptr;
    std::unique_ptr<CanvasTool> tool_;
    std::optional<wf::CelRect> selection_;
    wf::CelIndex shown_{-1, -1};  ///< the cel the selection belongs to
};

}  // namespace wf::app
