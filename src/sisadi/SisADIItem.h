#pragma once

#include "core/Date.h"
#include "core/Money.h"

#include <QString>

#include <memory>
#include <vector>

namespace vediv::sisadi {

// One row of the advances query: a payment of a commitment of type "AD". Texts are kept as read
// (untrimmed); the line builder trims what it writes.
class TSisADIItem
{
public:
    QString Nempg;          // commitment number, as its decimal digits
    int Numsub = 0;         // sub-commitment; 0 when the row set has no such column
    QString Nome;           // supplier name; empty when the advance has no supplier row
    QString Insmf;          // supplier CPF or CNPJ as stored, punctuation included
    QString Inest;          // supplier state registration; empty when the row set has no such column
    Money Vadem;            // amount paid
    Date DtPag;             // payment date
    QString Catec;          // economic category code, usually dotted
    Date Ate;               // accountability date; DtPag when the column is missing or null
    QString LinhaFormatada; // the file line; empty when the item is not valid
    bool Valido = false;    // true when the line could be built
};

// The items of a run in row order; the list owns them.
using TSisADIItemList = std::vector<std::unique_ptr<TSisADIItem>>;

} // namespace vediv::sisadi
