#include "app/forms/MainQueryServer.h"

#include "app/TMainActivation.h"
#include "app/query/QueryServer.h"

#include <QMainWindow>
#include <QPointer>

QueryServer* StartMainQueryServer(QMainWindow& window, TMainActivation& activation) {
  // A query is answered in the background: the window stays as the user put it.
  QueryServer* server = QueryServer::Start(&window);
  if (server)
    activation.SetNoticeSink([guarded = QPointer<QueryServer>(server)](const QString& notice) {
      if (guarded) guarded->Notice(notice);
    });
  return server;
}
