#include "platform/db/filter_expression.h"
// Placeholder: the parser and compiler are being written.
