#pragma once

#include "core/Date.h"
#include "core/Leitura.h"
#include "core/Money.h"
#include "ordemcronologica/FilaPagamentos.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>

#include <optional>

namespace vediv::cli {

// What the day's payment queues and one item's question share on the console: the day's option
// and the words of an item's line.
class FilaPagamentosTexto
{
public:
    // "--data D" (dd/mm/aaaa), today when absent.
    static QCommandLineOption opcaoData();
    // The day asked for; refused, a wrong command line.
    static Leitura<Date> dia(const QCommandLineParser &parser);

    // "R$ 1.234,56"
    static QString valor(Money valor);
    // "1 | 601/1/1 | Papelaria Central Ltda | liquidação 01/03/2026 | vencimento 05/03/2026"
    static QString item(const ordemcronologica::TItemNaFila &item);
};

} // namespace vediv::cli
