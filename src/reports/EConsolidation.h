#pragma once
// A consolidation that stopped before it wrote its consolidated poll; the message is what
// the user is told.
#include "platform/sys/Exception.h"

TB_EXCEPTION(EConsolidation, Exception)
