// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's guide in the program: its headings' anchors and its rule for links, the window
// opened from the "?" menu over the guide of the sources (its pictures, its links followed
// inside, a web link not opened), and every page the guide reaches checked for broken links and
// pictures, and for what only the school's technician may read.
#include "assembly.h"
#include "catalogue.h"
#include "guide_pages.h"
#include "guide_window.h"
#include "main_window.h"
#include "test_env.h"
#include "window_controls.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFragment>

namespace {

QString sourcesGuide()
{
    return TestEnv::sourceDir() + QStringLiteral("/docs");
}

frmGuide *openGuide()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmGuide") && w->isVisible())
            return qobject_cast<frmGuide *>(w);
    return nullptr;
}

struct Fragment {
    QString href;  ///< the link, when the fragment is one
    QString image; ///< the picture's name, when the fragment is one
    int position = 0;
};

QList<Fragment> fragments(const QTextDocument &document)
{
    QList<Fragment> found;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (f.isImageFormat())
                found.append({QString(), f.toImageFormat().name(), it.fragment().position()});
            else if (f.isAnchor() && !f.anchorHref().isEmpty())
                found.append({f.anchorHref(), QString(), it.fragment().position()});
        }
    }
    return found;
}

QStringList anchorNames(const QTextDocument &document)
{
    QStringList names;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            names += it.fragment().charFormat().anchorNames();
    return names;
}

/// Clicks a link as a user would: scrolled into view, then pressed and released on its text.
void clickLink(QTextBrowser *browser, int position)
{
    QTextCursor c(browser->document());
    c.setPosition(position + 1);
    browser->setTextCursor(c);
    browser->ensureCursorVisible();
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, browser->cursorRect(c).center());
}

/// Catches any attempt to hand a web address to the desktop.
class UrlCatcher : public QObject {
    Q_OBJECT
  public:
    QList<QUrl> opened;
  public slots:
    void open(const QUrl &url) { opened.append(url); }
};

} // namespace

class TestGuideWindow : public QObject {
    Q_OBJECT
  private slots:
    void headingAnchors_data()
    {
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("anchor");
        QTest::addRow("numbered, accented") << "1. Installer et démarrer le programme"
                                            << "1-installer-et-démarrer-le-programme";
        QTest::addRow("apostrophe dropped") << "5. Le mot de passe de l'enseignant"
                                            << "5-le-mot-de-passe-de-lenseignant";
        QTest::addRow("commas and capitals") << "8. Effacer des résultats, des élèves et des classes"
                                             << "8-effacer-des-résultats-des-élèves-et-des-classes";
        QTest::addRow("quotes and signs, blanks kept") << "« Erreur » : que faire ? (CP-CE1, cycle_2)"
                                                       << "-erreur---que-faire--cp-ce1-cycle_2";
    }
    void headingAnchors()
    {
        QFETCH(QString, heading);
        QFETCH(QString, anchor);
        QCOMPARE(guidePages::headingAnchor(heading), anchor);
    }

    void aHeadingMetAgainGetsANumber()
    {
        QCOMPARE(guidePages::headingAnchors({"Installer", "Démarrer", "Installer", "Installer"}),
                 QStringList({"installer", "démarrer", "installer-1", "installer-2"}));
    }

    void linksLeadInsideTheGuideOnly_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("page"); // the file shown, for a page
        using T = guidePages::LinkTarget;
        QTest::addRow("a heading of the page") << "#2-les-classes" << int(T::SamePage) << "";
        QTest::addRow("another page") << "calculs.md" << int(T::Page) << "calculs.md";
        QTest::addRow("another page at a heading") << "calculs.md#cp" << int(T::Page) << "calculs.md";
        QTest::addRow("the same page, written whole") << "guide.md#x" << int(T::Page) << "guide.md";
        QTest::addRow("a page of a subfolder") << "plus/annexe.md" << int(T::Page) << "plus/annexe.md";
        QTest::addRow("a web address") << "https://eduscol.education.fr/" << int(T::Outside) << "";
        QTest::addRow("a mail") << "mailto:ecole@example.org" << int(T::Outside) << "";
        QTest::addRow("a page beside the guide's folder") << "../technicien.md" << int(T::Outside) << "";
        QTest::addRow("a system file") << "file:///etc/passwd" << int(T::Outside) << "";
        QTest::addRow("a missing page") << "absente.md" << int(T::Outside) << "";
        QTest::addRow("a picture, not a page") << "image.png" << int(T::Outside) << "";
    }
    void linksLeadInsideTheGuideOnly()
    {
        QFETCH(QString, link);
        QFETCH(int, kind);
        QFETCH(QString, page);
        QTemporaryDir root;
        QDir dir(root.path());
        dir.mkpath(QStringLiteral("guide/plus"));
        for (const char *name : {"technicien.md", "guide/guide.md", "guide/calculs.md",
                                 "guide/plus/annexe.md", "guide/image.png"}) {
            QFile f(dir.filePath(QString::fromUtf8(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const QString guide = dir.filePath(QStringLiteral("guide"));
        const QUrl current = QUrl::fromLocalFile(guide + QStringLiteral("/guide.md"));
        const guidePages::LinkTarget target = guidePages::follow(current, QUrl(link), guide);
        QCOMPARE(int(target.kind), kind);
        if (kind == guidePages::LinkTarget::Page) {
            QCOMPARE(target.url.toLocalFile(), guide + u'/' + page);
            QCOMPARE(target.url.fragment(), QUrl(link).fragment());
        }
    }

    // Every page the guide leads to, from its first: links to pages and headings that exist,
    // pictures that load, and nothing of what the technician's page keeps from pupils.
    void everyPageOfTheGuideHoldsTogether()
    {
        frmGuide window(sourcesGuide()); // not shown: reading needs no layout
        QTextBrowser *browser = window.txtGuide;
        QList<QUrl> toRead{browser->source()};
        QHash<QString, QStringList> anchors;          // of each page read
        QList<std::pair<QString, QUrl>> headingLinks; // the page they are on, where they lead
        int pictures = 0;
        while (!toRead.isEmpty()) {
            const QUrl page = toRead.takeFirst().adjusted(QUrl::RemoveFragment);
            if (anchors.contains(page.toLocalFile()))
                continue;
            browser->setSource(page);
            const QString where = QFileInfo(page.toLocalFile()).fileName();
            QVERIFY2(!browser->document()->isEmpty(), qPrintable(where));
            QVERIFY2(!browser->toPlainText().contains(QStringLiteral("KT47MWZX")), qPrintable(where));
            anchors.insert(page.toLocalFile(), anchorNames(*browser->document()));
            for (const Fragment &f : fragments(*browser->document())) {
                if (!f.image.isEmpty()) {
                    const QVariant image =
                        browser->document()->resource(QTextDocument::ImageResource, QUrl(f.image));
                    QVERIFY2(!image.isNull(), qPrintable(where + u' ' + f.image));
                    ++pictures;
                    continue;
                }
                const guidePages::LinkTarget target = guidePages::follow(page, QUrl(f.href), sourcesGuide());
                if (target.kind == guidePages::LinkTarget::Outside) {
                    QVERIFY2(!QUrl(f.href).isRelative(),
                             qPrintable(where + QStringLiteral(": broken link ") + f.href));
                    continue;
                }
                const QUrl lead = target.kind == guidePages::LinkTarget::SamePage ? page : target.url;
                if (QUrl(f.href).hasFragment()) {
                    QUrl heading = lead;
                    heading.setFragment(QUrl(f.href).fragment());
                    headingLinks.append({where, heading});
                }
                toRead.append(lead);
            }
        }
        for (const auto &[where, lead] : headingLinks)
            QVERIFY2(anchors.value(lead.toLocalFile()).contains(lead.fragment()),
                     qPrintable(where + QStringLiteral(": no heading for ") + lead.toString()));
        QVERIFY2(anchors.size() >= 2, "the guide leads to its page of calculations");
        QVERIFY(pictures >= 5);
    }

    // The page of the calculations names each one as the menu does, once, with a school year.
    void theCalculationsPageListsTheMenu()
    {
        QFile file(sourcesGuide() + QStringLiteral("/guide-calculs.md"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString page = QString::fromUtf8(file.readAll());
        const QRegularExpression row(
            QStringLiteral("^\\| (\\d+) \\| (.+?) \\| .* \\| (CP|CE1|CE2|CM1|CM2) \\|$"),
            QRegularExpression::MultilineOption);
        QMap<int, QString> rows;
        for (auto it = row.globalMatch(page); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            QVERIFY2(!rows.contains(m.captured(1).toInt()), qPrintable(m.captured(1)));
            rows.insert(m.captured(1).toInt(), m.captured(2));
        }
        QCOMPARE(rows.size(), 77);
        for (const CatalogueEntry &c : catalogue())
            QCOMPARE(rows.value(c.numero), QString::fromUtf8(c.legende).trimmed().section(u' ', 2));
    }

    void openedFromTheHelpMenu()
    {
        TestEnv env;
        std::unique_ptr<RapidomCalMen> w(assembleMainWindow(env.services()));
        w->show();
        // The entries this test cares about, wherever they stand in "?": another entry may join them.
        const QList<QAction *> help = control<QMenu>(w, "mnuInf")->actions();
        QAction *guideEntry = control<QAction>(w, "mnuGuide");
        QAction *aboutEntry = control<QAction>(w, "mnuAPropos");
        QVERIFY(help.contains(guideEntry));
        QVERIFY(help.contains(aboutEntry));
        QCOMPARE(guideEntry->text(), QStringLiteral("&Guide de l'enseignant"));
        QCOMPARE(aboutEntry->text(), QStringLiteral("&A propos de Rapidomath - Didora ruzoza"));
        QVERIFY(guideEntry->isEnabled()); // no password: pupils read it too

        control<QAction>(w, "mnuGuide")->trigger();
        frmGuide *guide = openGuide();
        QVERIFY(guide);
        QVERIFY(QTest::qWaitForWindowExposed(guide));
        QCOMPARE(guide->windowTitle(), QStringLiteral("Guide de l'enseignant"));
        QVERIFY(!w->isEnabled());
        QCOMPARE(QFileInfo(guide->txtGuide->source().toLocalFile()).fileName(),
                 QStringLiteral("guide-enseignant.md"));

        // A picture of the first page, loaded from the pictures' folder and laid out no wider
        // than the page.
        QTextBrowser *browser = guide->txtGuide;
        QList<Fragment> found = fragments(*browser->document());
        const auto picture =
            std::find_if(found.begin(), found.end(), [](const Fragment &f) { return !f.image.isEmpty(); });
        QVERIFY(picture != found.end());
        const QVariant image =
            browser->document()->resource(QTextDocument::ImageResource, QUrl(picture->image));
        QVERIFY(!image.isNull());
        QTextCursor at(browser->document());
        at.setPosition(picture->position + 1);
        QVERIFY(at.charFormat().toImageFormat().width() <= browser->viewport()->width());
        QVERIFY(at.charFormat().toImageFormat().width() > 100);

        // The link to the calculations' page, clicked: the page shows in the window, and
        // "Retour" brings the guide back.
        const auto calculs = std::find_if(found.begin(), found.end(), [](const Fragment &f) {
            return f.href.startsWith(QLatin1String("guide-calculs.md"));
        });
        QVERIFY(calculs != found.end());
        QVERIFY(!guide->cmdRetour->isEnabled());
        clickLink(browser, calculs->position);
        QTRY_COMPARE(QFileInfo(browser->source().toLocalFile()).fileName(),
                     QStringLiteral("guide-calculs.md"));
        QVERIFY(openGuide() == guide);
        QVERIFY(guide->cmdRetour->isEnabled());

        // A web link on that page is named below it, and neither shown nor handed to the desktop.
        UrlCatcher catcher;
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "open");
        found = fragments(*browser->document());
        const auto web = std::find_if(found.begin(), found.end(), [](const Fragment &f) {
            return f.href.startsWith(QLatin1String("http"));
        });
        QVERIFY(web != found.end());
        QVERIFY(guide->lblLien->isHidden());
        clickLink(browser, web->position);
        QTRY_VERIFY(!guide->lblLien->isHidden());
        QVERIFY(guide->lblLien->text().contains(web->href));
        QCOMPARE(QFileInfo(browser->source().toLocalFile()).fileName(), QStringLiteral("guide-calculs.md"));
        QVERIFY(catcher.opened.isEmpty());
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));

        guide->cmdRetour->click();
        QCOMPARE(QFileInfo(browser->source().toLocalFile()).fileName(),
                 QStringLiteral("guide-enseignant.md"));
        QVERIFY(guide->lblLien->isHidden()); // the address named belonged to the page left
        // The page shown again by "Retour" has its headings named again for its links.
        QVERIFY(anchorNames(*browser->document()).contains(QStringLiteral("2-les-classes-et-les-élèves")));
        guide->cmdFermer->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(w->isEnabled());
        QVERIFY(!openGuide());
    }

    void aMissingGuideIsAnErrorAndNoWindow()
    {
        TestEnv env;
        QTemporaryDir empty;
        AssemblyParts parts;
        parts.guideFolder = empty.path();
        std::unique_ptr<RapidomCalMen> w(assembleMainWindow(env.services(), std::move(parts)));
        w->show();
        control<QAction>(w, "mnuGuide")->trigger();
        QVERIFY(!openGuide());
        QVERIFY(w->isEnabled());
        QCOMPARE(
            env.messages.errors(),
            QStringList{QStringLiteral("Le guide de l'enseignant est introuvable : le fichier %1 manque. "
                                       "Le programme est sans doute mal installé.")
                            .arg(QDir(empty.path()).filePath(QStringLiteral("guide-enseignant.md")))});
    }
};

QTEST_MAIN(TestGuideWindow)
#include "tst_guide_window.moc"
