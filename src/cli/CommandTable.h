#pragma once

#include "cli/CliCommand.h"

#include <QList>
#include <QString>

namespace vediv::cli {

// Every command of the batch tool, in the order the help lists them.
class CommandTable
{
public:
    static const QList<CliCommand> &commands();
    // The command with this exact name, or nullptr.
    static const CliCommand *find(const QString &name);
};

} // namespace vediv::cli
