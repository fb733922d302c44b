#pragma once

#include "core/Pendencia.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;

namespace vediv {
class IDialogs;
}

namespace vediv::shell {

class IFilePickers;
class PendenciasModel;

// The pre-flight check's list: a summary line, the table (sorted by any column with a click on its
// header) and "Salvar CSV...", which writes the rows in the order shown through the file pickers.
class TFrmPendencias : public QDialog
{
    Q_OBJECT

public:
    TFrmPendencias(QWidget *parent, const QString &title, Pendencias pendencias, IFilePickers &pickers,
                   IDialogs &boxes);

    QTableView *table() const { return m_table; }
    QLabel *summary() const { return m_summary; }
    QPushButton *saveButton() const { return m_save; }

    // The rows in the order the table shows them.
    Pendencias shownRows() const;

    // "Salvar CSV...": asks for a file and writes the list whole; a failure is told in a box.
    void saveCsv();

private:
    IFilePickers &m_pickers;
    IDialogs &m_boxes;
    PendenciasModel *m_model;
    QSortFilterProxyModel *m_proxy;
    QTableView *m_table;
    QLabel *m_summary;
    QPushButton *m_save;
};

} // namespace vediv::shell
