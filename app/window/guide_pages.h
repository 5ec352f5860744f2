// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

/// The rules of the teacher's guide as the program shows it, apart from its window: where its
/// pages are, the anchors of their headings, and which links it follows. The pages are Markdown
/// files written to be read on a web page as well, so their links to headings use the anchors a
/// web page gives them.
namespace guidePages {

/// The page the guide opens on.
inline constexpr char16_t kHomePage[] = u"guide-enseignant.md";

/// The guide's folder: the installed one beside the program when there is one, else the
/// source tree's docs/ (the program run from its build folder).
QString folder();

/// The anchor a web page gives a heading: lower case, punctuation dropped (letters, accented
/// ones included, digits, '-' and '_' kept), each blank a '-'. "5. Le mot de passe de
/// l'enseignant" gives "5-le-mot-de-passe-de-lenseignant".
QString headingAnchor(const QString &heading);
/// The anchors of a page's headings in order: a heading met again gets "-1", "-2"...
QStringList headingAnchors(const QStringList &headings);

/// What a click on a link of the guide does.
struct LinkTarget {
    enum Kind {
        SamePage, ///< a heading of the page shown: scroll to it
        Page,     ///< another page of the guide (maybe at a heading): show it in the window
        Outside,  ///< a web address, a mail, a file outside the guide: not opened
    };
    Kind kind = Outside;
    QUrl url; ///< the page to show (Page), the anchor's page (SamePage), the link as written (Outside)
};
/// Where a link written on the page at current leads. Only Markdown pages of the guide's folder
/// are shown: a pupil may read the guide, never leave the program through it.
LinkTarget follow(const QUrl &current, const QUrl &link, const QString &guideFolder);

} // namespace guidePages
