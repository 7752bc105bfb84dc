#pragma once
// The modem simulator's own errors: a bad outcome or option, a line that cannot be served.
// Each carries the text the program prints.
#include "platform/sys/Exception.h"

TB_EXCEPTION(ModemSimError, Exception)
