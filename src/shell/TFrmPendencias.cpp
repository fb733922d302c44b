#include "shell/TFrmPendencias.h"

#include "core/Exceptions.h"
#include "core/IDialogs.h"
#include "shell/IFilePickers.h"
#include "shell/PendenciasModel.h"
#include "sisocp/PendenciasCsv.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

#include <utility>

namespace vediv::shell {

TFrmPendencias::TFrmPendencias(QWidget *parent, const QString &title, Pendencias pendencias, IFilePickers &pickers,
                               IDialogs &boxes)
    : QDialog(parent), m_pickers(pickers), m_boxes(boxes), m_model(nullptr), m_proxy(new QSortFilterProxyModel(this)),
      m_table(new QTableView), m_summary(new QLabel), m_save(new QPushButton(QStringLiteral("&Salvar CSV...")))
{
    setObjectName(QStringLiteral("FrmPendencias"));
    setWindowTitle(title);
    resize(900, 420);

    m_summary->setObjectName(QStringLiteral("lbResumo"));
    m_summary->setText(ResumoPendencias(pendencias));
    m_summary->setWordWrap(true);

    m_model = new PendenciasModel(std::move(pendencias), this);
    m_proxy->setSourceModel(m_model);
    m_proxy->setSortRole(PendenciasModel::SortRole);
    m_table->setObjectName(QStringLiteral("tvPendencias"));
    m_table->setModel(m_proxy);
    m_table->setSortingEnabled(true);
    m_table->sortByColumn(-1, Qt::AscendingOrder); // the check's own order until a header is clicked
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setWordWrap(false);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionResizeMode(PendenciasModel::Motivo, QHeaderView::Stretch);
    m_table->resizeColumnsToContents();

    m_save->setObjectName(QStringLiteral("btnSalvarCsv"));
    m_save->setEnabled(m_model->rowCount() > 0);
    auto *close = new QPushButton(QStringLiteral("&Fechar"));
    close->setObjectName(QStringLiteral("btnFechar"));
    connect(m_save, &QPushButton::clicked, this, &TFrmPendencias::saveCsv);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_save);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    layout->addWidget(m_table, 1);
    layout->addLayout(buttons);
}

Pendencias TFrmPendencias::shownRows() const
{
    Pendencias rows;
    rows.reserve(size_t(m_proxy->rowCount()));
    for (int row = 0; row < m_proxy->rowCount(); ++row)
        rows.push_back(m_model->at(m_proxy->mapToSource(m_proxy->index(row, 0)).row()));
    return rows;
}

void TFrmPendencias::saveCsv()
{
    const std::optional<QString> path = m_pickers.pickSaveFile(this, QStringLiteral("Salvar a lista de pendências"),
                                                               QStringLiteral("Planilha CSV (*.csv)"),
                                                               QStringLiteral("pendencias.csv"));
    if (!path)
        return;
    try {
        sisocp::PendenciasCsv::Salvar(QDir::fromNativeSeparators(*path), shownRows());
    } catch (const EFileError &error) {
        m_boxes.showMessage(error.message(), QStringLiteral("Erro"), MessageIcon::Error, MessageButtons::Ok);
        return;
    }
    m_boxes.showMessage(QStringLiteral("Lista gravada em \"%1\".").arg(*path), QStringLiteral("Sucesso"),
                        MessageIcon::Information, MessageButtons::Ok);
}

} // namespace vediv::shell
