#pragma once

namespace vediv::demo {

// The schema scripts, built into the program from schema.sql and pcasp.sql (WIN1252 bytes).
class SchemaScripts
{
public:
    static const char *yearly();
    static const char *pcasp();
};

} // namespace vediv::demo
