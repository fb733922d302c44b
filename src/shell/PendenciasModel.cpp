#include "shell/PendenciasModel.h"

#include <utility>

namespace vediv::shell {

namespace {

// "123/2" as 123 and 2, so that 9 comes before 10.
qlonglong empenhoKey(const QString &empenho)
{
    const qsizetype slash = empenho.indexOf(QLatin1Char('/'));
    const qlonglong number = (slash < 0 ? empenho : empenho.left(slash)).toLongLong();
    const qlonglong sub = slash < 0 ? 0 : empenho.mid(slash + 1).toLongLong();
    return number * 100000 + sub;
}

} // namespace

PendenciasModel::PendenciasModel(Pendencias pendencias, QObject *parent)
    : QAbstractTableModel(parent), m_pendencias(std::move(pendencias))
{
}

int PendenciasModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_pendencias.size());
}

int PendenciasModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PendenciasModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Pendencia &p = at(index.row());
    if (role == Qt::TextAlignmentRole)
        return index.column() == Valor || index.column() == Empenho ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                                                    : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    if (role == SortRole) {
        switch (index.column()) {
        case Situacao:
            return int(p.gravidade);
        case Empenho:
            return empenhoKey(p.empenho);
        case Valor:
            return qlonglong(p.valor.raw());
        default:
            break;
        }
    }
    if (role != Qt::DisplayRole && role != SortRole && role != Qt::ToolTipRole)
        return {};
    switch (index.column()) {
    case Situacao:
        return TextoGravidade(p.gravidade);
    case Motivo:
        return p.motivo;
    case Empenho:
        return p.empenho;
    case Fornecedor:
        return p.fornecedor;
    case Valor:
        return p.valor.toGrouped2(QLatin1Char(','), QLatin1Char('.'));
    default:
        return {};
    }
}

QVariant PendenciasModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Situacao:
        return QStringLiteral("Situação");
    case Motivo:
        return QStringLiteral("Motivo");
    case Empenho:
        return QStringLiteral("Empenho");
    case Fornecedor:
        return QStringLiteral("Fornecedor");
    case Valor:
        return QStringLiteral("Valor");
    default:
        return {};
    }
}

} // namespace vediv::shell
