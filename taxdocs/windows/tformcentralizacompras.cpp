#include "taxdocs/windows/tformcentralizacompras.h"
