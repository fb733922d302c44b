#pragma once

#include "core/Pendencia.h"

#include <QAbstractTableModel>

namespace vediv::shell {

// The check's list as a table: situation, reason, commitment, supplier, amount. SortRole gives
// the values to order by (amounts and commitments as numbers, not as texts).
class PendenciasModel : public QAbstractTableModel
{
public:
    enum Column { Situacao, Motivo, Empenho, Fornecedor, Valor, ColumnCount };
    static constexpr int SortRole = Qt::UserRole;

    explicit PendenciasModel(Pendencias pendencias, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    const Pendencia &at(int row) const { return m_pendencias[size_t(row)]; }

private:
    Pendencias m_pendencias;
};

} // namespace vediv::shell
