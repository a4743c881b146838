#pragma once
// The raster editor's drawing tools, each a CanvasTool over a RasterToolHost (the window that
// holds the cel being edited, the two button colours and the selection). A tool draws into a
// draft copy of the cel, shows it as it goes, and hands the finished cel back as one edit.
// The kinds of tool are declared once in kRasterTools; the tool bar is built from it.

#include <QRect>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "app/base/CanvasTool.h"
#include "core/raster/Cel.h"

namespace wf::app {

/// What the raster tools work on.
class RasterToolHost {
  public:
    virtual ~RasterToolHost() = default;
    /// The cel being edited, null when none is shown.
    virtual const wf::Cel* EditedCel() const = 0;
    /// Shows a cel being drawn; `changed` is the area of cel pixels that differs from the last
    /// one shown (empty: everything).
    virtual void ShowDraft(const wf::Cel& cel, QRect changed) = 0;
    /// Shows the edited cel again in place of a draft.
    virtual void DropDraft() = 0;
    /// Stores the edited cel as one change of the document.
    virtual void CommitCel(const QString& text, const wf::Cel& cel) = 0;
    /// The colour a mouse button draws with.
    virtual std::uint8_t ButtonColour(Qt::MouseButton button) const = 0;
    virtual void SetButtonColour(Qt::MouseButton button, std::uint8_t colour) = 0;
    /// Sets the origin (a view's) or hot spot (a cursor's) to a cel pixel on every chosen cel.
    virtual void PlaceOrigin(QPoint point) = 0;
    /// The selected rectangle of cel pixels, if any.
    virtual std::optional<wf::CelRect> Selection() const = 0;
    virtual void SetSelection(std::optional<wf::CelRect> selection) = 0;
    /// Shows a short note in the status line.
    virtual void Note(const QString& text) = 0;
};

/// The raster editor's tools.
enum class RasterToolKind {
    Pencil,
    Line,
    Rectangle,
    SolidRectangle,
    RoundedRectangle,
    SolidRoundedRectangle,
    Ellipse,
    SolidEllipse,
    Fill,
    Picker,
    Select,
    Replace,
    Origin,
};

/// One tool as the tool bar offers it.
struct RasterToolInfo {
    RasterToolKind kind;
    const char* name;      ///< the action's object name
    const char* text;      ///< its text
    const char* shortcut;  ///< a single key
};

/// Every tool, in tool-bar order.
inline constexpr std::array<RasterToolInfo, 13> kRasterTools = {{
    {RasterToolKind::Pencil, "pencil", "&Pencil", "P"},
    {RasterToolKind::Line, "line", "&Line", "L"},
    {RasterToolKind::Rectangle, "rectangle", "&Rectangle", "R"},
    {RasterToolKind::SolidRectangle, "solidRectangle", "Solid rectangle", "Shift+R"},
    {RasterToolKind::RoundedRectangle, "roundedRectangle", "R&ounded rectangle", "O"},
    {RasterToolKind::SolidRoundedRectangle, "solidRoundedRectangle", "Solid rounded rectangle",
     "Shift+O"},
    {RasterToolKind::Ellipse, "ellipse", "&Ellipse", "E"},
    {RasterToolKind::SolidEllipse, "solidEllipse", "Solid ellipse", "Shift+E"},
    {RasterToolKind::Fill, "fill", "&Fill", "F"},
    {RasterToolKind::Picker, "picker", "Colour pic&ker", "K"},
    {RasterToolKind::Select, "select", "&Select", "S"},
    {RasterToolKind::Replace, "replace", "Replace colo&ur", "U"},
    {RasterToolKind::Origin, "origin", "Set origin or &hotspot", "H"},
}};

/// A new tool of a kind working on `host`.
std::unique_ptr<CanvasTool> MakeRasterTool(RasterToolKind kind, RasterToolHost& host);

/// "x, y: colour c" for a cel pixel, or "x, y" outside the cel.
QString PixelStatus(const wf::Cel* cel, QPoint point);

}  // namespace wf::app
