#pragma once
// GuideBrowser: a QTextBrowser over the guide's Markdown pages. Each heading gets the anchor the
// guide's index gives it, so "page.md#anchor" links and F1 land on the heading; links to other
// pages of the guide open here, and nothing is ever fetched from the network.

#include <QTextBrowser>
#include <QUrl>

namespace wf::app {

/// Shows the guide's pages, one at a time, with working links between them.
class GuideBrowser : public QTextBrowser {
    Q_OBJECT
  public:
    explicit GuideBrowser(QWidget* parent = nullptr);

    /// Shows a text that is no page of the guide (a page is then loaded afresh).
    void ShowMarkdown(const QString& markdown);
    /// The anchor of the heading last scrolled to (empty for the top of a page).
    const QString& Anchor() const { return anchor_; }
    /// The anchors of the headings of the page shown, in order.
    QStringList HeadingAnchors() const;

  signals:
    /// A link that leaves the guide was clicked: it is not opened.
    void externalLinkClicked(const QUrl& url);

  protected:
    void doSetSource(const QUrl& url, QTextDocument::ResourceType type) override;

  private:
    void OnAnchorClicked(const QUrl& url);
    void NameHeadings();

    QUrl page_;  ///< the page loaded, without its fragment
    QString anchor_;
};

}  // namespace wf::app
