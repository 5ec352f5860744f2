// SPDX-License-Identifier: GPL-3.0-or-later
#include "pupil_management_window.h"

#include "message_service.h"
#include "name_lists.h"
#include "ui_kit.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
const QString kTitle = QStringLiteral("Gestion des élèves");
const QString kKeep = QStringLiteral("(ne change pas)");

// Sets autoDefault off, so a button does not become the dialog's default when it takes focus, and
// Enter does not press it.
QPushButton *actionButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

// Gives the default NameQuestion. With no choices it asks for free text with the offered name
// filled in. Otherwise it opens an editable list, so a new name can still be typed, with the
// offered name selected. When the offered name is not in the list, indexOf gives -1 and the clamp
// picks the first entry. A cancel gives nullopt, and any answer comes back trimmed, possibly
// empty.
std::optional<QString> askWithQt(QWidget *parent, const QString &title, const QString &question,
                                 const QStringList &choices, const QString &offered)
{
    bool ok = false;
    const QString answer =
        choices.isEmpty()
            ? QInputDialog::getText(parent, title, question, QLineEdit::Normal, offered, &ok)
            : QInputDialog::getItem(parent, title, question, choices,
                                    std::max<qsizetype>(0, choices.indexOf(offered)), true, &ok);
    if (!ok)
        return std::nullopt;
    return answer.trimmed();
}
} // namespace

// The help label, the combos, steps() and previewText all use these same words. steps() compares
// the combo's text with them, so typing exactly these words counts as leaving the school.
QString leavesSchoolCaption()
{
    return QStringLiteral("quitte l'école");
}

// m_ask starts as askWithQt until setNameQuestion replaces it. The flags build a titled dialog
// with only a close button.
frmGestionEleves::frmGestionEleves(const QString &classe, PupilManagement &management, const TextFiles &files,
                                   MessageService &messages, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_classe(classe), m_management(management), m_files(files), m_messages(messages), m_ask(askWithQt)
{
    setObjectName(QStringLiteral("frmGestionEleves"));
    setWindowTitle(kTitle);
    setFont(ui::times(12));

    lblClasseGestion = new QLabel(this);
    lblClasseGestion->setObjectName(QStringLiteral("lblClasseGestion"));
    lblClasseGestion->setFont(ui::times(14, true));
    lstEleves = new QListWidget(this);
    lstEleves->setObjectName(QStringLiteral("lstEleves"));
    lstEleves->setMinimumSize(ui::px(3600), ui::px(4800));

    QPushButton *cmdRenommer = actionButton(this, "cmdRenommer", QStringLiteral("Renommer…"));
    QPushButton *cmdChangerClasse =
        actionButton(this, "cmdChangerClasse", QStringLiteral("Changer de classe…"));
    QPushButton *cmdRenommerClasse =
        actionButton(this, "cmdRenommerClasse", QStringLiteral("Renommer la classe…"));
    QPushButton *cmdPassage = actionButton(this, "cmdPassage", QStringLiteral("Passage de classe…"));
    // Kept as a member because setImport shows or hides it. It stays hidden until an import
    // function is given.
    cmdImporter = actionButton(this, "cmdImporter", QStringLiteral("Importer une liste…"));
    cmdImporter->hide();
    QPushButton *cmdFermer = actionButton(this, "cmdFermer", QStringLiteral("Fermer"));
    connect(cmdRenommer, &QPushButton::clicked, this, &frmGestionEleves::rename);
    connect(cmdChangerClasse, &QPushButton::clicked, this, &frmGestionEleves::move);
    connect(cmdRenommerClasse, &QPushButton::clicked, this, &frmGestionEleves::renameClass);
    connect(cmdPassage, &QPushButton::clicked, this, &frmGestionEleves::passage);
    // Refreshes after the import, since the import may have changed the class's list. Nothing
    // happens while no import is set.
    connect(cmdImporter, &QPushButton::clicked, this, [this] {
        if (m_import) {
            m_import(this);
            refresh();
        }
    });
    connect(cmdFermer, &QPushButton::clicked, this, &QDialog::accept);

    auto *buttons = new QVBoxLayout;
    // Fixes the order of the action column. The stretch pushes "Fermer" to the bottom.
    for (QPushButton *b : {cmdRenommer, cmdChangerClasse, cmdRenommerClasse, cmdPassage, cmdImporter})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(cmdFermer);
    auto *columns = new QHBoxLayout;
    columns->addWidget(lstEleves, 1);
    columns->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblClasseGestion);
    layout->addLayout(columns);
    // Fills the label and the list before the window first shows.
    refresh();
}

void frmGestionEleves::setImport(std::function<void(QWidget *)> import)
{
    m_import = std::move(import);
    // The button follows whether the function is set, so giving an empty function hides it again.
    cmdImporter->setVisible(static_cast<bool>(m_import));
}

void frmGestionEleves::refresh()
{
    lblClasseGestion->setText(QStringLiteral("Classe : %1").arg(m_classe));
    // Remembers the selected pupil's text across the reload. It is selected again only when an
    // item with exactly that text is still listed. After a move, for example, nothing is selected.
    const QString chosen = lstEleves->currentItem() ? lstEleves->currentItem()->text() : QString();
    lstEleves->clear();
    // Reads the list from the files each time, so changes made through PupilManagement or
    // elsewhere show here.
    lstEleves->addItems(registryFiles::LireEleves(m_files, m_classe).noms);
    const QList<QListWidgetItem *> found = lstEleves->findItems(chosen, Qt::MatchExactly);
    if (!chosen.isEmpty() && !found.isEmpty())
        lstEleves->setCurrentItem(found.first());
}

std::optional<QString> frmGestionEleves::chosenPupil()
{
    if (!lstEleves->currentItem()) {
        m_messages.error(this, QStringLiteral("Vous n'avez pas choisi d'élève dans la liste !"));
        return std::nullopt;
    }
    return lstEleves->currentItem()->text();
}

// Calls the change once unconfirmed. On NeedsConfirmation, "No" stops with nothing changed, and
// "Yes" calls it again confirmed. The outcome of that second call is checked like the first, so a
// refusal then is also shown as an error.
bool frmGestionEleves::run(const std::function<PupilManagement::Outcome(bool)> &change)
{
    PupilManagement::Outcome outcome = change(false);
    if (outcome.kind == PupilManagement::Outcome::Kind::NeedsConfirmation) {
        if (!m_messages.askYesNo(this, outcome.message))
            return false;
        outcome = change(true);
    }
    if (outcome.kind != PupilManagement::Outcome::Kind::Done) {
        m_messages.error(this, outcome.message);
        return false;
    }
    return true;
}

void frmGestionEleves::rename()
{
    const std::optional<QString> pupil = chosenPupil();
    if (!pupil)
        return;
    // The current name is offered. Passing no choices makes it a free-text question.
    const std::optional<QString> to = m_ask(this, QStringLiteral("Renommer un élève"),
                                            QStringLiteral("Nouveau nom de %1 :").arg(*pupil), {}, *pupil);
    if (!to)
        return;
    // The lambda captures pupil and to by reference, which holds because run may call it twice
    // before returning.
    if (!run([&](bool confirmed) { return m_management.renamePupil(*pupil, *to, confirmed); }))
        return;
    refresh();
    // The old name is gone after refresh, so the new name is selected instead. MatchFixedString
    // ignores case, so the line is still found when a merge kept the other pupil's spelling, e.g.
    // "dupont" typed, "Dupont" listed.
    if (const QList<QListWidgetItem *> found = lstEleves->findItems(*to, Qt::MatchFixedString);
        !found.isEmpty())
        lstEleves->setCurrentItem(found.first());
    emit pupilRenamed(*pupil, *to);
}

void frmGestionEleves::move()
{
    const std::optional<QString> pupil = chosenPupil();
    if (!pupil)
        return;
    // Offers every other class, the first one preselected. With no other class the offered name is
    // empty. The question is editable, so a class not yet listed can be typed.
    QStringList classes = registryFiles::LireClasses(m_files).noms;
    classes.removeAll(m_classe);
    const std::optional<QString> to =
        m_ask(this, QStringLiteral("Changer de classe"),
              QStringLiteral("Nouvelle classe de %1 (choisissez-la ou tapez le nom d'une nouvelle classe) :")
                  .arg(*pupil),
              classes, classes.value(0));
    if (!to)
        return;
    if (!run([&](bool confirmed) { return m_management.movePupil(*pupil, m_classe, *to, confirmed); }))
        return;
    // The moved pupil leaves this class's list, so after refresh nothing is selected.
    refresh();
    emit pupilMoved(*pupil, m_classe, *to);
}

void frmGestionEleves::renameClass()
{
    const std::optional<QString> to =
        m_ask(this, QStringLiteral("Renommer la classe"),
              QStringLiteral("Nouveau nom de la classe %1 :").arg(m_classe), {}, m_classe);
    if (!to)
        return;
    // The lambda ignores confirmed because renameClass takes no confirmation.
    if (!run([&](bool) { return m_management.renameClass(m_classe, *to); }))
        return;
    // m_classe changes only once the rename is done, and before refresh, so refresh reads the
    // renamed class's list. std::exchange hands the old name to the signal.
    const QString from = std::exchange(m_classe, *to);
    refresh();
    emit classRenamed(from, m_classe);
}

void frmGestionEleves::passage()
{
    // The class list is read when the button is pressed. exec runs the passage window modally over
    // this one.
    auto *window =
        new frmPassageClasse(m_management, registryFiles::LireClasses(m_files).noms, m_messages, this);
    // Once the passage is made this class's list may have changed, so the list is reloaded and the
    // event is passed on.
    connect(window, &frmPassageClasse::passageMade, this, [this] {
        refresh();
        emit passageMade();
    });
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->exec();
}

// Builds one row per class: column 0 holds the class name, column 1 an editable combo. Each combo
// offers kKeep first, as the default, then every class, then the leaving caption.
frmPassageClasse::frmPassageClasse(PupilManagement &management, const QStringList &classes,
                                   MessageService &messages, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_management(management), m_messages(messages)
{
    setObjectName(QStringLiteral("frmPassageClasse"));
    setWindowTitle(QStringLiteral("Passage de classe"));
    setFont(ui::times(12));

    auto *lblAide =
        new QLabel(QStringLiteral("Pour chaque classe, choisissez la classe de l'an prochain, tapez le "
                                  "nom d'une nouvelle classe, ou « %1 ». Les résultats des élèves sont "
                                  "gardés.")
                       .arg(leavesSchoolCaption()),
                   this);
    lblAide->setObjectName(QStringLiteral("lblAide"));
    lblAide->setWordWrap(true);
    tblPassage = new QTableWidget(int(classes.size()), 2, this);
    tblPassage->setObjectName(QStringLiteral("tblPassage"));
    tblPassage->setHorizontalHeaderLabels({QStringLiteral("Classe"), QStringLiteral("Passe en")});
    tblPassage->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    tblPassage->verticalHeader()->hide();
    for (int row = 0; row < classes.size(); ++row) {
        auto *item = new QTableWidgetItem(classes[row]);
        // Only ItemIsEnabled: the name can be neither edited nor selected, so steps() reads each
        // class exactly as it was given.
        item->setFlags(Qt::ItemIsEnabled);
        tblPassage->setItem(row, 0, item);
        auto *next = new QComboBox(tblPassage);
        // Gives each row's combo a distinct name by its row number.
        next->setObjectName(QStringLiteral("cboPasseEn%1").arg(row));
        next->setEditable(true);
        next->addItem(kKeep);
        next->addItems(classes);
        next->addItem(leavesSchoolCaption());
        tblPassage->setCellWidget(row, 1, next);
    }
    txtApercu = new QPlainTextEdit(this);
    txtApercu->setObjectName(QStringLiteral("txtApercu"));
    txtApercu->setReadOnly(true);
    auto *cmdApercu = actionButton(this, "cmdApercu", QStringLiteral("Aperçu"));
    auto *cmdAppliquer = actionButton(this, "cmdAppliquer", QStringLiteral("Appliquer"));
    auto *cmdAnnuler = actionButton(this, "cmdAnnuler", QStringLiteral("Annuler"));
    // "Aperçu" only asks for a preview of the table as it is now; nothing changes.
    connect(cmdApercu, &QPushButton::clicked, this,
            [this] { txtApercu->setPlainText(previewText(m_management.previewPassage(steps()))); });
    connect(cmdAppliquer, &QPushButton::clicked, this, [this] {
        // Reads the table again, so the text shown is what the question below confirms. The
        // passage is refused when the preview reports a problem or no moves. applyPassage then
        // reads the lists afresh under the lock and can still refuse.
        const PupilManagement::PassagePreview preview = m_management.previewPassage(steps());
        txtApercu->setPlainText(previewText(preview));
        if (!preview.problem.isEmpty())
            return m_messages.error(
                this,
                QStringLiteral("Le passage de classe ne peut pas être fait : %1.").arg(preview.problem));
        // Reached, for example, when every row keeps its class and steps() is empty.
        if (preview.moves.isEmpty())
            return m_messages.error(this,
                                    QStringLiteral("Aucune classe ne change : choisissez la classe de l'an "
                                                   "prochain d'au moins une classe !"));
        if (!m_messages.askYesNo(this,
                                 QStringLiteral("Faire le passage de classe comme l'aperçu le montre ?")))
            return;
        const PupilManagement::Outcome outcome = m_management.applyPassage(steps());
        if (!outcome.done())
            return m_messages.error(this, outcome.message);
        // Emitted before accept, so the opener reloads its list while this window is still open.
        emit passageMade();
        accept();
    });
    connect(cmdAnnuler, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdApercu);
    buttons->addStretch();
    buttons->addWidget(cmdAppliquer);
    buttons->addWidget(cmdAnnuler);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblAide);
    layout->addWidget(tblPassage, 1);
    layout->addWidget(txtApercu, 1);
    layout->addLayout(buttons);
    resize(ui::px(7200), ui::px(6600));
}

QList<PupilManagement::ClassStep> frmPassageClasse::steps() const
{
    // Skips a row whose combo is empty, reads kKeep, or names its own class. The text is trimmed
    // first, so " CM2 " counts as CM2. For example, row CM1 → "CM2" gives {CM1, CM2}, and row CM2
    // → "quitte l'école" gives {CM2, ""}.
    QList<PupilManagement::ClassStep> steps;
    for (int row = 0; row < tblPassage->rowCount(); ++row) {
        const QString from = tblPassage->item(row, 0)->text();
        // The cast holds because the constructor puts a QComboBox in column 1 of every row.
        const QString next =
            static_cast<QComboBox *>(tblPassage->cellWidget(row, 1))->currentText().trimmed();
        if (next.isEmpty() || next == kKeep || next == from)
            continue;
        steps.append({from, next == leavesSchoolCaption() ? QString() : next});
    }
    return steps;
}

QString frmPassageClasse::previewText(const PupilManagement::PassagePreview &preview)
{
    // A problem is shown instead of any moves.
    if (!preview.problem.isEmpty())
        return QStringLiteral("Impossible : %1.").arg(preview.problem);
    if (preview.moves.isEmpty())
        return QStringLiteral("Aucune classe ne change.");
    // Consecutive moves with the same source and target share one heading, and each heading
    // follows an empty line. For example: "CM1 → CM2 :" then "    Léa", "    Tom"; a blank line;
    // "CM2 → quitte l'école :" then "    Zoé".
    QStringList lines;
    QString current;
    for (const PupilManagement::PassageMove &move : preview.moves) {
        const QString heading =
            QStringLiteral("%1 → %2").arg(move.from, move.to.isEmpty() ? leavesSchoolCaption() : move.to);
        if (heading != current) {
            current = heading;
            lines << QString() << heading + QStringLiteral(" :");
        }
        lines << QStringLiteral("    ") + move.pupil;
    }
    if (!preview.newClasses.isEmpty())
        lines << QString()
              << QStringLiteral("Nouvelles classes : %1").arg(preview.newClasses.join(QStringLiteral(", ")));
    // Drops the empty line put before the first heading. It is always there, because moves is not
    // empty at this point.
    lines.removeFirst();
    return lines.join(QLatin1Char('\n'));
}
