#pragma once
// The program's query server: started before the main window, so that other programs get
// a reply while the start-up waits at an error box, and kept for as long as its owner
// lives. Until the main window has started up (see AnswerOnceStartedUp) every request is
// refused with kStartingReason, and nothing is read or written for it; from then on the
// requests are answered. Every client connected hears the window's activation notices.
// Neither a client connecting nor a query answered changes the window's state.
class QObject;
class QueryServer;
class TMainActivation;
class TfrmMainMenu;

inline constexpr const char* kStartingReason = "The program cannot answer before its start-up has ended";

// The server, or nullptr when it cannot start (that is logged; the program goes on).
QueryServer* StartMainQueryServer(QObject& owner, TMainActivation& activation);
// The server answers once the window's start-up has ended (at once when it has).
void AnswerOnceStartedUp(QueryServer* server, TfrmMainMenu& window);
