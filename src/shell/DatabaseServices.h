#pragma once

#include "db/TConexao.h"
#include "shell/MainWindowServices.h"

#include <memory>

namespace vediv::shell {

// The window's database side on the real connection: the start-up test of the year's database,
// the window's Conexao (created and opened at start-up), the entity's values and the services of the
// commands, all on that one connection through services::YearDatabase. `conexao` is where the connection
// lives; it must outlive the window.
MainWindowServices makeDatabaseServices(std::unique_ptr<db::TConexao> &conexao);

} // namespace vediv::shell
