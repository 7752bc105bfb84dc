#pragma once
#include "platform/sys/Exception.h"

// The keyboard printout could not be printed.
TB_EXCEPTION(EKbdPrint, Exception)
