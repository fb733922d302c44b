// The data module that reaches up to what is built on it.
#include "services/YearDatabase.h"
