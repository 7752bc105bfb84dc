/*
 * Starts the query server refusing every request, and lifts the refusal with an empty reason once
 * the main window's start-up has ended.
 */
#include "app/forms/MainQueryServer.h"

#include "app/TMainActivation.h"
#include "app/forms/TfrmMainMenu.h"
#include "app/query/QueryServer.h"

#include <QPointer>

QueryServer* StartMainQueryServer(QObject& owner, TMainActivation& activation) {
  // A query is answered in the background: the window stays as the user put it.
  QueryServer* server = QueryServer::Start(&owner);
  if (!server) return nullptr;
  server->RefuseAll(QString::fromLatin1(kStartingReason));
  // The sink holds the server through a QPointer, so a notice that comes after the server is gone
  // is dropped.
  activation.SetNoticeSink([guarded = QPointer<QueryServer>(server)](const QString& notice) {
    if (guarded) guarded->Notice(notice);
  });
  return server;
}

void AnswerOnceStartedUp(QueryServer* server, TfrmMainMenu& window) {
  if (!server) return;
  if (window.StartUpEnded()) return server->RefuseAll(QString());
  QObject::connect(&window, &TfrmMainMenu::StartedUp, server, [server] { server->RefuseAll(QString()); });
}
