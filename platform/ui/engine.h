#pragma once
// The engine's headers for Qt code. The dataset has a member named slots(), which Qt's
// keyword macro of that name would rewrite: the macro is set aside while they are read.

#pragma push_macro("slots")
#undef slots
#include "platform/db/dataset.h"
#include "platform/db/error.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#pragma pop_macro("slots")
