#pragma once
// The engine's headers for Qt code, in one include. Qt's keyword macro `slots` would rewrite an
// engine member of that name; none has it now, and the macro stays set aside while the headers
// are read so that one added later is not broken.

#pragma push_macro("slots")
#undef slots
#include "platform/db/dataset.h"
#include "platform/db/error.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#pragma pop_macro("slots")
