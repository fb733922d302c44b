#pragma once

#include "core/Money.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <vector>

namespace vediv::sisadi {

// One row of the advances query as Annex I shows it, in the query's order.
struct TAnexoIAdiantamento
{
    int Nempg = 0;   // commitment number
    QString Nome;    // supplier name, as read
    QString Insmf;   // CPF or CNPJ, as read
    QString Inest;   // state registration, as read
    QString Catec;   // economic category code
    Money Vadem;     // amount paid
    QDateTime DtPag; // payment date and time
    QDateTime Ate;   // accountability date and time; null when the advance has none
};

// The entity's values that Annex I shows (CADCLI columns, read as text).
struct TAnexoIEntidade
{
    QString Mexer; // budget year
    QString Clnt1; // the municipal body
    QString Conn;  // accountant: name and title
    QString Con;
    QString Pren; // mayor: name and title
    QString Pre;
    QString Tesn; // treasurer: name and title
    QString Tes;
};

// What the export to the court's advances workbook needs.
struct TAnexoIPlanilhaPedido
{
    QString Caminho;    // the workbook's full path; it exists (checked by the caller)
    bool Limpar = true; // true: clear the listed rows first; false: append after them
    std::vector<TAnexoIAdiantamento> Adiantamentos;
    QString NomeContador; // goes to B2002
    QString NomePrefeito; // goes to E2002
    bool Salvar = false;  // batch runs save the workbook in place; the window hands it over unsaved
};

// Writes the rows into the workbook. Throws vediv::Exception with a Portuguese text that names the
// file and the cell or sheet when it cannot; it checks everything it can before the first write.
using AnexoIPlanilhaExporter = std::function<void(const TAnexoIPlanilhaPedido &pedido)>;

} // namespace vediv::sisadi
