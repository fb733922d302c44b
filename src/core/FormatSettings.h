#pragma once

#include <QChar>
#include <QString>

namespace vediv {

// The process-wide date and number formats, as the window sets them at start-up
// (Brazilian settings: "dd/mm/yyyy", "/" between date parts, "," for decimals).
struct FormatSettings
{
    QString shortDateFormat = QStringLiteral("dd/mm/yyyy");
    QChar dateSeparator = QLatin1Char('/');
    QChar decimalSeparator = QLatin1Char(',');
    QChar thousandSeparator = QLatin1Char('.');
};

// The settings in force; only the user-interface thread changes them.
FormatSettings &formatSettings();

} // namespace vediv
