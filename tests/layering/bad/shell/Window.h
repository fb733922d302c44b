// A shell header the report may not reach: the report does not link the shell.
#pragma once
