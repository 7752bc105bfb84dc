#pragma once
// A job that the queue could not write (its progress to "Pending", its end to "History"):
// it has failed in memory, and this run of the program does not start it again. What
// "Pending" still holds of it fails at the next start, as any job left pending does.
#include "platform/sys/Exception.h"

TB_EXCEPTION(EJobNotStored, Exception)
