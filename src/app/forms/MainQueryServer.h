#pragma once
// The main window's query server: started at the program's socket for as long as the
// window lives; every client connected hears the window's activation notices. Neither a
// client connecting nor a query answered changes the window's state.
class QMainWindow;
class QueryServer;
class TMainActivation;

// The server, or nullptr when it cannot start (that is logged; the program goes on).
QueryServer* StartMainQueryServer(QMainWindow& window, TMainActivation& activation);
