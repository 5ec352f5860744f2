// SPDX-License-Identifier: GPL-3.0-or-later
#include "trash_window.h"

#include "message_service.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

// Builds every widget before the signal connections and the first fill(), because both the lambda
// and fill() use lstSuppressions, lblAide and cmdRestaurer.
TrashWindow::TrashWindow(QWidget *parent, const TextFiles &files, MessageService &messages)
    : QDialog(parent), m_files(files), m_messages(messages)
{
    setObjectName(QStringLiteral("frmRestaurerSuppression"));
    setWindowTitle(QStringLiteral("Restaurer une suppression"));
    auto *layout = new QVBoxLayout(this);
    lblAide =
        new QLabel(QStringLiteral("Les suppressions des %1 derniers jours. Choisissez celle à annuler : "
                                  "les résultats et les noms effacés seront remis.")
                       .arg(Trash::kKeptDays),
                   this);
    lblAide->setObjectName(QStringLiteral("lblAide"));
    lblAide->setWordWrap(true);
    layout->addWidget(lblAide);
    lstSuppressions = new QTreeWidget(this);
    lstSuppressions->setObjectName(QStringLiteral("lstSuppressions"));
    lstSuppressions->setHeaderLabels({QStringLiteral("Date"), QStringLiteral("Ce qui a été supprimé")});
    lstSuppressions->setRootIsDecorated(true);
    layout->addWidget(lstSuppressions, 1);
    auto *buttons = new QDialogButtonBox(this);
    cmdRestaurer = buttons->addButton(QStringLiteral("&Restaurer"), QDialogButtonBox::ActionRole);
    cmdRestaurer->setObjectName(QStringLiteral("cmdRestaurer"));
    cmdFermer = buttons->addButton(QStringLiteral("&Fermer"), QDialogButtonBox::RejectRole);
    cmdFermer->setObjectName(QStringLiteral("cmdFermer"));
    layout->addWidget(buttons);
    setMinimumSize(640, 380);

    connect(cmdRestaurer, &QPushButton::clicked, this, &TrashWindow::restoreChosen);
    connect(cmdFermer, &QPushButton::clicked, this, &QDialog::reject);
    // Restaurer is enabled only while a row is current, so restoreChosen() seldom runs with
    // nothing chosen.
    connect(lstSuppressions, &QTreeWidget::currentItemChanged, this,
            [this] { cmdRestaurer->setEnabled(lstSuppressions->currentItem() != nullptr); });
    fill();
}

void TrashWindow::fill()
{
    // Re-reads the entries each time; the indexes stored in the rows point into this list, so the
    // list and the tree must always be rebuilt together.
    m_entries = Trash(m_files).entries();
    lstSuppressions->clear();
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        const Trash::Entry &entry = m_entries.at(i);
        auto *item = new QTreeWidgetItem(
            lstSuppressions,
            {entry.when.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
             entry.description.isEmpty() ? QStringLiteral("(suppression)") : entry.description});
        // Only top-level rows carry the entry's index (column 0, UserRole); the file rows beneath
        // carry none.
        item->setData(0, Qt::UserRole, int(i));
        // One child row per file, with an empty date column.
        for (const QString &file : entry.files)
            new QTreeWidgetItem(item, {QString(), file});
    }
    lstSuppressions->resizeColumnToContents(0);
    // With no entry, the help text is replaced and the button stays disabled; otherwise the newest
    // row is chosen.
    if (m_entries.isEmpty())
        lblAide->setText(QStringLiteral("La corbeille est vide : aucune suppression à annuler."));
    else
        lstSuppressions->setCurrentItem(lstSuppressions->topLevelItem(0));
    cmdRestaurer->setEnabled(!m_entries.isEmpty());
}

bool TrashWindow::restoreChosen()
{
    QTreeWidgetItem *item = lstSuppressions->currentItem();
    if (!item)
        return false;
    // A file row may be the current one, so this climbs to its top-level row, which holds the
    // index.
    while (item->parent())
        item = item->parent();
    // QList::value returns a default-constructed Entry when the index is out of range.
    const Trash::Entry entry = m_entries.value(item->data(0, Qt::UserRole).toInt());
    // On failure the problem is shown and the list is left as it was.
    const Trash::Result result = Trash(m_files).restore(entry.folder);
    if (!result.ok()) {
        m_messages.error(this, result.problem);
        return false;
    }
    m_messages.inform(this, QStringLiteral("Rapidomath - Didora ruzoza"),
                      QStringLiteral("La suppression a été annulée : %1.").arg(entry.description));
    // Refills from the trash, so the list shows what the trash holds after the restore.
    fill();
    return true;
}
