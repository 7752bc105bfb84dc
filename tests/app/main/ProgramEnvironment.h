#pragma once
// The program as the tests start it: offscreen, with a home folder of the test's own that
// holds its settings and data folders, and its query socket where the test says.
#include <QProcess>
#include <QString>

// The environment of such a start; without a socket the program takes its usual place.
QProcessEnvironment ProgramEnvironment(const QString& home, const QString& socket = QString());
// Waits until the program's query server listens at the socket, the program has ended, or
// a minute has passed; whether the socket is there.
bool WaitForQueryServer(const QProcess& program, const QString& socket);
// Asks the program's query server, again while it says its start-up has not ended or does
// not listen yet, for at most the time given; the last reply. Throws what the client throws
// once the time is up.
QByteArray AskOnceStartedUp(const QString& socket, const QByteArray& line, int timeoutMs);
