// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <QWidget>

class QLineEdit;
class QListWidget;

/// A combo box whose list is always shown below its edit field. Clicking an entry, or moving
/// through the list with the arrow keys in the edit field, copies the entry into the edit field;
/// the dialogs only ever look at the edit text. The list shows what it is given, in that order:
/// the dialog keeps it sorted.
class SimpleCombo : public QWidget {
    Q_OBJECT
  public:
    explicit SimpleCombo(QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);

    QStringList entries() const;
    void fill(const QStringList &noms);
    void insert(int ligne, const QString &nom);

    QLineEdit *edition() const { return m_edition; }
    QListWidget *list() const { return m_liste; }

  protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void place();
    void selectRow(int ligne);

    QLineEdit *m_edition;
    QListWidget *m_liste;
};
