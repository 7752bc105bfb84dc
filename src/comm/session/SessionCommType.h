#pragma once
// The kind of session a job starts (tCommType, the communication log's "CommType"): the
// menu command that queued it, a single job's action (a prompted job, one the user retried),
// or a script.
class tHistoryEvent;

int SessionCommType(const tHistoryEvent& job);
