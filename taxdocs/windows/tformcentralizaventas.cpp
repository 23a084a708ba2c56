#include "taxdocs/windows/tformcentralizaventas.h"
