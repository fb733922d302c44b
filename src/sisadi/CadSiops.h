#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace vediv::firebird {
class Database;
}

namespace vediv::sisadi {

// One row of PARSIOPS or PARSIOPSREL: column name (upper case) to its text; a column absent or
// empty is NULL in the database.
struct SiopsLinha
{
    QHash<QString, QString> valores;

    QString valor(const QString &coluna) const { return valores.value(coluna); }
    void definir(const QString &coluna, const QString &valor) { valores.insert(coluna, valor); }
    bool operator==(const SiopsLinha &outra) const = default;
};

// The SIOPS registration data: the state/municipality rows (PARSIOPS) and their direct-administration
// institutions (PARSIOPSREL). Reads both with the registration window's queries and orders; writes each
// change in a transaction of its own with every value bound, rolled back whole when the database refuses
// any of it. A refusal reaches the caller as the database's exception, so the error handler can name it.
// A change does not read the tables again: the caller calls reabrir() once it is saved, so a failure of
// that reading is not taken for a failure of the change.
class CadSiops
{
public:
    explicit CadSiops(firebird::Database &database);

    static const QStringList &colunasParsiops();
    static const QStringList &colunasParsiopsRel();
    static QString sqlParsiops();    // "select * \nfrom PARSIOPS\norder by UF, MUNICIPIO"
    static QString sqlParsiopsRel(); // "select * \nfrom PARSIOPSREL\norder by UF, MUNICIPIO"

    // Reads both tables again.
    void reabrir();

    const std::vector<SiopsLinha> &parsiops() const { return m_parsiops; }
    // The detail rows of one master row, in the query's order.
    std::vector<SiopsLinha> parsiopsRel(const SiopsLinha &mestre) const;

    void incluirParsiops(const SiopsLinha &nova);
    // Changes write only the columns whose stored value differs (an empty text is NULL), so a change
    // that alters nothing writes nothing. The old row is the one read: a column it does not hold is NULL.
    // A change of UF or MUNICIPIO carries the master's detail rows along in the same transaction.
    void alterarParsiops(const SiopsLinha &antiga, const SiopsLinha &nova);
    // Refused with the suite's dependent-records message while the row has detail rows.
    void excluirParsiops(const SiopsLinha &linha);

    void incluirParsiopsRel(const SiopsLinha &nova);
    // The table has no key: the row is found by all its old values, and only one such row changes.
    void alterarParsiopsRel(const SiopsLinha &antiga, const SiopsLinha &nova);
    void excluirParsiopsRel(const SiopsLinha &linha);

private:
    firebird::Database &m_database;
    std::vector<SiopsLinha> m_parsiops;
    std::vector<SiopsLinha> m_parsiopsRel;
};

} // namespace vediv::sisadi
