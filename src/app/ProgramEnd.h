#pragma once
// The end of the program that a stop from outside asks for (SIGTERM, SIGINT), once its
// sessions and schedule runs have stopped. It holds at any moment: the request is
// remembered (TerminationRequested), so the message box open now closes as its close box
// would and none opens any more (TBoxPrompter), and a start-up that has not reached the
// event loop yet ends where the loop would begin (main looks at TerminationRequested there).
// Once the loop runs, its windows close and it ends as Exit ends it.
void EndProgram();
