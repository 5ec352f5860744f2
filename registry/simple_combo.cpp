// SPDX-License-Identifier: GPL-3.0-or-later
#include "simple_combo.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

// Builds the edit field and the list as children placed by place(), not by a layout; the edit
// field takes the keyboard, and the Up and Down keys reach the list through eventFilter().
SimpleCombo::SimpleCombo(QWidget *parent)
    : QWidget(parent), m_edition(new QLineEdit(this)), m_liste(new QListWidget(this))
{
    m_edition->setObjectName(QStringLiteral("edition"));
    m_liste->setObjectName(QStringLiteral("liste"));
    // One control for the keyboard: the list is reached with the mouse or the arrow keys.
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(m_edition);
    // The list never takes focus, so Tab skips it and typed text always goes to the edit field.
    m_liste->setFocusPolicy(Qt::NoFocus);
    m_liste->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The filter catches Up and Down pressed in the edit field before the line edit sees them.
    m_edition->installEventFilter(this);
    connect(m_liste, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { m_edition->setText(item->text()); });
}

QString SimpleCombo::text() const
{
    return m_edition->text();
}

void SimpleCombo::setText(const QString &text)
{
    m_edition->setText(text);
}

QStringList SimpleCombo::entries() const
{
    QStringList noms;
    noms.reserve(m_liste->count());
    for (int i = 0; i < m_liste->count(); ++i)
        noms.append(m_liste->item(i)->text());
    return noms;
}

void SimpleCombo::fill(const QStringList &noms)
{
    m_liste->clear();
    m_liste->addItems(noms);
    place();
}

void SimpleCombo::insert(int ligne, const QString &nom)
{
    m_liste->insertItem(ligne, nom);
    place();
}

void SimpleCombo::selectRow(int ligne)
{
    // Out-of-range rows change nothing: Down on the last row or Up on the first stays put, and an
    // empty list never selects.
    if (ligne < 0 || ligne >= m_liste->count())
        return;
    m_liste->setCurrentRow(ligne);
    m_liste->scrollToItem(m_liste->item(ligne));
    m_edition->setText(m_liste->item(ligne)->text());
}

void SimpleCombo::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void SimpleCombo::place()
{
    // The edit field is one line of the control's font high; the list takes the rest, down to
    // its last whole line, so that no entry shows cut in half.
    const int hauteurEdition = m_edition->sizeHint().height();
    m_edition->setGeometry(0, 0, width(), hauteurEdition);
    // Every row is taken to be as high as the first; an empty list falls back to its font's
    // height.
    const int ligne = m_liste->count() > 0 ? m_liste->sizeHintForRow(0) : m_liste->fontMetrics().height();
    const int cadre = 2 * m_liste->frameWidth();
    const int place = height() - hauteurEdition - cadre;
    // Example: place 100 and rows 18 high give 100 - 100 % 18 = 90, five whole rows. When place is
    // not more than one row, or the row height is 0, the list takes all the space left.
    const int hauteurListe = ligne > 0 && place > ligne ? place - place % ligne : place;
    m_liste->setGeometry(0, hauteurEdition, width(), hauteurListe + cadre);
}

bool SimpleCombo::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edition && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up) {
            const int courante = m_liste->currentRow();
            const int pas = key->key() == Qt::Key_Down ? 1 : -1;
            // With no current row, either arrow starts at the first entry; returning true keeps
            // the key from the edit field.
            selectRow(courante < 0 ? 0 : courante + pas);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
