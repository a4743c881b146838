/*
 * Shows guide pages in a text browser that follows in-guide links itself and refuses links that
 * leave the guide. A click resolves the link against the current page: file or relative links go
 * through setSource, and any other scheme is reported through externalLinkClicked. doSetSource
 * reloads only when the page itself changes, then gives every heading a named anchor so
 * "page.md#anchor" links can scroll to it. HeadingAnchors reads those names back, so it gives a
 * result only after NameHeadings has run on the loaded page.
 */
#include "app/help/GuideBrowser.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

#include "core/guide/GuidePages.h"

namespace wf::app {

GuideBrowser::GuideBrowser(QWidget* parent) : QTextBrowser(parent) {
    // Links are followed here, so that one leaving the guide can be refused.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    // Every click comes here because setOpenLinks(false) stops the base class from following links
    // on its own.
    connect(this, &QTextBrowser::anchorClicked, this, &GuideBrowser::OnAnchorClicked);
}

void GuideBrowser::OnAnchorClicked(const QUrl& link) {
    // Resolving against source() turns a relative "other.md#x" into a file URL beside the current
    // page.
    const QUrl url = source().resolved(link);
    // A link with no scheme counts as inside the guide; only a non-file scheme such as http is
    // refused.
    if (!url.isLocalFile() && !url.scheme().isEmpty()) {
        emit externalLinkClicked(url);
        return;
    }
    setSource(url);
}

void GuideBrowser::doSetSource(const QUrl& url, QTextDocument::ResourceType type) {
    QUrl page = url;
    page.setFragment({});
    // An anchor link within the same page skips the reload, so the heading anchors already set are
    // kept. After ShowMarkdown clears page_, the page shown before also counts as new and loads
    // afresh.
    if (page != page_ || page.isEmpty()) {
        QTextBrowser::doSetSource(page, type);
        page_ = page;
        NameHeadings();
    }
    // anchor_ keeps the fragment even when the page was not reloaded; an empty fragment stands for
    // the top of the page.
    anchor_ = url.fragment();
    if (url.hasFragment()) {
        scrollToAnchor(url.fragment());
    } else {
        // Without a fragment the view goes back to the top, even when the page stays the same.
        verticalScrollBar()->setValue(0);
    }
}

void GuideBrowser::ShowMarkdown(const QString& markdown) {
    page_.clear();
    anchor_.clear();
    setMarkdown(markdown);
}

void GuideBrowser::NameHeadings() {
    QTextCursor cursor(document());
    // The edit block groups the formatting of all headings into one document edit.
    cursor.beginEditBlock();
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() == 0) continue;
        // The block's text has lost the Markdown backticks; the anchor drops them anyway.
        const QString anchor = QString::fromStdString(GuideAnchor(block.text().toStdString()));
        QTextCharFormat format;
        format.setAnchor(true);
        format.setAnchorNames({anchor});
        cursor.setPosition(block.position());
        // The selection stops one short of the block's length, which leaves out the block
        // separator.
        cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(format);
    }
    cursor.endEditBlock();
    // Adding anchors is not a user edit, so the document is marked unmodified again.
    document()->setModified(false);
}

QStringList GuideBrowser::HeadingAnchors() const {
    QStringList anchors;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() == 0) continue;
        // Only the first anchored fragment of a heading counts; a heading with no anchor name adds
        // nothing to the list.
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QStringList names = it.fragment().charFormat().anchorNames();
            if (!names.isEmpty()) {
                anchors << names.first();
                break;
            }
        }
    }
    return anchors;
}

}  // namespace wf::app
