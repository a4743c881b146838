#pragma once
// PicPaletteDialog: "Palettes", the editor of a pic's four palettes of 40 colour bytes.
// It starts from the palettes in force at the editing position and, on OK, adds the
// differences to the pic as palette commands (whole palettes or single entries).
//
// The live preview never touches the pic being edited: it draws a copy of the pic with the
// changes applied (every command drawn, the shown palette following the tab). So Cancel
// leaves the pic exactly as it was, and the pic's one-step undo still holds the user's own
// last step afterwards.

#include <QDialog>
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "core/pic/PicEditModel.h"

class QCheckBox;
class QLabel;
class QSpinBox;
class QTabBar;

namespace wf::app {

/// The 40 entries of one palette, 5 rows of 8, each shown as its dithered pair of colours.
class PaletteEntryGrid : public QWidget {
    Q_OBJECT
  public:
    explicit PaletteEntryGrid(QWidget* parent = nullptr);
    /// Shows these 40 colour bytes.
    void SetEntries(const std::array<std::uint8_t, wf::kPicPaletteSize>& entries);
    /// The selected entry 0..39.
    int Current() const { return current_; }
    void SetCurrent(int index);
    /// The cell of an entry, in widget coordinates.
    QRect CellRect(int index) const;
    QSize sizeHint() const override;

  signals:
    void currentChanged(int index);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    std::array<std::uint8_t, wf::kPicPaletteSize> entries_{};
    int current_ = 0;
};

/// The 16 EGA colours; a left click picks the first colour of the entry's pair ("A"), a right
/// click the second ("B").
class EgaColourGrid : public QWidget {
    Q_OBJECT
  public:
    explicit EgaColourGrid(QWidget* parent = nullptr);
    /// Marks the two colours of a colour byte: A the high nibble, B the low one.
    void SetMarked(std::uint8_t colourByte);
    /// The cell of colour 0..15, in widget coordinates.
    QRect CellRect(int colour) const;
    QSize sizeHint() const override;

  signals:
    /// Colour 0..15 was clicked; `first` for the left button (A), false for the right (B).
    void colourClicked(int colour, bool first);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    std::uint8_t marked_ = 0;
};

/// The palette dialog of one pic.
class PicPaletteDialog : public QDialog {
    Q_OBJECT
  public:
    /// A dialog over `model`, starting from the palettes at its editing position. The model is
    /// only read until OK.
    explicit PicPaletteDialog(wf::PicEditModel& model, QWidget* parent = nullptr);
    ~PicPaletteDialog() override;

    /// The palettes the dialog started from, and as edited now.
    const wf::PicPalettes& Original() const { return original_; }
    const wf::PicPalettes& Palettes() const { return palettes_; }
    /// The palette shown (the tab) and the selected entry.
    int CurrentPalette() const;
    void SetCurrentPalette(int palette);
    int CurrentEntry() const;
    void SetCurrentEntry(int index);
    /// Sets one colour byte, as the colour clicks and "Advanced" do.
    void SetEntry(int palette, int index, std::uint8_t colour);

    /// "Preview Pic": whether the copy of the pic is drawn with the changes.
    bool Previewing() const;
    void SetPreviewing(bool on);
    /// The copy the preview draws (null while the preview is off).
    const wf::PicEditModel* PreviewModel() const { return preview_.get(); }
    /// The copy's visual screen (null while the preview is off).
    const QImage& PreviewImage() const { return previewImage_; }
    /// "Write Entire Palette": OK writes whole palettes instead of single entries. Remembered
    /// while the program runs.
    bool WritesWholePalettes() const;
    void SetWholePalettes(bool on);

    PaletteEntryGrid& EntryGrid() { return *entries_; }
    EgaColourGrid& ColourGrid() { return *colours_; }
    QTabBar& Tabs() { return *tabs_; }

    /// Adds the differences to the model (one undo step for single entries) and closes.
    void accept() override;

    /// Runs the dialog for a model; true when OK added palette commands.
    static bool EditPalettes(wf::PicEditModel& model, QWidget* parent = nullptr);

  signals:
    /// The preview was redrawn (or switched off).
    void previewChanged();

  private:
    void ShowPalette();
    void OnColourClicked(int colour, bool first);
    void UpdatePreview();

    wf::PicEditModel& model_;
    wf::PicPalettes original_{};
    wf::PicPalettes palettes_{};
    std::unique_ptr<wf::PicEditModel> preview_;
    QImage previewImage_;

    QTabBar* tabs_;
    PaletteEntryGrid* entries_;
    EgaColourGrid* colours_;
    QSpinBox* advanced_;
    QCheckBox* previewBox_;
    QCheckBox* wholeBox_;
    QLabel* previewLabel_;
};

}  // namespace wf::app
