#pragma once
// The end of the program that a stop from outside asks for (SIGTERM, SIGINT), once its
// sessions and schedule runs have stopped (a message box was closed as declined at the
// stop already, so that the work waiting for it could end: TBoxPrompter). It holds at any
// moment: the request is remembered (TerminationRequested), so every event loop open now
// (a dialog's, a menu's) ends, and a start-up that has not reached the event loop yet ends
// where the loop would begin (main looks at TerminationRequested there). Once the loop runs,
// its windows close and it ends as Exit ends it. What holds the end up beyond the stop's
// deadline is ended by it (TStopDeadline).
void EndProgram();
