// An export library that includes another and the report.
#include "sisadi/SisADIUtils.h"
#include "report/AnexoIRelatorio.h"
#include "ordemcronologica/Rules.h"
