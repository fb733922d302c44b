#pragma once

#include <QString>

#include <optional>

namespace vediv::test {

// The private Firebird server that the test suite starts for the server-mode tests
// (scripts/firebird-test-server.sh, run by CTest as a fixture). Its state folder holds server.env
// with the port; the user name and password come from VEDIV_DB_USER and VEDIV_DB_PASSWORD, with
// the suite's defaults, exactly as the script created the user.
struct TestServer
{
    QString hostAndPort; // "127.0.0.1/<port>"
    int port = 0;
    QString user;
    QString password;

    // The running server described in the state folder, or nothing (with the reason) when there is
    // none.
    static std::optional<TestServer> find(const QString &stateFolder, QString *reason = nullptr);
};

} // namespace vediv::test
