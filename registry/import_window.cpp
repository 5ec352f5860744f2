// SPDX-License-Identifier: GPL-3.0-or-later
#include "import_window.h"

#include "message_service.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Column indices of the preview; ColumnCount sizes the table and the tint loop.
enum Column { ColLine, ColRead, ColName, ColClass, ColStatus, ColumnCount };

QString statusText(const ImportPlan::Line &line)
{
    switch (line.status) {
    case ImportPlan::Status::Add:
        // An addable line with a reason is a replacement, shown as "à ajouter, remplace « … »".
        return line.reason.isEmpty() ? QStringLiteral("à ajouter")
                                     : QStringLiteral("à ajouter, ") + line.reason;
    case ImportPlan::Status::AlreadyThere:
        return QStringLiteral("déjà dans la classe");
    case ImportPlan::Status::Refused:
        return QStringLiteral("refusé : ") + line.reason;
    }
    return {};
}

} // namespace

ImportWindow::ImportWindow(QWidget *parent, const TextFiles &files, MessageService &messages,
                           const QString &shownClass)
    : QDialog(parent), m_files(files), m_messages(messages)
{
    setObjectName(QStringLiteral("frmImportEleves"));
    setWindowTitle(QStringLiteral("Importer une liste d'élèves"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    auto *fileRow = new QHBoxLayout;
    txtFichier = new QLineEdit(this);
    txtFichier->setObjectName(QStringLiteral("txtFichier"));
    txtFichier->setReadOnly(true);
    cmdParcourir = new QPushButton(QStringLiteral("&Parcourir…"), this);
    cmdParcourir->setObjectName(QStringLiteral("cmdParcourir"));
    fileRow->addWidget(txtFichier, 1);
    fileRow->addWidget(cmdParcourir);
    form->addRow(QStringLiteral("Fichier :"), fileRow);
    cboOrdre = new QComboBox(this);
    cboOrdre->setObjectName(QStringLiteral("cboOrdre"));
    cboOrdre->addItems({QStringLiteral("Prénom Nom"), QStringLiteral("Nom Prénom")});
    form->addRow(QStringLiteral("Ordre des noms :"), cboOrdre);
    // Prefilled with shownClass; used only for rows of a file without a class column.
    txtClasse = new QLineEdit(shownClass, this);
    txtClasse->setObjectName(QStringLiteral("txtClasse"));
    form->addRow(QStringLiteral("Classe (si le fichier ne la donne pas) :"), txtClasse);
    layout->addLayout(form);

    // No rows until a file is read; showPlan() sets the count.
    grdApercu = new QTableWidget(0, ColumnCount, this);
    grdApercu->setObjectName(QStringLiteral("grdApercu"));
    grdApercu->setHorizontalHeaderLabels({QStringLiteral("Ligne"), QStringLiteral("Dans le fichier"),
                                          QStringLiteral("Nom ajouté"), QStringLiteral("Classe"),
                                          QStringLiteral("État")});
    grdApercu->horizontalHeader()->setStretchLastSection(true);
    grdApercu->verticalHeader()->hide();
    layout->addWidget(grdApercu, 1);
    lblResume =
        new QLabel(QStringLiteral("Choisissez le fichier de la liste des élèves (tableur enregistré en "
                                  "CSV, ou liste de noms, un par ligne)."),
                   this);
    lblResume->setObjectName(QStringLiteral("lblResume"));
    lblResume->setWordWrap(true);
    layout->addWidget(lblResume);

    auto *buttons = new QDialogButtonBox(this);
    cmdImporter = buttons->addButton(QStringLiteral("&Importer"), QDialogButtonBox::AcceptRole);
    cmdImporter->setObjectName(QStringLiteral("cmdImporter"));
    cmdImporter->setEnabled(false);
    cmdAnnuler = buttons->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole);
    cmdAnnuler->setObjectName(QStringLiteral("cmdAnnuler"));
    layout->addWidget(buttons);
    // Room for the preview's five columns: the main window sizes its dialogs to their hint.
    setMinimumSize(720, 440);

    connect(cmdParcourir, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(
            this, QStringLiteral("Choisir la liste des élèves"), QDir::homePath(),
            QStringLiteral("Listes d'élèves (*.csv *.txt);;Tous les fichiers (*)"));
        if (!path.isEmpty())
            loadFile(path);
    });
    // Changing the order or the class reads the file again and makes a fresh plan, so names typed
    // into the table are replaced by the new plan's.
    connect(cboOrdre, &QComboBox::currentIndexChanged, this, [this] { reload(); });
    connect(txtClasse, &QLineEdit::editingFinished, this, [this] { reload(); });
    connect(grdApercu, &QTableWidget::cellChanged, this, &ImportWindow::cellEdited);
    // The dialog closes only after a successful import; on a failure it stays open with the error
    // shown.
    connect(cmdImporter, &QPushButton::clicked, this, [this] {
        if (importNow())
            accept();
    });
    connect(cmdAnnuler, &QPushButton::clicked, this, &QDialog::reject);
}

void ImportWindow::loadFile(const QString &path)
{
    m_path = path;
    // Only the file name is shown; the full path is kept in m_path for rereading.
    txtFichier->setText(QFileInfo(path).fileName());
    reload();
}

void ImportWindow::reload()
{
    // Nothing to do before a file is chosen.
    if (m_path.isEmpty())
        return;
    // Index 1 is "Nom Prénom", the second item of cboOrdre.
    const auto order = cboOrdre->currentIndex() == 1 ? classListReader::NameOrder::LastFirst
                                                     : classListReader::NameOrder::FirstLast;
    m_reading = classListReader::readFile(m_path, order);
    // Cleared first so that after a failed read neither cellEdited() nor importNow() finds a plan
    // to use.
    m_plan.reset();
    if (!m_reading->problem.isEmpty()) {
        grdApercu->setRowCount(0);
        lblResume->setText(m_reading->problem);
        cmdImporter->setEnabled(false);
        m_messages.error(this, m_reading->problem);
        return;
    }
    // Simplified as edits are, so "  CE1 " and "CE1" name the same class.
    m_plan = ImportPlan::make(m_files, m_reading->rows, txtClasse->text().simplified());
    showPlan();
}

void ImportWindow::showPlan()
{
    // setItem() emits cellChanged; the flag makes cellEdited() ignore the cells filled here.
    m_filling = true;
    grdApercu->setRowCount(int(m_plan->lines().size()));
    for (int row = 0; row < grdApercu->rowCount(); ++row) {
        const ImportPlan::Line &line = m_plan->lines().at(row);
        const auto cell = [&](int column, const QString &text, bool editable) {
            auto *item = new QTableWidgetItem(text);
            // Only the name and class cells are editable; the others keep every flag but that one.
            item->setFlags(editable ? item->flags() | Qt::ItemIsEditable
                                    : item->flags() & ~Qt::ItemIsEditable);
            grdApercu->setItem(row, column, item);
        };
        cell(ColLine, QString::number(line.line), false);
        cell(ColRead,
             line.classRead.isEmpty() ? line.nameRead
                                      : QStringLiteral("%1 (%2)").arg(line.nameRead, line.classRead),
             false);
        cell(ColName, line.name, true);
        cell(ColClass, line.classe, true);
        cell(ColStatus, statusText(line), false);
        // Red for refused, yellow for a replaced name or class, white otherwise; refused wins over
        // replaced.
        const QColor tint = line.status == ImportPlan::Status::Refused ? QColor(255, 220, 220)
                            : line.replaced()                          ? QColor(255, 245, 200)
                                                                       : QColor(Qt::white);
        for (int column = 0; column < ColumnCount; ++column)
            grdApercu->item(row, column)->setBackground(tint);
    }
    // Sized after all rows are filled so each column fits its longest text.
    grdApercu->resizeColumnsToContents();
    m_filling = false;
    const qsizetype toAdd = m_plan->count(ImportPlan::Status::Add);
    QString summary = QStringLiteral("%1 élève(s) à ajouter, %2 déjà dans leur classe, %3 refusé(s).")
                          .arg(toAdd)
                          .arg(m_plan->count(ImportPlan::Status::AlreadyThere))
                          .arg(m_plan->count(ImportPlan::Status::Refused));
    if (const QStringList classes = m_plan->newClasses(); !classes.isEmpty())
        summary += QStringLiteral(" Classe(s) à créer : %1.").arg(classes.join(QStringLiteral(", ")));
    summary += QStringLiteral(" Les noms et les classes en jaune ou en rouge peuvent être corrigés dans le "
                              "tableau. (%1)")
                   .arg(m_reading->format);
    lblResume->setText(summary);
    // Import is offered only with at least one pupil to add.
    cmdImporter->setEnabled(toAdd > 0);
}

void ImportWindow::cellEdited(int row, int column)
{
    // Ignores cells filled by showPlan(), edits before any plan, and columns other than name and
    // class.
    if (m_filling || !m_plan || (column != ColName && column != ColClass))
        return;
    // Both cells are read, so an edit of either keeps the other's current text.
    m_plan->edit(row, grdApercu->item(row, ColName)->text(), grdApercu->item(row, ColClass)->text());
    // Not from within the table's own signal: showing the plan replaces the cell edited.
    QTimer::singleShot(0, this, &ImportWindow::showPlan);
}

bool ImportWindow::importNow()
{
    // Checked again here, not only through the button's state: no plan or nothing to add imports
    // nothing.
    if (!m_plan || m_plan->count(ImportPlan::Status::Add) == 0)
        return false;
    // apply() locks the folder and writes all or nothing; its French reason is shown as an error.
    if (const QString problem = m_plan->apply(m_files); !problem.isEmpty()) {
        m_messages.error(this, problem);
        return false;
    }
    m_messages.inform(this, QStringLiteral("Rapidomath - Didora ruzoza"),
                      QStringLiteral("%1 élève(s) ajouté(s).").arg(m_plan->count(ImportPlan::Status::Add)));
    return true;
}
