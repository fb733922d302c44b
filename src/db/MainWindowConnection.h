#pragma once

#include "db/ConnectionParameterList.h"
#include "db/ConnectionServices.h"

#include <memory>

namespace vediv::db {

class TConexao;

// The main window's connection Conexao: the one that serves every command. It is opened once at
// start-up, after the window has tested the year's database:
//
//     auto conexao = db::MainWindowConnection::create({.host = &boxes, .endApplication = quit});
//     conexao->Open();
class MainWindowConnection
{
public:
    // A closed connection with the window's parameter list and before-connect step.
    static std::unique_ptr<TConexao> create(ConnectionServices services);

    // The parameter list as the window is built, before its first connect.
    static ConnectionParameterList initialParams(const DatabaseCredentials &credentials);

    // The before-connect step: the year from the program folder's settings file, the test of
    // "QALO" + ano + ".FDB", then the database path of code "B" (the year of the paths, when they
    // were made for one: SettingsPaths::forYear). When the test fails the clerk is
    // told, the program is asked to end and the parameters stay as they were.
    static void ConexaoBeforeConnect(TConexao &conexao, const ConnectionServices &services);
};

} // namespace vediv::db
