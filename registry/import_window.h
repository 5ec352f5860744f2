// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "class_list_reader.h"
#include "import_plan.h"

#include <QDialog>

#include <optional>

class MessageService;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TextFiles;

/// "Importer une liste d'élèves" (frmImportEleves): a class list from a spreadsheet file or a
/// list of names, previewed (names to add, already there, refused with the reason; replacements
/// editable) before "Importer" writes it as one change. Self-contained: any window may open it.
class ImportWindow : public QDialog {
    Q_OBJECT
  public:
    /// shownClass receives the pupils of a file that does not say their class.
    ImportWindow(QWidget *parent, const TextFiles &files, MessageService &messages,
                 const QString &shownClass);

    /// Reads the file and shows its preview (the "Parcourir…" button's choice).
    void loadFile(const QString &path);
    /// "Importer": applies the preview; true when written.
    bool importNow();
    const ImportPlan *plan() const { return m_plan ? &*m_plan : nullptr; }

    QLineEdit *txtFichier = nullptr;
    QPushButton *cmdParcourir = nullptr;
    QComboBox *cboOrdre = nullptr;
    QLineEdit *txtClasse = nullptr;
    QTableWidget *grdApercu = nullptr;
    QLabel *lblResume = nullptr;
    QPushButton *cmdImporter = nullptr;
    QPushButton *cmdAnnuler = nullptr;

  private:
    void reload();
    void showPlan();
    void cellEdited(int row, int column);

    const TextFiles &m_files;
    MessageService &m_messages;
    QString m_path;
    std::optional<classListReader::Reading> m_reading;
    std::optional<ImportPlan> m_plan;
    bool m_filling = false;
};
