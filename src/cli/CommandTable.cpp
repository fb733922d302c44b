#include "cli/CommandTable.h"

#include "cli/AnexoICliCommand.h"
#include "cli/CaminhoCommand.h"
#include "cli/ConexaoCommand.h"
#include "cli/FilaCommand.h"
#include "cli/OrdemCronologicaCommand.h"
#include "cli/PodePagarCommand.h"
#include "cli/PortalCommand.h"
#include "cli/SisadiCommand.h"
#include "cli/SisadiLinhaCommand.h"
#include "cli/SisocpCommand.h"
#include "cli/VerificarCommand.h"

namespace vediv::cli {

const QList<CliCommand> &CommandTable::commands()
{
    static const QList<CliCommand> table = {
        CaminhoCommand::definition(),   ConexaoCommand::definition(),          SisocpCommand::definition(),
        SisadiCommand::definition(),    SisadiLinhaCommand::definition(),      AnexoICliCommand::definition(),
        VerificarCommand::definition(), OrdemCronologicaCommand::definition(), FilaCommand::definition(),
        PodePagarCommand::definition(), PortalCommand::definition(),
    };
    return table;
}

const CliCommand *CommandTable::find(const QString &name)
{
    for (const CliCommand &command : commands())
        if (command.name == name)
            return &command;
    return nullptr;
}

} // namespace vediv::cli
