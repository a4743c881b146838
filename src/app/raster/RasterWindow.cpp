/*
 * Edits one raster resource (a view, cursor, font or other kind) in a window with tool, command
 * and colour bars above a ViewPane and a status line below. The window acts as the RasterToolHost
 * handed to each tool: EditedCel is the cel at the loop list's current index, drafts go to the
 * pane's canvas, and finished cels go through the document's EditCels. Commands that touch several
 * cels go through EditChosen and structural view edits through EditView, each as one document
 * edit. Every contentsChanged from the document runs Redraw, so the pane, selection and
 * transparent box follow undo and redo too.
 */
#include "app/raster/RasterWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QImageReader>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/base/Prompter.h"
#include "app/pic/ImageFiles.h"
#include "app/raster/CelCanvas.h"
#include "app/raster/RasterColourBar.h"
#include "app/raster/RasterImages.h"
#include "app/raster/ViewLoopList.h"
#include "app/raster/ViewPane.h"
#include "core/raster/CelDrawing.h"
#include "core/raster/CelImport.h"

namespace wf::app {

namespace {

// The cels a clipboard copy holds while the program runs, so that a cel pasted into another
// cel or view keeps its exact colours and transparent colour.
std::optional<wf::Cel>& CopiedPiece() {
    // A function-local static: one piece for the whole program run, shared by every raster window,
    // and empty until the first Copy.
    static std::optional<wf::Cel> piece;
    return piece;
}

// Only `dither` and `transparent` are set; every other field keeps CelImportOptions' default.
wf::CelImportOptions ImportOptions(bool dither, std::uint8_t transparent) {
    wf::CelImportOptions options;
    options.dither = dither;
    options.transparent = transparent;
    return options;
}

}  // namespace

// The widgets are made before BuildTools and BuildCommands run, since their actions and lambdas
// reach them through Canvas() and the other members.
RasterWindow::RasterWindow(std::unique_ptr<RasterDocument> doc, QWidget* parent)
    : ResourceWindow(parent), doc_(std::move(doc)) {
    view_ = new ViewPane;
    colours_ = new RasterColourBar;
    status_ = new QLabel;
    transparent_ = new QComboBox;
    // Items go in order from colour 0, so an item's index equals its colour; ShowTransparent
    // relies on this when it calls setCurrentIndex with a colour.
    for (int c = 0; c <= wf::kMaxRasterColour; ++c) transparent_->addItem(QString::number(c), c);
    transparent_->setToolTip("The chosen cels' transparent colour");

    auto* tools = new QToolBar;
    BuildTools(tools);
    auto* commands = new QToolBar;
    BuildCommands(commands);
    auto* side = new QToolBar;
    side->addWidget(colours_);
    side->addSeparator();
    // Only views show the transparent colour box.
    if (doc_->Raster().Kind() == wf::RasterKind::View) {
        side->addWidget(new QLabel(" Transparent: "));
        side->addWidget(transparent_);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tools);
    layout->addWidget(commands);
    layout->addWidget(side);
    layout->addWidget(view_, 1);
    layout->addWidget(status_);

    // The canvas's status text and Note both write this label, so whichever comes last is shown.
    connect(Canvas(), &CelCanvas::statusChanged, status_, &QLabel::setText);
    // ShowTransparent runs on every choice, but the tool is cancelled and the selection cleared
    // only when the index really changes. A change to the chosen cel therefore keeps the selection
    // and any tool in progress.
    connect(view_->List(), &ViewLoopList::chosen, this, [this](wf::CelIndex index) {
        ShowTransparent();
        if (index == shown_) return;  // the same cel shown again after a change
        shown_ = index;
        if (tool_) tool_->Cancel();
        SetSelection(std::nullopt);
    });
    // The item's data is the colour; it is applied to every chosen cel as one edit named
    // "Transparent colour".
    connect(transparent_, &QComboBox::activated, this, [this](int index) {
        const int colour = transparent_->itemData(index).toInt();
        EditChosen("Transparent colour",
                   [colour](wf::Cel& cel) { cel.transparent = static_cast<std::uint8_t>(colour); });
    });
    // Redraw fills the pane once before any change arrives. SetTool comes last because it needs
    // the canvas and the tool actions that BuildTools made, and it checks the pencil's action.
    AttachDoc(*doc_);
    connect(doc_.get(), &ResourceDocument::contentsChanged, this, &RasterWindow::Redraw);
    Redraw();
    SetTool(RasterToolKind::Pencil);
}

RasterWindow::~RasterWindow() {
    // The canvas goes down with the window after the tool it points at.
    if (view_) view_->Canvas()->SetTool(nullptr);
}

CelCanvas* RasterWindow::Canvas() const {
    return view_->Canvas();
}

// std::visit calls the RasterPicture overload that matches whichever resource type the document
// holds.
QImage RasterWindow::Picture() const {
    return std::visit([](const auto& r) { return RasterPicture(r); }, doc_->Resource());
}

// A linear search by object name over the window's own actions. It returns null when no action has
// the name, such as "origin" in a font window.
QAction* RasterWindow::Action(const QString& name) const {
    for (QAction* action : actions())
        if (action->objectName() == name) return action;
    return nullptr;
}

// Every action is added to the window itself, so with WidgetWithChildrenShortcut its key works
// while focus is anywhere inside this window. The tooltip strips mnemonic ampersands: "&Pencil"
// with "P" gives "Pencil (P)". Without a shortcut no tooltip is set. `bar` may be null for actions
// that live only in a menu.
QAction* RasterWindow::AddAction(QToolBar* bar, const QString& name, const QString& text,
                                 const QString& shortcut) {
    auto* action = new QAction(text, this);
    action->setObjectName(name);
    if (!shortcut.isEmpty()) {
        action->setShortcut(QKeySequence(shortcut));
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        action->setToolTip(QString("%1 (%2)").arg(QString(text).remove('&'), shortcut));
    }
    addAction(action);
    if (bar) bar->addAction(action);
    return action;
}

void RasterWindow::BuildTools(QToolBar* bar) {
    // An exclusive QActionGroup, so checking one tool's action unchecks the others.
    tools_ = new QActionGroup(this);
    for (const RasterToolInfo& info : kRasterTools) {
        if (info.kind == RasterToolKind::Origin && doc_->Raster().Kind() == wf::RasterKind::Font)
            continue;  // glyphs have no origin
        QAction* action = AddAction(bar, info.name, info.text, info.shortcut);
        action->setCheckable(true);
        tools_->addAction(action);
        // Each lambda keeps its own copy of the kind.
        connect(action, &QAction::triggered, this, [this, kind = info.kind] { SetTool(kind); });
    }
    bar->addSeparator();
    // Undo and redo come from the document's undo stack, which disables them and renames their
    // text as the stack changes. Redo also answers Ctrl+Y.
    QAction* undo = doc_->Undo().createUndoAction(this, "&Undo");
    undo->setObjectName("undo");
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = doc_->Undo().createRedoAction(this, "&Redo");
    redo->setObjectName("redo");
    redo->setShortcuts({QKeySequence::Redo, QKeySequence("Ctrl+Y")});
    for (QAction* action : {undo, redo}) {
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
        bar->addAction(action);
    }
    QAction* grid = AddAction(bar, "grid", "&Grid", "G");
    grid->setCheckable(true);
    connect(grid, &QAction::toggled, this, [this](bool on) { Canvas()->SetGrid(on); });
}

void RasterWindow::BuildCommands(QToolBar* bar) {
    const bool isView = doc_->Raster().Kind() == wf::RasterKind::View;
    // Makes a tool-bar button that opens its menu on the first click.
    auto menuButton = [&](const QString& text) {
        auto* menu = new QMenu(text, this);
        auto* button = new QToolButton;
        button->setText(text);
        button->setMenu(menu);
        button->setPopupMode(QToolButton::InstantPopup);
        bar->addWidget(button);
        return menu;
    };
    // Menu commands get no tool-bar entry of their own (a null bar), only a place in `menu`.
    auto add = [&](QMenu* menu, const QString& name, const QString& text, std::function<void()> run,
                   const QString& shortcut = {}) {
        QAction* action = AddAction(nullptr, name, text, shortcut);
        menu->addAction(action);
        connect(action, &QAction::triggered, this, std::move(run));
        return action;
    };

    QMenu* edit = menuButton("&Edit");
    add(
        edit, "copy", "&Copy", [this] { Copy(); }, "Ctrl+C");
    add(
        edit, "cut", "Cu&t", [this] { Cut(); }, "Ctrl+X");
    add(
        edit, "paste", "&Paste", [this] { Paste(); }, "Ctrl+V");
    add(
        edit, "selectAll", "Select &all",
        [this] {
            // Selects the whole cel; it does nothing when no cel is shown.
            if (const wf::Cel* cel = EditedCel())
                SetSelection(wf::CelRect{0, 0, cel->width, cel->height});
        },
        "Ctrl+A");
    // Del belongs to this window: it clears what is selected to the transparent colour.
    add(
        edit, "deleteSelection", "&Delete selection",
        [this] {
            // Needs both a cel and a selection. The selected area is filled with the cel's own
            // transparent colour on a copy, and that copy is committed as one change.
            const wf::Cel* cel = EditedCel();
            if (!cel || !selection_) return;
            wf::Cel cleared = *cel;
            wf::FillRegion(cleared, *selection_, cel->transparent);
            CommitCel("Delete selection", cleared);
        },
        "Del");

    QMenu* image = menuButton("&Image");
    // Acts on every chosen cel. The flip lambdas read `selection_` when they run, not when the
    // menu is built.
    add(image, "invert", "&Invert image", [this] { EditChosen("Invert image", wf::InvertCel); });
    add(image, "greyscale", "Convert to &greyscale",
        [this] { EditChosen("Convert to greyscale", wf::GreyscaleCel); });
    add(image, "flipHorizontal", "Flip &Horizontal", [this] {
        EditChosen("Flip Horizontal",
                   [this](wf::Cel& cel) { wf::FlipCelHorizontal(cel, selection_); });
    });
    add(image, "flipVertical", "Flip &vertical", [this] {
        EditChosen("Flip vertical", [this](wf::Cel& cel) { wf::FlipCelVertical(cel, selection_); });
    });
    // The size command exists only when the raster says its cels can be resized.
    if (doc_->Raster().CanResize()) add(image, "size", "Cel &size...", [this] { ResizeCels(); });
    image->addSeparator();
    add(image, "import", "I&mport image...", [this] { ImportImages(); });
    add(image, "exportFrames", "&Export as PNG frames...", [this] { ExportImages(false); });
    add(image, "exportSheet", "Export as sprite &sheet...", [this] { ExportImages(true); });

    // Cel and loop commands exist only for views.
    if (!isView) return;
    QMenu* cels = menuButton("&Cels");
    // InsertCel works at the last cel's index, then MoveCel moves index `last` to `last + 1`. With
    // 3 cels: last = 2, the loop grows to 4, and index 2 moves to 3.
    add(cels, "addCel", "&Add cel", [this] {
        EditView("Add cel", [](wf::ViewResource& v, wf::CelIndex at) {
            const int last = v.CelCount(at.loop) - 1;
            if (wf::Result r = v.InsertCel(at.loop, last, false); !r) return r;
            return v.MoveCel(at.loop, last, last + 1);
        });
        // This runs after EditView and reads the cel count again, so it picks the loop's last cel
        // at that point.
        view_->List()->Choose({Current().loop, doc_->Raster().CelCount(Current().loop) - 1});
    });
    add(cels, "insertCel", "&Insert cel", [this] {
        EditView("Insert cel", [](wf::ViewResource& v, wf::CelIndex at) {
            return v.InsertCel(at.loop, at.cel, false);
        });
    });
    // After the edit, the cel one past the current one is chosen.
    add(cels, "duplicateCel", "D&uplicate cel", [this] {
        EditView(
            "Duplicate cel",
            [](wf::ViewResource& v, wf::CelIndex at) { return v.InsertCel(at.loop, at.cel, true); },
            wf::CelIndex{Current().loop, Current().cel + 1});
    });
    add(cels, "deleteCel", "&Delete cel", [this] {
        EditView("Delete cel",
                 [](wf::ViewResource& v, wf::CelIndex at) { return v.DeleteCel(at.loop, at.cel); });
    });
    // The chosen index moves by the same step, so the list follows the moved cel.
    add(cels, "celLeft", "Move cel &left", [this] {
        EditView(
            "Move cel",
            [](wf::ViewResource& v, wf::CelIndex at) {
                return v.MoveCel(at.loop, at.cel, at.cel - 1);
            },
            wf::CelIndex{Current().loop, Current().cel - 1});
    });
    add(cels, "celRight", "Move cel &right", [this] {
        EditView(
            "Move cel",
            [](wf::ViewResource& v, wf::CelIndex at) {
                return v.MoveCel(at.loop, at.cel, at.cel + 1);
            },
            wf::CelIndex{Current().loop, Current().cel + 1});
    });

    QMenu* loops = menuButton("&Loops");
    add(loops, "addLoop", "&Add loop", [this] {
        // The chosen loop is the loop count read before the edit. With 4 loops this picks {4, 0},
        // the loop that the edit adds.
        EditView(
            "Add loop",
            [](wf::ViewResource& v, wf::CelIndex) { return v.InsertLoop(v.LoopCount() - 1, true); },
            wf::CelIndex{doc_->Raster().LoopCount(), 0});
    });
    add(loops, "insertLoop", "&Insert loop", [this] {
        EditView("Insert loop",
                 [](wf::ViewResource& v, wf::CelIndex at) { return v.InsertLoop(at.loop, false); });
    });
    add(loops, "duplicateLoop", "D&uplicate loop", [this] {
        EditView(
            "Duplicate loop",
            [](wf::ViewResource& v, wf::CelIndex at) {
                // The code treats `at.loop + 1` as the new loop and copies the current loop's cels
                // and `kept` into it.
                if (wf::Result r = v.InsertLoop(at.loop, true); !r) return r;
                wf::Loop& copy = v.loops[static_cast<std::size_t>(at.loop + 1)];
                copy.cels = v.loops[static_cast<std::size_t>(at.loop)].cels;
                copy.kept = v.loops[static_cast<std::size_t>(at.loop)].kept;
                return wf::Result{};
            },
            wf::CelIndex{Current().loop + 1, 0});
    });
    add(loops, "deleteLoop", "&Delete loop", [this] {
        EditView("Delete loop",
                 [](wf::ViewResource& v, wf::CelIndex at) { return v.DeleteLoop(at.loop); });
    });
    add(loops, "loopUp", "Move loop &up", [this] {
        EditView(
            "Move loop",
            [](wf::ViewResource& v, wf::CelIndex at) { return v.MoveLoop(at.loop, at.loop - 1); },
            wf::CelIndex{Current().loop - 1, 0});
    });
    // As with moving up, the chosen loop follows the moved one.
    add(loops, "loopDown", "Move loop do&wn", [this] {
        EditView(
            "Move loop",
            [](wf::ViewResource& v, wf::CelIndex at) { return v.MoveLoop(at.loop, at.loop + 1); },
            wf::CelIndex{Current().loop + 1, 0});
    });
    add(loops, "mirror", "&Mirror of...", [this] { ChooseMirror(); });
}

// The old tool is detached before the new one is made. The matching action is checked by name; a
// kind with no action, such as the origin tool in a font window, checks nothing.
void RasterWindow::SetTool(RasterToolKind kind) {
    Canvas()->SetTool(nullptr);  // the old tool finishes before it goes
    tool_ = MakeRasterTool(kind, *this);
    Canvas()->SetTool(tool_.get());
    for (const RasterToolInfo& info : kRasterTools)
        if (info.kind == kind)
            if (QAction* action = Action(info.name)) action->setChecked(true);
}

wf::CelIndex RasterWindow::Current() const {
    return view_->List()->Current();
}

// The list's chosen cels, or else the current cel alone if it exists. This is empty when neither
// exists, and then EditChosen changes nothing.
std::vector<wf::CelIndex> RasterWindow::Chosen() const {
    std::vector<wf::CelIndex> chosen = view_->List()->ChosenCels();
    if (chosen.empty() && doc_->Raster().CelAt(Current())) chosen.push_back(Current());
    return chosen;
}

// Reloads the pane from the document. A selection is dropped when no cel is left to hold it, and
// the kept selection is handed to the canvas again.
void RasterWindow::Redraw() {
    view_->SetResource(doc_->Resource());
    if (selection_ && !EditedCel()) SetSelection(std::nullopt);
    Canvas()->SetSelection(selection_);
    ShowTransparent();
}

void RasterWindow::ShowTransparent() {
    // This works because item index and colour are the same (see the constructor).
    if (const wf::Cel* cel = EditedCel()) transparent_->setCurrentIndex(cel->transparent);
}

const wf::Cel* RasterWindow::EditedCel() const {
    // Null when the list's current index names no existing cel, for example after the last cel of
    // a loop was deleted.
    return doc_->Raster().CelAt(Current());
}

void RasterWindow::ShowDraft(const wf::Cel& cel, QRect changed) {
    Canvas()->ShowDraft(cel, changed);
}

void RasterWindow::DropDraft() {
    // Nothing happens when no cel is shown.
    if (const wf::Cel* cel = EditedCel()) Canvas()->SetCel(*cel);
}

void RasterWindow::CommitCel(const QString& text, const wf::Cel& cel) {
    // The current cel is replaced in one edit; when the document refuses it, only a note is shown.
    if (!doc_->EditCels(text, {{Current(), cel}})) Note("The cel could not take that change.");
    // The format may have kept the cel otherwise (a cursor's three colours): show what it holds.
    DropDraft();
}

std::uint8_t RasterWindow::ButtonColour(Qt::MouseButton button) const {
    return colours_->Colour(button);
}

void RasterWindow::SetButtonColour(Qt::MouseButton button, std::uint8_t colour) {
    colours_->SetColour(button, colour);
}

// A cursor stores the clicked pixel as its hot spot, narrowed to int8. Other kinds convert the
// pixel with OriginPlacementFor, then clamp x to -128..127 and y to 0..kMaxYPlacement; a placement
// x of 200 becomes 127. The lambda captures by reference, which holds because EditChosen runs it
// at once.
void RasterWindow::PlaceOrigin(QPoint point) {
    const bool cursor = doc_->Raster().Kind() == wf::RasterKind::Cursor;
    EditChosen(cursor ? "Set hotspot" : "Set origin", [&](wf::Cel& cel) {
        if (cursor) {
            cel.x = static_cast<std::int8_t>(point.x());
            cel.y = static_cast<std::int8_t>(point.y());
            return;
        }
        auto [x, y] = wf::OriginPlacementFor(cel, point.x(), point.y());
        cel.x = static_cast<std::int8_t>(std::clamp(x, -128, 127));
        cel.y = static_cast<std::int8_t>(std::clamp(y, 0, wf::kMaxYPlacement));
    });
}

// The selection is kept in the window and also handed to the canvas, which draws it.
void RasterWindow::SetSelection(std::optional<wf::CelRect> selection) {
    selection_ = selection;
    Canvas()->SetSelection(selection);
}

void RasterWindow::Note(const QString& text) {
    status_->setText(text);
}

// Each chosen cel is copied, changed and collected, and all of them go to EditCels together as one
// named change. Each chosen index must resolve to a cel, since CelAt's result is dereferenced
// without a check.
void RasterWindow::EditChosen(const QString& text, const std::function<void(wf::Cel&)>& change) {
    std::vector<std::pair<wf::CelIndex, wf::Cel>> cels;
    for (wf::CelIndex index : Chosen()) {
        wf::Cel cel = *doc_->Raster().CelAt(index);
        change(cel);
        cels.emplace_back(index, std::move(cel));
    }
    if (!cels.empty() && !doc_->EditCels(text, cels)) Note("The cels could not take that change.");
}

void RasterWindow::EditView(
    const QString& text, const std::function<wf::Result(wf::ViewResource&, wf::CelIndex)>& change,
    std::optional<wf::CelIndex> choose) {
    // The current index is read before the edit, so `change` gets the cel and loop that were
    // current when the command started.
    const wf::CelIndex at = Current();
    wf::Result r = doc_->EditResource(text, [&](RasterVariant& resource) {
        auto* view = std::get_if<wf::ViewResource>(&resource);
        // Non-view resources fail with a message that ends up in the status line.
        return view ? change(*view, at) : wf::Result::Fail(wf::kInvalidArg, "Not a view.");
    });
    if (!r) {
        Note(QString::fromStdString(r.Text()));
        return;
    }
    // A cel is chosen only when the edit succeeded.
    if (choose) view_->List()->Choose(*choose);
}

// Limits are kMaxCelWidth and kMaxCelHeight for views and 255 otherwise. The size is taken as a
// change against the edited cel and applied to every chosen cel, clamped to the same limits.
// Changing the edited cel from 10 wide to 16 gives dw = 6, so a chosen cel 30 wide becomes 36.
void RasterWindow::ResizeCels() {
    const wf::Cel* cel = EditedCel();
    if (!cel) return;
    const bool isView = doc_->Raster().Kind() == wf::RasterKind::View;
    QDialog dialog(this);
    dialog.setWindowTitle("Cel size");
    auto* form = new QFormLayout(&dialog);
    auto* width = new QSpinBox;
    width->setRange(1, isView ? wf::kMaxCelWidth : 255);
    width->setValue(cel->width);
    auto* height = new QSpinBox;
    height->setRange(1, isView ? wf::kMaxCelHeight : 255);
    height->setValue(cel->height);
    auto* rule = new QComboBox;
    rule->addItem("Keep the top-left corner", int(wf::SizeRule::KeepTopLeft));
    rule->addItem("Keep the bottom-right corner", int(wf::SizeRule::KeepBottomRight));
    rule->addItem("Stretch", int(wf::SizeRule::Stretch));
    auto* x = new QSpinBox;
    x->setRange(-128, 127);
    x->setValue(cel->x);
    auto* y = new QSpinBox;
    y->setRange(0, wf::kMaxYPlacement);
    // The box cannot show a y outside 0..kMaxYPlacement, so the cel's y is clamped before it is
    // shown.
    y->setValue(std::clamp(int{cel->y}, 0, wf::kMaxYPlacement));
    form->addRow("Width:", width);
    form->addRow("Height:", height);
    form->addRow("Pixels:", rule);
    if (isView) {
        form->addRow("Placement x:", x);
        form->addRow("Placement y:", y);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() != QDialog::Accepted) return;
    const int dw = width->value() - cel->width;
    const int dh = height->value() - cel->height;
    const auto how = static_cast<wf::SizeRule>(rule->currentData().toInt());
    // Placement is written only when a view's x or y boxes differ from the edited cel, and then
    // every chosen cel gets the same x and y.
    const bool placed = isView && (x->value() != cel->x || y->value() != cel->y);
    EditChosen("Cel size", [&](wf::Cel& c) {
        // Every chosen cel changes by the same amount.
        wf::ResizeCel(c, std::clamp(c.width + dw, 1, width->maximum()),
                      std::clamp(c.height + dh, 1, height->maximum()), how, c.transparent);
        if (placed) {
            c.x = static_cast<std::int8_t>(x->value());
            c.y = static_cast<std::int8_t>(y->value());
        }
    });
}

void RasterWindow::ChooseMirror() {
    // std::get needs a view; this command is only built in the Loops menu, which exists for views
    // alone.
    const auto& view = std::get<wf::ViewResource>(doc_->Resource());
    const int loop = Current().loop;
    // The current loop is left out, so a loop cannot be offered as its own mirror.
    QStringList choices{"None"};
    for (int l = 0; l < view.LoopCount(); ++l)
        if (l != loop) choices << QString("Loop %1").arg(l);
    bool ok = false;
    const QString chosen =
        QInputDialog::getItem(this, "Mirror of", "Loop mirrors:", choices, 0, false, &ok);
    if (!ok) return;
    // "None" maps to -1. Otherwise the number follows the five characters "Loop ": "Loop 3".mid(5)
    // gives 3.
    const int other = chosen == "None" ? -1 : chosen.mid(5).toInt();
    EditView("Mirror loop",
             [other](wf::ViewResource& v, wf::CelIndex at) { return v.SetMirror(at.loop, other); });
}

QImage RasterWindow::CelImageOf(wf::CelIndex index) const {
    const wf::Cel* cel = doc_->Raster().CelAt(index);
    // A null QImage when the index names no cel.
    return cel ? ToQImage(wf::CelToImage(*cel)) : QImage();
}

// The image becomes a cel that takes the edited cel's transparent colour and placement, and it is
// stored as one edit. The method returns false for no cel, a null image, or a refused edit.
bool RasterWindow::ImportCelImage(const QImage& image, bool dither) {
    const wf::Cel* cel = EditedCel();
    if (!cel || image.isNull()) return false;
    wf::Cel imported =
        wf::CelFromImage(ToPixelImage(image), ImportOptions(dither, cel->transparent));
    imported.x = cel->x;
    imported.y = cel->y;
    if (doc_->EditCels("Import image", {{Current(), imported}})) return true;
    Note("The image does not fit this cel.");
    return false;
}

// Each image becomes one cel, and ReplaceLoop puts them all in place of the current loop's cels in
// one edit.
bool RasterWindow::ImportLoopImages(const std::vector<QImage>& images, bool dither) {
    const wf::Cel* cel = EditedCel();
    if (!cel || images.empty()) return false;
    std::vector<wf::Cel> cels;
    for (const QImage& image : images)
        cels.push_back(
            wf::CelFromImage(ToPixelImage(image), ImportOptions(dither, cel->transparent)));
    const int loop = Current().loop;
    wf::Result r = doc_->EditResource("Import loop", [&](RasterVariant& resource) {
        auto* view = std::get_if<wf::ViewResource>(&resource);
        return view ? wf::ReplaceLoop(*view, loop, cels)
                    : wf::Result::Fail(wf::kInvalidArg, "Only a view has loops.");
    });
    if (!r) Note(QString::fromStdString(r.Text()));
    return bool(r);
}

void RasterWindow::ImportImages() {
    const QStringList files =
        QFileDialog::getOpenFileNames(this, "Import image", QString(), ImageFileFilter());
    if (!files.isEmpty()) ImportImageFiles(files);
}

bool RasterWindow::ImportImageFiles(const QStringList& files) {
    std::vector<QImage> images;
    for (const QString& file : files) {
        // Every frame of an animated image.
        QImageReader reader(file);
        // A reader that does not animate stops after its first frame; an animated one stops when
        // no more frames can be read. A file that yields no frame adds nothing.
        for (QImage frame = reader.read(); !frame.isNull(); frame = reader.read()) {
            images.push_back(frame);
            if (!reader.supportsAnimation() || !reader.canRead()) break;
        }
    }
    if (images.empty()) {
        Note("The image could not be read.");
        return false;
    }
    const bool dither =
        doc_->Prompts().AskYesNoDefaultNo("Dither colours that are not raster colours?");
    // One image, or any raster that is not a view, goes into the current cel, and only the first
    // image is used; several images replace a view's current loop.
    if (images.size() == 1 || doc_->Raster().Kind() != wf::RasterKind::View)
        return ImportCelImage(images.front(), dither);
    return ImportLoopImages(images, dither);
}

void RasterWindow::ExportImages(bool sheet) {
    const int loop = Current().loop;
    std::vector<QImage> frames;
    // Only the current loop's cels are exported; a missing cel gives a null image.
    for (int c = 0; c < doc_->Raster().CelCount(loop); ++c) frames.push_back(CelImageOf({loop, c}));
    if (frames.empty()) return;
    if (sheet) {
        const QString file = QFileDialog::getSaveFileName(
            this, "Export sprite sheet", QString("loop-%1.png").arg(loop), "PNG images (*.png)");
        if (file.isEmpty()) return;
        // The frames sit side by side on a transparent sheet. Frames of 8×12 and 10×9 make an
        // 18×12 sheet, with the second frame at x = 8.
        int width = 0, height = 0;
        for (const QImage& f : frames) {
            width += f.width();
            height = std::max(height, f.height());
        }
        QImage out(width, height, QImage::Format_ARGB32);
        out.fill(Qt::transparent);
        QPainter painter(&out);
        int left = 0;
        for (const QImage& f : frames) {
            painter.drawImage(left, 0, f);
            left += f.width();
        }
        painter.end();
        if (!out.save(file, "PNG")) Note(QString("%1 could not be written.").arg(file));
        return;
    }
    const QString folder = QFileDialog::getExistingDirectory(this, "Export PNG frames");
    if (folder.isEmpty()) return;
    // Files are named cel-0.png, cel-1.png and so on; writing stops at the first file that fails.
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const QString file = QDir(folder).filePath(QString("cel-%1.png").arg(i));
        if (!frames[i].save(file, "PNG")) {
            Note(QString("%1 could not be written.").arg(file));
            return;
        }
    }
    Note(QString("%1 frames written to %2.").arg(frames.size()).arg(folder));
}

void RasterWindow::Copy() {
    const wf::Cel* cel = EditedCel();
    if (!cel) return;
    // Copies the selection, or the whole cel when nothing is selected.
    const wf::Cel piece =
        wf::CopyRegion(*cel, selection_.value_or(wf::CelRect{0, 0, cel->width, cel->height}));
    // The cel itself is kept for Paste; the clipboard holds only a picture of it.
    CopiedPiece() = piece;
    QApplication::clipboard()->setImage(ToQImage(wf::CelToImage(piece)));
}

void RasterWindow::Cut() {
    const wf::Cel* cel = EditedCel();
    if (!cel) return;
    // Copy runs before the cel changes, so the piece is taken from the pixels as they were.
    Copy();
    wf::Cel cut = *cel;
    wf::FillRegion(cut, selection_.value_or(wf::CelRect{0, 0, cel->width, cel->height}),
                   cel->transparent);
    CommitCel("Cut", cut);
}

void RasterWindow::Paste() {
    const wf::Cel* cel = EditedCel();
    if (!cel) return;
    // Our own copy keeps its exact colours; an image from another program is matched.
    const QImage image = QApplication::clipboard()->image();
    wf::Cel piece;
    // Paste chooses its source in this order. When the clipboard image equals the kept piece drawn
    // the same way, the kept cel is used with its exact colours. Otherwise a clipboard image is
    // matched to raster colours, and the kept piece is used only when the clipboard holds no image
    // at all.
    if (CopiedPiece() && !image.isNull() &&
        image.convertToFormat(QImage::Format_RGBA8888) ==
            ToQImage(wf::CelToImage(*CopiedPiece())).convertToFormat(QImage::Format_RGBA8888))
        piece = *CopiedPiece();
    else if (!image.isNull())
        piece = wf::CelFromImage(ToPixelImage(image), ImportOptions(false, cel->transparent));
    else if (CopiedPiece())
        piece = *CopiedPiece();
    else
        return;
    // The piece goes at the selection's top-left corner, or at 0,0 without a selection.
    const wf::CelPoint at =
        selection_ ? wf::CelPoint{selection_->left, selection_->top} : wf::CelPoint{0, 0};
    wf::Cel pasted = *cel;
    wf::PasteRegion(pasted, piece, at, true);
    CommitCel("Paste", pasted);
    // The new selection covers the pasted piece, trimmed by ClipToCel against the cel.
    SetSelection(wf::ClipToCel(pasted, wf::CelRect{at.x, at.y, piece.width, piece.height}));
}

}  // namespace wf::app
