// SPDX-License-Identifier: GPL-3.0-or-later
#include "guide_window.h"

#include "guide_pages.h"
#include "ui_kit.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QVBoxLayout>

namespace {

/// A picture's own size, from what the document loaded for it.
QSize naturalSize(const QVariant &resource)
{
    // The document may hold a decoded QImage or QPixmap, or raw bytes. Bytes are probed by
    // QImageReader for their size alone. An unreadable picture gives an invalid, empty size, which
    // fitPictures skips.
    if (resource.userType() == QMetaType::QImage)
        return resource.value<QImage>().size();
    if (resource.userType() == QMetaType::QPixmap)
        return resource.value<QPixmap>().size();
    QByteArray bytes = resource.toByteArray();
    QBuffer buffer(&bytes);
    return QImageReader(&buffer).size();
}

/// The browser of the guide: once a page is in, its headings get the anchors that its links
/// name, and its pictures are narrowed to the window's width (never widened past their own).
class GuideBrowser : public QTextBrowser {
  public:
    explicit GuideBrowser(QWidget *parent) : QTextBrowser(parent)
    {
        setUndoRedoEnabled(false); // read only: the anchors and widths set here are no edits to undo
        // Qt reads the page, then tells: on a link, a click on "Retour", or a first page alike.
        connect(this, &QTextBrowser::sourceChanged, this, [this](const QUrl &url) {
            // Headings are named before any scroll, because scrollToAnchor finds only the anchor
            // names that nameHeadings has just set.
            nameHeadings();
            fitPictures();
            if (url.hasFragment())
                scrollToAnchor(url.fragment());
        });
    }

  protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QTextBrowser::resizeEvent(event);
        // The base class runs first so the viewport already has its new width when the room is
        // measured.
        fitPictures();
    }

  private:
    void nameHeadings()
    {
        QList<QTextBlock> headings;
        QStringList texts;
        // Heading blocks and their texts are gathered in page order, so headingAnchors numbers
        // repeated headings the way a web page would.
        for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
            if (b.blockFormat().headingLevel() > 0) {
                headings.append(b);
                texts.append(b.text());
            }
        }
        const QStringList anchors = guidePages::headingAnchors(texts);
        // One edit for the whole page: the document is laid out again once, not once a heading.
        QTextCursor c(document());
        c.beginEditBlock();
        for (qsizetype i = 0; i < headings.size(); ++i) {
            // The cursor selects the heading's whole text. mergeCharFormat then adds the anchor
            // while keeping its bold, size and other character formats.
            c.setPosition(headings[i].position());
            c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
            QTextCharFormat anchor;
            anchor.setAnchor(true);
            // anchors has one entry per heading, in the same order, so index i names heading i.
            anchor.setAnchorNames({anchors[i]});
            c.mergeCharFormat(anchor);
        }
        c.endEditBlock();
    }

    void fitPictures()
    {
        // The usable width is the viewport minus the document margin on both sides, minus 4
        // pixels. A viewport 900 wide with a margin of 4 leaves 888.
        const qreal room = viewport()->width() - 2 * document()->documentMargin() - 4;
        // Before the first layout the viewport can be 0 wide, which leaves nothing to fit against.
        if (room <= 0)
            return;
        struct Picture {
            int position;
            int length;
            QTextImageFormat format;
        };
        // Changes are collected first and applied after the walk, so the fragments being iterated
        // are not reformatted mid-walk.
        QList<Picture> changes;
        for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment f = it.fragment();
                if (!f.charFormat().isImageFormat())
                    continue;
                QTextImageFormat format = f.charFormat().toImageFormat();
                const QSize natural =
                    naturalSize(document()->resource(QTextDocument::ImageResource, QUrl(format.name())));
                if (natural.isEmpty())
                    continue;
                // A picture is never widened past its own size. A 1200-wide picture in 888 of room
                // gets 888, while a 300-wide one keeps 300.
                const qreal width = qMin<qreal>(natural.width(), room);
                // Pictures already at the right width are skipped, so a resize that leaves the
                // room unchanged edits nothing.
                if (format.width() == width)
                    continue;
                format.setWidth(width);
                changes.append({f.position(), f.length(), format});
            }
        }
        QTextCursor c(document());
        c.beginEditBlock();
        for (const Picture &picture : changes) {
            c.setPosition(picture.position);
            c.setPosition(picture.position + picture.length, QTextCursor::KeepAnchor);
            c.setCharFormat(picture.format);
        }
        c.endEditBlock();
    }
};

} // namespace

// Unlike the about box, the guide may be maximized, and its layout lets it be resized.
frmGuide::frmGuide(const QString &folder, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowMaximizeButtonHint),
      m_folder(folder)
{
    setObjectName(QStringLiteral("frmGuide"));
    setWindowTitle(QStringLiteral("Guide de l'enseignant"));

    txtGuide = new GuideBrowser(this);
    txtGuide->setObjectName(QStringLiteral("txtGuide"));
    txtGuide->setFont(ui::sansSerif(10));
    // Links are followed here, by the guide's rule, never by Qt or the desktop.
    txtGuide->setOpenLinks(false);
    txtGuide->setOpenExternalLinks(false);
    // Relative picture and page names in the Markdown are resolved from the guide's folder.
    txtGuide->setSearchPaths({folder});
    // Every click comes here because the browser opens nothing by itself.
    connect(txtGuide, &QTextBrowser::anchorClicked, this, &frmGuide::followLink);

    lblLien = new QLabel(this);
    lblLien->setObjectName(QStringLiteral("lblLien"));
    lblLien->setWordWrap(true);
    lblLien->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblLien->hide();
    // The address named belongs to the page it is on.
    connect(txtGuide, &QTextBrowser::sourceChanged, lblLien, &QWidget::hide);

    cmdRetour = new QPushButton(QStringLiteral("&Retour"), this);
    cmdRetour->setObjectName(QStringLiteral("cmdRetour"));
    cmdRetour->setToolTip(QStringLiteral("Revenir à la page lue avant."));
    cmdRetour->setEnabled(false);
    connect(cmdRetour, &QPushButton::clicked, txtGuide, &QTextBrowser::backward);
    // Retour is enabled only while the browser has a page behind in its history.
    connect(txtGuide, &QTextBrowser::backwardAvailable, cmdRetour, &QPushButton::setEnabled);

    cmdSommaire = new QPushButton(QStringLiteral("&Sommaire"), this);
    cmdSommaire->setObjectName(QStringLiteral("cmdSommaire"));
    cmdSommaire->setToolTip(QStringLiteral("Revenir au début du guide."));
    connect(cmdSommaire, &QPushButton::clicked, this, [this] {
        // The home page is rebuilt from m_folder at each click, so Sommaire works from any page.
        txtGuide->setSource(
            QUrl::fromLocalFile(QDir(m_folder).filePath(QString::fromUtf16(guidePages::kHomePage))));
    });

    cmdFermer = new QPushButton(QStringLiteral("&Fermer"), this);
    cmdFermer->setObjectName(QStringLiteral("cmdFermer"));
    cmdFermer->setToolTip(QStringLiteral("Fermer le guide et revenir au jeu."));
    cmdFermer->setDefault(true);
    connect(cmdFermer, &QPushButton::clicked, this, &QDialog::accept);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdRetour);
    buttons->addWidget(cmdSommaire);
    buttons->addStretch();
    buttons->addWidget(cmdFermer);
    auto *page = new QVBoxLayout(this);
    page->addWidget(txtGuide, 1);
    page->addWidget(lblLien);
    page->addLayout(buttons);

    // The first page is loaded through the same path as Sommaire. Clearing the history afterwards
    // leaves Retour disabled at the start.
    cmdSommaire->click();
    txtGuide->clearHistory();
    txtGuide->setFocus();
}

// An empty string means the home page is there and the guide can open. Otherwise the text names
// the missing file with the platform's separators.
QString frmGuide::missingGuideMessage(const QString &folder)
{
    const QString home = QDir(folder).filePath(QString::fromUtf16(guidePages::kHomePage));
    if (QFileInfo(home).isFile())
        return QString();
    return QStringLiteral("Le guide de l'enseignant est introuvable : le fichier %1 manque. Le programme "
                          "est sans doute mal installé.")
        .arg(QDir::toNativeSeparators(home));
}

QSize frmGuide::sizeHint() const
{
    // The size the window first asks for; it stays resizable afterwards.
    return QSize(960, 700);
}

void frmGuide::followLink(const QUrl &link)
{
    // The page shown is the base against which relative links are resolved and checked.
    const guidePages::LinkTarget target = guidePages::follow(txtGuide->source(), link, m_folder);
    if (target.kind == guidePages::LinkTarget::Outside) {
        // An outside link is named, not opened. The label's text is selectable, so the address can
        // still be copied.
        lblLien->setText(
            QStringLiteral("Ce lien ne s'ouvre pas dans le programme : %1").arg(link.toDisplayString()));
        lblLien->show();
        return;
    }
    lblLien->hide();
    // SamePage scrolls without touching the source or the history. Page goes through setSource,
    // which adds a history entry and triggers the browser's heading and picture work.
    if (target.kind == guidePages::LinkTarget::SamePage)
        txtGuide->scrollToAnchor(link.fragment());
    else
        txtGuide->setSource(target.url);
}
