#pragma once
// Whether a job may be retried once more. A job is tried in rounds: a round makes up to
// Initial Retries + 1 attempts, one right after the other (a modem's redials are its
// round's attempts), and after a failed round the job waits in the queue for the next
// one, up to Deferred Retries rounds after the first. Each count of retries used is -1
// before the first; a setting of n allows n retries. The session and the group operations
// of the queue both ask here, so a machine's other jobs are counted as its running job is.
#include <QtGlobal>

inline bool RetryLeft(qint32 used, qint32 setting) { return used + 1 < setting; }

// The attempts a line may make for a job in its round (at least one): a modem redials up
// to this many times less one.
inline int AttemptsLeft(qint32 initRetryCount, qint32 initRetry) {
  return qMax(1, initRetry - qMax(initRetryCount, -1));
}
