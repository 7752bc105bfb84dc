/*
 * Maps a queued job to the kind of session it starts. The match is tried first on the menu command
 * named in ScriptId, then, for a prompted or user-retried job, on the type of its action. Anything
 * else is a script session.
 */
#include "comm/session/SessionCommType.h"

#include "comm/actions/tActnPrgRec.h"
#include "comm/actions/tActnPrgSnd.h"
#include "comm/actions/tActnRpt.h"
#include "comm/crs/SessionEnums.h"
#include "comm/jobs/MenuJobNames.h"
#include "comm/jobs/tHistoryEvent.h"

#include <utility>

namespace {
// A job with no action, or with an action of none of these three types, falls back to
// CtInitializing.
int SingleActionCommType(const tActn* action) {
  if (!action) return CtInitializing;
  if (action->Is<tActnPrgRec>()) return CtGetSingleProg;
  if (action->Is<tActnPrgSnd>()) return CtSendSingleProg;
  if (action->Is<tActnRpt>()) return CtGetSingleReport;
  return CtInitializing;
}
} // namespace

int SessionCommType(const tHistoryEvent& job) {
  namespace N = MenuJobNames;
  const std::pair<QString, int> menus[] = {{N::SaveAPrg(), CtGetSingleProg},   {N::SavePrgs(), CtGetSelectedProgs},
                                           {N::SaveAll(), CtGetAllProgs},      {N::SendAPrg(), CtSendSingleProg},
                                           {N::SendPrgs(), CtSendSelectedProgs}, {N::SendAll(), CtSendAllProgs}};
  // Names are compared exactly, in the order of the table, and the first one that is equal wins.
  for (const auto& [name, type] : menus)
    if (job.ScriptId == name) return type;
  if (job.ScriptId == N::Prompted() || job.ScriptId == N::UserRetry()) return SingleActionCommType(job.GetActn());
  return CtScript;
}
