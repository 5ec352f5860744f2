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
QSize tailleNaturelle(const QVariant &resource)
{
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
            nommerTitres();
            ajusterImages();
            if (url.hasFragment())
                scrollToAnchor(url.fragment());
        });
    }

  protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QTextBrowser::resizeEvent(event);
        ajusterImages();
    }

  private:
    void nommerTitres()
    {
        QList<QTextBlock> titres;
        QStringList textes;
        for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
            if (b.blockFormat().headingLevel() > 0) {
                titres.append(b);
                textes.append(b.text());
            }
        }
        const QStringList ancres = guidePages::headingAnchors(textes);
        // One edit for the whole page: the document is laid out again once, not once a heading.
        QTextCursor c(document());
        c.beginEditBlock();
        for (qsizetype i = 0; i < titres.size(); ++i) {
            c.setPosition(titres[i].position());
            c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
            QTextCharFormat ancre;
            ancre.setAnchor(true);
            ancre.setAnchorNames({ancres[i]});
            c.mergeCharFormat(ancre);
        }
        c.endEditBlock();
    }

    void ajusterImages()
    {
        const qreal place = viewport()->width() - 2 * document()->documentMargin() - 4;
        if (place <= 0)
            return;
        struct Image {
            int debut;
            int longueur;
            QTextImageFormat format;
        };
        QList<Image> aChanger;
        for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment f = it.fragment();
                if (!f.charFormat().isImageFormat())
                    continue;
                QTextImageFormat format = f.charFormat().toImageFormat();
                const QSize naturelle =
                    tailleNaturelle(document()->resource(QTextDocument::ImageResource, QUrl(format.name())));
                if (naturelle.isEmpty())
                    continue;
                const qreal largeur = qMin<qreal>(naturelle.width(), place);
                if (format.width() == largeur)
                    continue;
                format.setWidth(largeur);
                aChanger.append({f.position(), f.length(), format});
            }
        }
        QTextCursor c(document());
        c.beginEditBlock();
        for (const Image &image : aChanger) {
            c.setPosition(image.debut);
            c.setPosition(image.debut + image.longueur, QTextCursor::KeepAnchor);
            c.setCharFormat(image.format);
        }
        c.endEditBlock();
    }
};

} // namespace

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
    txtGuide->setSearchPaths({folder});
    connect(txtGuide, &QTextBrowser::anchorClicked, this, &frmGuide::suivreLien);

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
    connect(txtGuide, &QTextBrowser::backwardAvailable, cmdRetour, &QPushButton::setEnabled);

    cmdSommaire = new QPushButton(QStringLiteral("&Sommaire"), this);
    cmdSommaire->setObjectName(QStringLiteral("cmdSommaire"));
    cmdSommaire->setToolTip(QStringLiteral("Revenir au début du guide."));
    connect(cmdSommaire, &QPushButton::clicked, this, [this] {
        txtGuide->setSource(
            QUrl::fromLocalFile(QDir(m_folder).filePath(QString::fromUtf16(guidePages::kHomePage))));
    });

    cmdFermer = new QPushButton(QStringLiteral("&Fermer"), this);
    cmdFermer->setObjectName(QStringLiteral("cmdFermer"));
    cmdFermer->setToolTip(QStringLiteral("Fermer le guide et revenir au jeu."));
    cmdFermer->setDefault(true);
    connect(cmdFermer, &QPushButton::clicked, this, &QDialog::accept);

    auto *boutons = new QHBoxLayout;
    boutons->addWidget(cmdRetour);
    boutons->addWidget(cmdSommaire);
    boutons->addStretch();
    boutons->addWidget(cmdFermer);
    auto *page = new QVBoxLayout(this);
    page->addWidget(txtGuide, 1);
    page->addWidget(lblLien);
    page->addLayout(boutons);

    cmdSommaire->click();
    txtGuide->clearHistory();
    txtGuide->setFocus();
}

QString frmGuide::guideIntrouvable(const QString &folder)
{
    const QString accueil = QDir(folder).filePath(QString::fromUtf16(guidePages::kHomePage));
    if (QFileInfo(accueil).isFile())
        return QString();
    return QStringLiteral("Le guide de l'enseignant est introuvable : le fichier %1 manque. Le programme "
                          "est sans doute mal installé.")
        .arg(QDir::toNativeSeparators(accueil));
}

QSize frmGuide::sizeHint() const
{
    return QSize(960, 700);
}

void frmGuide::suivreLien(const QUrl &lien)
{
    const guidePages::LinkTarget cible = guidePages::follow(txtGuide->source(), lien, m_folder);
    if (cible.kind == guidePages::LinkTarget::Outside) {
        lblLien->setText(
            QStringLiteral("Ce lien ne s'ouvre pas dans le programme : %1").arg(lien.toDisplayString()));
        lblLien->show();
        return;
    }
    lblLien->hide();
    if (cible.kind == guidePages::LinkTarget::SamePage)
        txtGuide->scrollToAnchor(lien.fragment());
    else
        txtGuide->setSource(cible.url);
}
