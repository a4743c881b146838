/*
 * Assembles the pane of a raster window. A tool bar holds the step and zoom commands. Below it, a
 * splitter holds the loop and cel lists, the enlarged cel in a scroll area, the loop animation and
 * a font's sample, with a description line at the bottom. The list's chosen signal drives Show,
 * which puts the cel on the canvas, swaps the animation's loop only when the loop changes, and
 * writes the description. SetResource turns a font's characters or a cursor's cel into loops of a
 * plain view, so the same lists and Show serve every kind. The zoom combo box is where the zoom
 * reaches both the canvas and the animation.
 */
#include "app/raster/ViewPane.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "app/raster/CelCanvas.h"
#include "app/raster/LoopAnimation.h"
#include "app/raster/RasterImages.h"
#include "app/raster/ViewLoopList.h"

namespace wf::app {

namespace {
constexpr int kDefaultZoom = 4;
// First width of the loop and cel lists; the cel and the animation share the rest 3 : 2.
constexpr int kListWidth = 220;
}  // namespace

ViewPane::ViewPane(QWidget* parent) : QWidget(parent) {
    list_ = new ViewLoopList;
    canvas_ = new CelCanvas;
    // Set directly because the combo box is set to the default before its signal is connected, so
    // that first change reaches neither widget.
    canvas_->SetZoom(kDefaultZoom);
    animation_ = new LoopAnimation;
    animation_->SetZoom(kDefaultZoom);
    animation_->SetPlaying(true);  // a loop of several cels plays as soon as it is shown
    sample_ = new QLabel;
    sample_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    sample_->hide();
    description_ = new QLabel;
    description_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* bar = new QToolBar;
    struct Step {
        const char* text;
        const char* keys;
        void (ViewLoopList::*step)(int);
        int delta;
    };
    for (const Step& s : {Step{"Previous loop", "Ctrl+Up", &ViewLoopList::StepLoop, -1},
                          Step{"Next loop", "Ctrl+Down", &ViewLoopList::StepLoop, 1},
                          Step{"Previous cel", "Ctrl+Left", &ViewLoopList::StepCel, -1},
                          Step{"Next cel", "Ctrl+Right", &ViewLoopList::StepCel, 1}}) {
        QAction* action = bar->addAction(s.text);
        action->setShortcut(QKeySequence(s.keys));
        // Each action is also added to the pane and scoped to it and its children, so its keys
        // work while focus is anywhere in this pane and not elsewhere.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        action->setToolTip(QString("%1 (%2)").arg(s.text, s.keys));
        // s is captured by value because the loop variable ends with each pass.
        connect(action, &QAction::triggered, this, [this, s] { (list_->*s.step)(s.delta); });
        addAction(action);
    }
    bar->addSeparator();
    bar->addWidget(new QLabel("Zoom: "));
    zoom_ = new QComboBox;
    for (int z = kMinCelZoom; z <= kMaxCelZoom; ++z) zoom_->addItem(QString("%1\u00d7").arg(z), z);
    // Each item's data is its zoom, so the default's index is its distance from kMinCelZoom.
    zoom_->setCurrentIndex(kDefaultZoom - kMinCelZoom);
    bar->addWidget(zoom_);
    QAction* zoomIn = bar->addAction("Zoom in");
    zoomIn->setShortcuts({QKeySequence::ZoomIn, QKeySequence("Ctrl+=")});
    QAction* zoomOut = bar->addAction("Zoom out");
    zoomOut->setShortcut(QKeySequence::ZoomOut);
    for (QAction* action : {zoomIn, zoomOut}) {
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
    }
    // Both commands go through SetZoom, which clamps and changes the combo box. So zooming in at
    // the top of the range changes nothing.
    connect(zoomIn, &QAction::triggered, this, [this] { SetZoom(Zoom() + 1); });
    connect(zoomOut, &QAction::triggered, this, [this] { SetZoom(Zoom() - 1); });
    connect(zoom_, &QComboBox::currentIndexChanged, this, [this](int index) {
        const int zoom = zoom_->itemData(index).toInt();
        canvas_->SetZoom(zoom);
        animation_->SetZoom(zoom);
    });

    auto* scroll = new QScrollArea;
    scroll->setWidget(canvas_);
    scroll->setAlignment(Qt::AlignCenter);
    scroll->setBackgroundRole(QPalette::Base);

    auto* splitter = new QSplitter;
    splitter->addWidget(list_);
    splitter->addWidget(scroll);
    splitter->addWidget(animation_);
    splitter->addWidget(sample_);
    // The lists keep their width when the window grows; extra width goes to the cel and the
    // animation 3 : 2.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 3);
    splitter->setStretchFactor(2, 2);
    splitter->setSizes({kListWidth, 3 * kListWidth, 2 * kListWidth});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addWidget(splitter, 1);
    layout->addWidget(description_);

    connect(list_, &ViewLoopList::chosen, this, &ViewPane::Show);
}

void ViewPane::SetView(const wf::ViewResource& view) {
    view_ = view;
    // -2 matches no loop index, not even -1. So the next Show reloads the animation even when the
    // same loop stays chosen with changed cels.
    shownLoop_ = -2;
    list_->SetView(view_);
    // A view without loops chooses nothing, so nothing else would clear the panes.
    if (view_.LoopCount() == 0) Show(list_->Current());
}

void ViewPane::SetResource(const RasterVariant& resource) {
    kind_ = std::visit([](const auto& r) { return r.Kind(); }, resource);
    list_->SetKind(kind_);
    // A view marks each cel's origin, a cursor its hot spot, and a font nothing.
    canvas_->SetMark(kind_ == wf::RasterKind::View     ? CelMark::Origin
                     : kind_ == wf::RasterKind::Cursor ? CelMark::HotSpot
                                                       : CelMark::None);
    animation_->setVisible(kind_ == wf::RasterKind::View);
    sample_->setVisible(kind_ == wf::RasterKind::Font);
    if (const auto* view = std::get_if<wf::ViewResource>(&resource)) {
        SetView(*view);
        return;
    }
    // A font or cursor is copied cel by cel into a plain view, one loop per loop of the resource,
    // so a font gives one loop per character.
    wf::ViewResource shown;
    const wf::RasterResource& raster =
        std::visit([](const auto& r) -> const wf::RasterResource& { return r; }, resource);
    for (int loop = 0; loop < raster.LoopCount(); ++loop) {
        wf::Loop l;
        for (int cel = 0; cel < raster.CelCount(loop); ++cel)
            l.cels.push_back(*raster.CelAt({loop, cel}));
        shown.loops.push_back(std::move(l));
    }
    if (const auto* font = std::get_if<wf::FontResource>(&resource)) {
        QImage sample = ToQImage(wf::FontTextImage(*font, wf::kFontPreviewSample));
        // Scaled 2× with nearest-neighbour sampling so the glyph pixels stay square: a 100 × 10
        // sample becomes 200 × 20.
        sample_->setPixmap(QPixmap::fromImage(
            sample.scaled(sample.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
    }
    SetView(shown);
}

QImage ViewPane::SampleText() const {
    // The image returned is the doubled one on screen, not the size the font drew.
    return kind_ == wf::RasterKind::Font ? sample_->pixmap().toImage() : QImage();
}

void ViewPane::SetZoom(int zoom) {
    zoom_->setCurrentIndex(std::clamp(zoom, kMinCelZoom, kMaxCelZoom) - kMinCelZoom);
}

int ViewPane::Zoom() const {
    return canvas_->Zoom();
}

QString ViewPane::Description() const {
    return description_->text();
}

void ViewPane::Show(wf::CelIndex index) {
    // A change of cel alone leaves the animation's loop in place, so a playing animation keeps
    // running instead of restarting.
    if (index.loop != shownLoop_) {
        shownLoop_ = index.loop;
        const int loops = view_.LoopCount();
        const wf::Loop* loop =
            index.loop >= 0 && index.loop < loops ? &view_.loops[index.loop] : nullptr;
        const QString empty = loops == 0 ? QString("This view has no loops.")
                                         : QString("Loop %1 has no cels.").arg(index.loop);
        animation_->SetLoop(loop ? loop->cels : std::vector<wf::Cel>{}, empty);
    }
    const wf::Cel* cel = view_.CelAt(index);
    if (!cel) {
        const QString message = view_.LoopCount() == 0
                                    ? QString("This view has no loops.")
                                    : QString("Loop %1 has no cels.").arg(index.loop);
        canvas_->SetMessage(message);
        description_->setText(message);
        return;
    }
    canvas_->SetCel(*cel);
    // A stopped animation follows the chosen cel; a playing one keeps its own frame.
    if (!animation_->Playing()) animation_->ShowFrame(index.cel);
    if (kind_ == wf::RasterKind::Font) {
        description_->setText(
            QString("Character %1: %2 \u00d7 %3").arg(index.loop).arg(cel->width).arg(cel->height));
        return;
    }
    if (kind_ == wf::RasterKind::Cursor) {
        description_->setText(
            QString("16 \u00d7 16, hot spot (%1, %2)").arg(int{cel->x}).arg(int{cel->y}));
        return;
    }
    // y is cut to its low byte and shown unsigned, so a stored -1 reads 255, while x is shown as
    // stored.
    description_->setText(QString("Loop %1, cel %2: %3 \u00d7 %4, placement (%5, %6), "
                                  "transparent colour %7")
                              .arg(index.loop)
                              .arg(index.cel)
                              .arg(cel->width)
                              .arg(cel->height)
                              .arg(cel->x)
                              .arg(static_cast<int>(static_cast<std::uint8_t>(cel->y)))
                              .arg(cel->transparent));
}

}  // namespace wf::app
