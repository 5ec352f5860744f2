// SPDX-License-Identifier: GPL-3.0-or-later
#include "guide_pages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace guidePages {

// The installed folder is looked for only when an application object exists, since
// applicationDirPath needs one. RAPIDO_GUIDE_FROM_BINDIR is resolved against the program's folder.
// The build-time folder is returned without checking that it exists.
QString folder()
{
    if (QCoreApplication::instance()) {
        const QString installed =
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(RAPIDO_GUIDE_FROM_BINDIR));
        if (QFileInfo(installed).isDir())
            return QDir::cleanPath(installed);
    }
    return QStringLiteral(RAPIDO_BUILD_GUIDE_DIR);
}

QString headingAnchor(const QString &heading)
{
    QString anchor;
    // Only ' ' turns into '-'. Tabs and other spaces are dropped along with punctuation, so "A_b
    // C" gives "a_b--c".
    for (const QChar c : heading.toLower()) {
        if (c == u' ')
            anchor.append(u'-');
        else if (c.isLetterOrNumber() || c.isMark() || c == u'-' || c == u'_')
            anchor.append(c);
    }
    return anchor;
}

QStringList headingAnchors(const QStringList &headings)
{
    QStringList anchors;
    QHash<QString, int> seen;
    for (const QString &heading : headings) {
        const QString anchor = headingAnchor(heading);
        // seen counts how often each base anchor has come up. The third heading "Exemple" gets
        // before == 2 and so "exemple-2".
        const int before = seen.value(anchor, 0);
        seen[anchor] = before + 1;
        anchors.append(before == 0 ? anchor : anchor + u'-' + QString::number(before));
    }
    return anchors;
}

LinkTarget follow(const QUrl &current, const QUrl &link, const QString &guideFolder)
{
    // A link that is only "#anchor" stays on the current page.
    if (link.isRelative() && link.path().isEmpty() && link.hasFragment())
        return {LinkTarget::SamePage, current};
    // Absolute links that are not files, such as http or mailto, are never resolved or opened.
    if (!link.isRelative() && !link.isLocalFile())
        return {LinkTarget::Outside, link};
    const QUrl target = current.resolved(link);
    const QFileInfo page(target.toLocalFile());
    // canonicalFilePath is empty for a missing file or folder, so a missing page gives Outside. It
    // also resolves ".." and symbolic links before the prefix test, and the added '/' keeps a
    // sibling folder such as docs2 from matching docs.
    const QString root = QFileInfo(guideFolder).canonicalFilePath();
    const QString path = page.canonicalFilePath();
    const bool inside = !root.isEmpty() && path.startsWith(root + u'/');
    if (!inside || !page.isFile() || page.suffix().compare(u"md", Qt::CaseInsensitive) != 0)
        return {LinkTarget::Outside, link};
    return {LinkTarget::Page, target};
}

} // namespace guidePages
