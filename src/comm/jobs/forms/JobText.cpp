/*
 * Turns a job record into the texts shown in the queue grid and in the properties dialog.
 */
#include "comm/jobs/forms/JobText.h"

#include "comm/actions/tActnPrgSnd.h"
#include "comm/actions/tActnRpt.h"
#include "comm/jobs/HisStatus.h"
#include "comm/jobs/tHistoryEvent.h"
#include "reports/engine/RptDateTimeText.h"

QString JobTypeText(const tHistoryEvent& job) {
  const tActn* actn = job.GetActn();
  if (actn && actn->Is<tActnRpt>()) return QStringLiteral("Report");
  if (actn && actn->Is<tActnPrgSnd>()) return QStringLiteral("Program Send");
  // Any other action, and a job with no action at all, reads as Program Receive.
  return QStringLiteral("Program Receive");
}

QString JobTargetText(const tHistoryEvent& job) {
  const tActn* actn = job.GetActn();
  return actn ? actn->GetSubTitle() : QString();
}

QString JobStateText(const tHistoryEvent& job) {
  const QString phase = HisStatus::StatusText(job.State);
  // Whether the job is pending is judged by Status, its outcome, while the phase text comes from
  // State.
  if (HisStatus::IsPendingStatus(job.Status)) return phase;
  return QStringLiteral("Ended (last phase: ") + phase + QLatin1Char(')');
}

QString JobDateText(const tHistoryEvent& job) { return RptDateTimeText::ShownDate(job.Created.Date()); }

QString JobTimeText(const tHistoryEvent& job) { return RptDateTimeText::ShownTime(job.Created.Time()); }
