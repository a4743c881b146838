/*
 * Builds the pic editor window: the canvas and the command list side by side in a splitter, two
 * toolbars above them, and a status line below. The document's picChanged hints drive the view:
 * command changes rebuild the list, position changes reselect its row, and every hint refreshes
 * the toolbox. Choosing a list row moves the document's editing position, and the syncing_ flag
 * stops the window's own reselection from feeding back into that. Buttons, toolbox and shortcuts
 * all edit through the document's model, and the text of any failed Result goes to the status
 * line.
 */
#include "app/pic/PicWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QSlider>
#include <QSplitter>
#include <QStringList>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/pic/ConvertBitmapDialog.h"
#include "app/pic/PenStyleChooser.h"
#include "app/pic/PicCanvas.h"
#include "app/pic/PicDocument.h"
#include "app/pic/PicPaletteDialog.h"
#include "app/pic/TracingImage.h"
#include "app/pic/ValueChooser.h"
#include "app/pic/VisualColourChooser.h"
#include "core/pic/PicCommandKinds.h"

namespace wf::app {

namespace {

using wf::PicCommand;
using wf::PicCommandKind;

// A text as read, without the '&' that marks a menu mnemonic ("&&" stands for one '&').
QString WithoutMnemonics(const QString& text) {
    // Each '&' that has a character after it is dropped and that character kept. So "&&" yields
    // one '&', "&File" yields "File", and a trailing '&' stays as it is.
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        plain += text[i];
    }
    return plain;
}

// A command's texts are "prompt\ntip": the status line shows the prompt, the tool tip the tip.
// The menu text keeps its mnemonic; the tips are read, so they lose it.
void SetTexts(QAction* action, const QString& text) {
    // Without a newline the whole text serves as both prompt and tip. For example, "Undo the last
    // change\n&Undo" gives the menu text "&Undo", the tool tip "Undo" and the status tip "Undo the
    // last change".
    const qsizetype cut = text.indexOf('\n');
    const QString prompt = cut < 0 ? text : text.left(cut);
    const QString tip = cut < 0 ? text : text.mid(cut + 1);
    action->setText(tip);
    action->setToolTip(WithoutMnemonics(tip));
    action->setStatusTip(WithoutMnemonics(prompt));
}

// The three screens as the toolbox names them.
struct ScreenName {
    std::uint8_t screen;
    const char* name;
};
// The order of these entries is the order in which DrawsIntoText lists the screens.
constexpr ScreenName kScreenNames[] = {{wf::kScreenVisual, "visual"},
                                       {wf::kScreenPriority, "priority"},
                                       {wf::kScreenControl, "control"}};

// Which screens a new drawing command draws into, for the status line. A pic may have turned
// off the screen shown, and then new lines appear nowhere on it: that is said too.
QString DrawsIntoText(std::uint8_t enabled, std::uint8_t shown) {
    // Builds the list from the enabled bits only; the shown screen matters only for the closing
    // sentence.
    QStringList names;
    for (const ScreenName& s : kScreenNames)
        if (enabled & s.screen) names << s.name;
    if (names.isEmpty())
        return "New commands draw into no screen: choose V, P or C to turn one on.";
    // One name stands alone; two or more are joined as "a, b and c". For example, visual plus
    // control gives "New commands draw into the visual and control screens."
    const QString list = names.size() == 1
                             ? names.first()
                             : names.mid(0, names.size() - 1).join(", ") + " and " + names.last();
    QString text = QString("New commands draw into the %1 %2.")
                       .arg(list, names.size() == 1 ? "screen" : "screens");
    // Here shown is a single screen bit, so the sentence is added when no enabled bit matches it.
    if (!(enabled & shown)) text += " The screen shown is not one of them.";
    return text;
}

// Kinds for which KindInfo has no entry are listed in black.
QColor ListColour(PicCommandKind kind) {
    const wf::PicCommandKindInfo* info = wf::KindInfo(kind);
    if (info == nullptr) return Qt::black;
    return QColor(info->listColour.r, info->listColour.g, info->listColour.b);
}

}  // namespace

// With no settings given, settings_ points at the window's own defaults_. The canvas is created
// first because BuildBars connects its actions to it.
PicWindow::PicWindow(std::unique_ptr<PicDocument> doc, wf::AppSettings* settings, QWidget* parent)
    : ResourceWindow(parent),
      doc_(std::move(doc)),
      settings_(settings != nullptr ? settings : &defaults_) {
    canvas_ = new PicCanvas(*doc_, settings_);
    commands_ = new QListWidget;
    commands_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    status_ = new QLabel;
    drawsInto_ = new QLabel;
    drawsInto_->setObjectName("drawsInto");

    auto* deleteButton = new QPushButton("Delete");
    auto* cutButton = new QPushButton("Cut");
    auto* copyButton = new QPushButton("Copy");
    auto* cropButton = new QPushButton("Crop");
    cropButton->setObjectName("crop");
    cropButton->setToolTip("Delete the command at the cursor and every command after it");
    auto* listButtons = new QHBoxLayout;
    for (QPushButton* b : {deleteButton, cutButton, copyButton, cropButton})
        listButtons->addWidget(b);
    // Crop only asks the model; the list and toolbox catch up through the picChanged hints.
    connect(cropButton, &QPushButton::clicked, this, [this] {
        if (wf::Result r = doc_->Model().Crop(); !r)
            status_->setText(QString::fromStdString(r.Text()));
    });
    connect(deleteButton, &QPushButton::clicked, this, [this] { DeleteSelectedCommands(); });
    connect(copyButton, &QPushButton::clicked, this, [this] { CopySelectedCommands(); });
    // The delete runs only after the copy succeeded, so a failed copy leaves the commands in
    // place.
    connect(cutButton, &QPushButton::clicked, this, [this] {
        if (CopySelectedCommands()) DeleteSelectedCommands();
    });
    // Crop is left out because it works from the cursor, not from the selection. The buttons are
    // captured by value, since the lambda outlives this constructor's locals.
    auto enableListButtons = [=, this] {
        const bool any = !SelectedRuns().empty();
        for (QPushButton* b : {deleteButton, cutButton, copyButton}) b->setEnabled(any);
    };
    connect(commands_, &QListWidget::itemSelectionChanged, this, enableListButtons);

    auto* listPane = new QWidget;
    auto* listLayout = new QVBoxLayout(listPane);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->addWidget(commands_, 1);
    listLayout->addLayout(listButtons);

    auto* splitter = new QSplitter;
    splitter->addWidget(canvas_);
    splitter->addWidget(listPane);
    splitter->setStretchFactor(0, 4);
    splitter->setStretchFactor(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // BuildBars adds itself to layout(), so it must run after the QVBoxLayout is set on this
    // window and before the splitter, which puts the bars on top.
    BuildBars();
    layout->addWidget(splitter, 1);
    auto* statusLine = new QHBoxLayout;
    statusLine->addWidget(status_, 1);
    statusLine->addWidget(drawsInto_);
    layout->addLayout(statusLine);

    // Choosing one item moves the editing position: item k draws commands 0..k-1.
    connect(commands_, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row k moves the position to k. Row -1 comes while the list is cleared, and syncing_ is
        // set while RebuildList or SyncList set the row themselves, so neither moves the position.
        if (!syncing_ && row >= 0) doc_->SetPosition(static_cast<std::size_t>(row));
    });
    // A new pic needs both the rebuild and the reselection; every hint also refreshes the toolbox,
    // because any change can alter the state at the cursor.
    connect(doc_.get(), &PicDocument::picChanged, this, [this](quint32 hints) {
        if (hints & (wf::kPicHintNewPic | wf::kPicHintCommands)) RebuildList();
        if (hints & (wf::kPicHintNewPic | wf::kPicHintPosition)) SyncList();
        SyncToolbox();
    });
    connect(canvas_, &PicCanvas::statusChanged, status_, &QLabel::setText);
    // Each tool action holds its index into kPicTools as data. Draw tools are told apart by their
    // command kind as well as by the tool.
    connect(canvas_, &PicCanvas::toolChanged, this, [this] {
        for (QAction* a : tools_->actions()) {
            const PicToolInfo& e = kPicTools[a->data().toInt()];
            a->setChecked(e.tool == canvas_->Tool() &&
                          (e.tool != PicTool::Draw || e.kind == canvas_->DrawKind()));
        }
        // While a paste is being placed, no tool button is shown as chosen.
        if (canvas_->Tool() == PicTool::Paste)
            for (QAction* a : tools_->actions()) a->setChecked(false);
    });

    // The list and toolbox are filled once here, because no picChanged has fired yet.
    AttachDoc(*doc_);
    RebuildList();
    SyncList();
    SyncToolbox();
    enableListButtons();
    // A pic that was only partly read still opens, and the status line says so.
    if (!doc_->LoadedCleanly())
        status_->setText("Only part of this pic could be read: " + doc_->LoadError());
}

PicWindow::~PicWindow() = default;

PicDocument& PicWindow::Document() {
    return *doc_;
}

QAction* PicWindow::Action(const QString& name) const {
    return findChild<QAction*>(name);
}

// The action is parented to the window and named, so Action() can find it.
// WidgetWithChildrenShortcut makes its shortcut fire only while the focus is in this window.
// Actions with a null bar are reached only by their shortcut.
QAction* PicWindow::AddAction(QToolBar* bar, const QString& name, const QString& text,
                              const QString& shortcut) {
    auto* action = new QAction(this);
    action->setObjectName(name);
    SetTexts(action, text);
    if (!shortcut.isEmpty()) {
        action->setShortcut(QKeySequence(shortcut));
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
    addAction(action);
    if (bar != nullptr) bar->addAction(action);
    return action;
}

// Relies on the window's layout being a QVBoxLayout that is already set.
void PicWindow::BuildBars() {
    auto* bars = new QWidget;
    auto* rows = new QVBoxLayout(bars);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    auto* toolBar = new QToolBar("Tools");
    auto* viewBar = new QToolBar("Screen");
    rows->addWidget(toolBar);
    rows->addWidget(viewBar);
    static_cast<QVBoxLayout*>(layout())->addWidget(bars);

    // Tools.
    tools_ = new QActionGroup(this);
    // The index stored with setData is what the toolChanged handler looks up in kPicTools.
    for (int i = 0; i < static_cast<int>(kPicTools.size()); ++i) {
        QAction* a = AddAction(toolBar, kPicTools[i].name, kPicTools[i].text);
        a->setCheckable(true);
        a->setData(i);
        tools_->addAction(a);
        connect(a, &QAction::triggered, this,
                [this, i] { canvas_->SetTool(kPicTools[i].tool, kPicTools[i].kind); });
    }
    // Assumes kPicTools has a tool named "off"; otherwise Action returns null here.
    Action("off")->setChecked(true);
    toolBar->addSeparator();

    // Toolbox: the colour, priority and control choosers, the pen style, the enable boxes.
    QAction* visual = AddAction(toolBar, "visualColour", "Choose a visual colour\nV");
    connect(visual, &QAction::triggered, this, [this] {
        wf::PicEditModel& model = doc_->Model();
        const wf::PicDrawState& st = model.StateAt();
        // The modulo keeps the preview palette number within the palettes array. The chooser shows
        // that palette with the current index selected, and the command it inserts names palette 0
        // with the chosen entry.
        const auto& palette = st.palettes[model.PreviewPalette() % wf::kPicPaletteCount];
        if (const auto entry = VisualColourChooser::Choose(palette, st.paletteIndex, this))
            InsertToolboxCommand(PicCommand::MakeSetVisual(0, *entry));
    });
    QAction* priority = AddAction(toolBar, "priorityValue", "Choose a priority value\nP");
    connect(priority, &QAction::triggered, this, [this] {
        wf::PicEditModel& model = doc_->Model();
        // A cancelled chooser returns nothing, so no command is inserted.
        if (const auto v =
                ValueChooser::Choose("Choose a priority value:", model.StateAt().priority, this))
            InsertToolboxCommand(PicCommand::MakeSetPriority(*v));
    });
    QAction* control = AddAction(toolBar, "controlValue", "Choose a control value\nC");
    connect(control, &QAction::triggered, this, [this] {
        wf::PicEditModel& model = doc_->Model();
        if (const auto v =
                ValueChooser::Choose("Choose a control value:", model.StateAt().control, this))
            InsertToolboxCommand(PicCommand::MakeSetControl(*v));
    });
    QAction* pen = AddAction(toolBar, "penStyle", "Pen style:\nPen style");
    // The chooser stores the style in the pic, whose hint switches the canvas to the pen.
    connect(pen, &QAction::triggered, this,
            [this] { PenStyleChooser::ChooseFor(doc_->Model(), this); });
    enableVisual_ = new QCheckBox("Visual");
    enablePriority_ = new QCheckBox("Priority");
    enableControl_ = new QCheckBox("Control");
    for (QCheckBox* box : {enableVisual_, enablePriority_, enableControl_}) {
        toolBar->addWidget(box);
        // Turning a screen back on reuses the value that the state at the cursor still holds for
        // it.
        connect(box, &QCheckBox::clicked, this, [this, box] {
            // The box inserts the opposite of what the state at the cursor has.
            const wf::PicDrawState& st = doc_->Model().StateAt();
            PicCommand c;
            if (box == enableVisual_)
                c = (st.enabled & wf::kScreenVisual)
                        ? PicCommand::MakeDisableVisual()
                        : PicCommand::MakeSetVisual(st.paletteNumber, st.paletteIndex);
            else if (box == enablePriority_)
                c = (st.enabled & wf::kScreenPriority) ? PicCommand::MakeDisablePriority()
                                                       : PicCommand::MakeSetPriority(st.priority);
            else
                c = (st.enabled & wf::kScreenControl) ? PicCommand::MakeDisableControl()
                                                      : PicCommand::MakeSetControl(st.control);
            InsertToolboxCommand(c);
            // A click has already flipped the box itself, so SyncToolbox sets it back from the
            // model even when the insert failed.
            SyncToolbox();
        });
    }

    // Screens and palettes.
    viewBar->addWidget(new QLabel("Screens: "));
    auto* screens = new QActionGroup(this);
    // The group makes the screen buttons exclusive, with Visual chosen at the start.
    const std::pair<const char*, std::uint8_t> screenList[] = {{"Visual", wf::kScreenVisual},
                                                               {"Priority", wf::kScreenPriority},
                                                               {"Control", wf::kScreenControl}};
    for (const auto& [name, screen] : screenList) {
        QAction* a = AddAction(viewBar, QString("screen") + name, name);
        a->setCheckable(true);
        a->setChecked(screen == wf::kScreenVisual);
        screens->addAction(a);
        connect(a, &QAction::triggered, this, [this, s = screen] {
            canvas_->SetScreen(s);
            // The toolbox is refreshed because the draws-into text depends on which screen is
            // shown.
            SyncToolbox();
        });
    }
    viewBar->addSeparator();
    viewBar->addWidget(new QLabel("Palettes: "));
    palettes_ = new QActionGroup(this);
    // SyncToolbox checks the action that matches the model's preview palette, so the buttons also
    // follow changes made elsewhere.
    for (int p = 0; p < wf::kPicPaletteCount; ++p) {
        QAction* a = AddAction(viewBar, QString("palette%1").arg(p), QString::number(p));
        a->setCheckable(true);
        a->setChecked(p == 0);
        palettes_->addAction(a);
        connect(a, &QAction::triggered, this,
                [this, p] { doc_->Model().SetPreviewPalette(static_cast<std::uint8_t>(p)); });
    }
    viewBar->addSeparator();
    viewBar->addWidget(new QLabel("Zoom: "));
    zoom_ = new QSlider(Qt::Horizontal);
    zoom_->setRange(kPicMinZoom, kPicMaxZoom);
    zoom_->setMaximumWidth(120);
    zoom_->setValue(doc_->Zoom());
    viewBar->addWidget(zoom_);
    // The zoom is bound both ways between the slider and the document. The loop ends because
    // QSlider emits valueChanged only when its value actually changes.
    connect(zoom_, &QSlider::valueChanged, doc_.get(), &PicDocument::SetZoom);
    connect(doc_.get(), &PicDocument::zoomChanged, zoom_, &QSlider::setValue);
    viewBar->addWidget(new QLabel(" Tracing: "));
    opacity_ = new QSlider(Qt::Horizontal);
    opacity_->setRange(0, 100);
    // The 0..100 range matches the percentage that TracingImage::SetOpacity clamps to.
    opacity_->setValue(canvas_->TracingOpacity());
    opacity_->setMaximumWidth(100);
    opacity_->setToolTip("Opacity of the tracing image");
    viewBar->addWidget(opacity_);
    connect(opacity_, &QSlider::valueChanged, canvas_, &PicCanvas::SetTracingOpacity);
    viewBar->addSeparator();

    // View and edit commands.
    QAction* lines = AddAction(viewBar, "priorityLines", "Show &priority lines");
    lines->setCheckable(true);
    connect(lines, &QAction::toggled, canvas_, &PicCanvas::SetPriorityLines);
    QAction* light = AddAction(viewBar, "lightUpLines", "&Light up lines", "Ctrl+L");
    light->setCheckable(true);
    connect(light, &QAction::toggled, canvas_, &PicCanvas::SetLightUpLines);
    QAction* ego = AddAction(viewBar, "fakeEgo", "Toggle fake &ego", "Ctrl+E");
    ego->setCheckable(true);
    connect(ego, &QAction::toggled, canvas_, &PicCanvas::SetEgoShown);
    QAction* load = AddAction(viewBar, "loadTracing", "Load &tracing image");
    connect(load, &QAction::triggered, this, &PicWindow::LoadTracingImage);
    QAction* showTracing = AddAction(viewBar, "showTracing", "&Show tracing image");
    showTracing->setCheckable(true);
    // Stays disabled until SyncTracingActions finds a tracing image.
    showTracing->setEnabled(false);
    connect(showTracing, &QAction::toggled, canvas_, &PicCanvas::SetTracingShown);
    QAction* palettesAction =
        AddAction(viewBar, "definePalettes",
                  "Modify the palettes used to render the picture.\nDefine palettes");
    connect(palettesAction, &QAction::triggered, this,
            [this] { PicPaletteDialog::EditPalettes(doc_->Model(), this); });
    QAction* import = AddAction(viewBar, "importBitmap", "&Import bitmap to pic");
    connect(import, &QAction::triggered, this,
            [this] { ConvertBitmapDialog::ImportInto(doc_->Model(), this, &doc_->Prompts()); });

    // The actions with a null bar are on no toolbar; only their shortcuts and Action() reach them.
    QAction* undo = AddAction(nullptr, "undo", "Undo the last change\n&Undo", "Ctrl+Z");
    connect(undo, &QAction::triggered, this, [this] {
        if (wf::Result r = doc_->Model().Undo(); !r)
            status_->setText(QString::fromStdString(r.Text()));
    });
    // Del belongs to this window, so it deletes what the user is looking at: the commands.
    QAction* del =
        AddAction(nullptr, "deleteCommands", "Delete the chosen commands\n&Delete", "Del");
    connect(del, &QAction::triggered, this, &PicWindow::DeleteSelectedCommands);
    QAction* copy = AddAction(nullptr, "copy", "Copy the picture as shown\n&Copy", "Ctrl+C");
    connect(copy, &QAction::triggered, this, &PicWindow::CopyFrame);
    QAction* paste =
        AddAction(nullptr, "paste", "Paste commands or a tracing image\n&Paste", "Ctrl+V");
    connect(paste, &QAction::triggered, this, &PicWindow::Paste);
    QAction* zoomIn = AddAction(nullptr, "zoomIn", "Zoom in\nZoom in", "Ctrl++");
    // Zooms around the mouse position, mapped into the canvas viewport's coordinates.
    connect(zoomIn, &QAction::triggered, this,
            [this] { canvas_->ZoomStep(1, canvas_->viewport()->mapFromGlobal(QCursor::pos())); });
    QAction* zoomOut = AddAction(nullptr, "zoomOut", "Zoom out\nZoom out", "Ctrl+-");
    connect(zoomOut, &QAction::triggered, this,
            [this] { canvas_->ZoomStep(-1, canvas_->viewport()->mapFromGlobal(QCursor::pos())); });
}

void PicWindow::RebuildList() {
    // syncing_ keeps the currentRowChanged signals fired by clear and addItem from moving the
    // position. Row 0 is "Start", and row k+1 is command k.
    syncing_ = true;
    commands_->clear();
    commands_->addItem("Start");
    for (const PicCommand& c : doc_->Pic().commands) {
        auto* item = new QListWidgetItem(QString::fromStdString(wf::Describe(c)));
        item->setForeground(ListColour(c.kind));
        commands_->addItem(item);
    }
    syncing_ = false;
    SyncList();
}

void PicWindow::SyncList() {
    syncing_ = true;
    // Position k selects row k, the item after which command k would be drawn. ClearAndSelect
    // drops any multi-selection, and the row is set only when it differs.
    const int row = static_cast<int>(doc_->Position());
    if (commands_->currentRow() != row)
        commands_->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    syncing_ = false;
}

void PicWindow::InsertToolboxCommand(const wf::PicCommand& command) {
    // InsertWithToggle decides whether to insert the command or take back its opposite; only a
    // failure is reported here.
    if (wf::Result r = doc_->Model().InsertWithToggle(command); !r)
        status_->setText(QString::fromStdString(r.Text()));
}

void PicWindow::SyncToolbox() {
    // Called after every pic change and screen switch, so the boxes, the V/P/C buttons and the
    // draws-into text always show the state at the cursor.
    const wf::PicDrawState& st = doc_->Model().StateAt();
    enableVisual_->setChecked(st.enabled & wf::kScreenVisual);
    enablePriority_->setChecked(st.enabled & wf::kScreenPriority);
    enableControl_->setChecked(st.enabled & wf::kScreenControl);
    // V, P and C show the value a new command draws with, or that their screen is off.
    const struct {
        const char* action;
        std::uint8_t screen;
        int value;
        const char* letter;
        const char* what;
    } buttons[] = {
        {"visualColour", wf::kScreenVisual, st.paletteIndex, "V", "visual colour"},
        {"priorityValue", wf::kScreenPriority, st.priority, "P", "priority"},
        {"controlValue", wf::kScreenControl, st.control, "C", "control"},
    };
    // The texts read, for example, "P 4" with priority 4 on, and "P off" when that screen is off.
    // This replaces the texts SetTexts gave these actions.
    for (const auto& b : buttons) {
        QAction* a = Action(b.action);
        const bool on = st.enabled & b.screen;
        a->setText(on ? QString("%1 %2").arg(b.letter).arg(b.value)
                      : QString("%1 off").arg(b.letter));
        a->setToolTip(
            on ? QString("Choose a %1 (new commands draw with %2)").arg(b.what).arg(b.value)
               : QString("Choose a %1 (its screen is off: new commands leave it alone)")
                     .arg(b.what));
    }
    drawsInto_->setText(DrawsIntoText(st.enabled, canvas_->Screen()));
    const int preview = doc_->Model().PreviewPalette();
    // Checks the preview palette's button; the if guards against a number that has no action.
    if (QAction* a = Action(QString("palette%1").arg(preview))) a->setChecked(true);
}

std::vector<std::pair<int, int>> PicWindow::SelectedRuns() const {
    // Item k stands for command k - 1; "Start" never counts.
    std::vector<int> rows;
    // For example, if rows 0, 1, 2, 3 and 6 are selected, then "Start" is dropped, leaving
    // commands 0, 1, 2 and 5. Those become the runs (0,2) and (5,5).
    for (const QListWidgetItem* item : commands_->selectedItems()) {
        const int row = commands_->row(item);
        if (row >= 1) rows.push_back(row - 1);
    }
    std::sort(rows.begin(), rows.end());
    std::vector<std::pair<int, int>> runs;
    // Only sorted, consecutive indices merge, so each pair is an inclusive first..last range.
    for (int c : rows) {
        if (!runs.empty() && runs.back().second + 1 == c)
            runs.back().second = c;
        else
            runs.push_back({c, c});
    }
    return runs;
}

bool PicWindow::CopySelectedCommands() {
    const auto runs = SelectedRuns();
    if (runs.empty()) return false;
    // With several runs the clipboard ends up holding the last one.
    const auto [first, last] = runs.back();
    wf::Valued<std::vector<std::uint8_t>> bytes = doc_->Model().CopyCommands(first, last);
    if (!bytes) {
        status_->setText(QString::fromStdString(bytes.result.Text()));
        return false;
    }
    // The clipboard takes ownership of the QMimeData, so it is not deleted here.
    auto* mime = new QMimeData;
    mime->setData(kPicCommandsMimeType,
                  QByteArray(reinterpret_cast<const char*>(bytes.value.data()),
                             static_cast<qsizetype>(bytes.value.size())));
    QApplication::clipboard()->setMimeData(mime);
    return true;
}

void PicWindow::DeleteSelectedCommands() {
    // Flattens the runs back into ascending command indices for a single DeleteCommands call.
    std::vector<int> chosen;
    for (const auto& [first, last] : SelectedRuns())
        for (int c = first; c <= last; ++c) chosen.push_back(c);
    if (chosen.empty()) return;
    if (wf::Result r = doc_->Model().DeleteCommands(chosen); !r)
        status_->setText(QString::fromStdString(r.Text()));
}

void PicWindow::Paste() {
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    if (mime == nullptr) return;
    // Commands on the clipboard take precedence over an image.
    if (mime->hasFormat(kPicCommandsMimeType)) {
        const QByteArray data = mime->data(kPicCommandsMimeType);
        wf::Valued<bool> pasted = doc_->Model().BeginPaste(
            std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(data.constData()),
                                          static_cast<std::size_t>(data.size())));
        if (!pasted) {
            status_->setText(QString::fromStdString(pasted.result.Text()));
            return;
        }
        // A successful BeginPaste whose value is false starts no placing on the canvas.
        if (pasted.value) canvas_->BeginPlacingPaste();
        return;
    }
    if (mime->hasImage()) {
        const QImage image = qvariant_cast<QImage>(mime->imageData());
        // May show the size warning first; the fit comes from the settings either way.
        const TracingFit fit = ConfirmTracingFit(this, image.size(), *settings_);
        canvas_->Tracing().Set(image, fit);
        SyncTracingActions();
    }
}

void PicWindow::SyncTracingActions() {
    // The show action is enabled only when there is an image, and it mirrors whether the canvas
    // shows it. A repaint follows, so the change is visible at once.
    Action("showTracing")->setEnabled(canvas_->HasTracingImage());
    Action("showTracing")->setChecked(canvas_->TracingShown());
    canvas_->viewport()->update();
}

void PicWindow::CopyFrame() {
    QApplication::clipboard()->setImage(canvas_->Frame());
}

void PicWindow::LoadTracingImage() {
    // The actions are synced even when loading was cancelled or failed, since a failed read clears
    // the image.
    LoadTracingImageInteractively(this, canvas_->Tracing(), *settings_, doc_->Prompts());
    SyncTracingActions();
}

}  // namespace wf::app
