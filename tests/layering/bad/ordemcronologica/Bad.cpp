// The chronological order reaching up to the exports and the report.
#include "sisocp/SisOCPItem.h"
#include "report/OrdemCronologicaRelatorio.h"
