/*
 * Maps the stored job codes to their display texts and sorts them into groups: which statuses keep
 * a job in the pending queue, which count as success, and which success a finished job earns from
 * its two retry counts.
 */
#include "comm/jobs/HisStatus.h"

namespace HisStatus {
QString StatusText(qint32 code) {
  switch (code) {
  case Logon: return QStringLiteral("Logon");
  case Polling: return QStringLiteral("Polling");
  case UserCancel: return QStringLiteral("User Cancel");
  case Failed: return QStringLiteral("Failed");
  case Pending: return QStringLiteral("Pending");
  case Active: return QStringLiteral("Active");
  case Busy: return QStringLiteral("Busy");
  case Successful: return QStringLiteral("Successful");
  case Retry: return QStringLiteral("Retry");
  case DeviceBusy: return QStringLiteral("Device Busy");
  case PhoneBusy: return QStringLiteral("Phone Busy");
  case LogonSuccessful: return QStringLiteral("Logon Successful");
  case SuccessWithRetry: return QStringLiteral("Success With Retry");
  default: return QStringLiteral("Undefined");
  }
}

bool IsPendingStatus(qint32 code) { return code == Pending || code == Active || code == Retry; }

bool IsSuccessStatus(qint32 code) { return code == Successful || code == SuccessWithRetry; }

// Both counts start at -1, so any count of 0 or more means a retry was used: SuccessOf(-1, -1)
// gives Successful, while SuccessOf(0, -1) or SuccessOf(-1, 2) gives SuccessWithRetry.
qint32 SuccessOf(qint32 initRetryCount, qint32 defRetryCount) {
  return initRetryCount >= 0 || defRetryCount >= 0 ? SuccessWithRetry : Successful;
}
} // namespace HisStatus
