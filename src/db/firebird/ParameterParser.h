#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace vediv::firebird {

// Finds the named parameters (":NAME") of a statement and puts Firebird's positional marker in
// their place. Text inside string literals, quoted identifiers and comments is left alone, so a
// colon there is never taken for a parameter.
class ParameterParser
{
public:
    struct Result
    {
        QString sql;           // the statement with "?" for each parameter
        QStringList positions; // upper-case name of each "?", in order; a repeated name repeats
        QStringList names;     // distinct upper-case names in order of first use
    };

    static Result parse(QStringView sql);
};

} // namespace vediv::firebird
