#include "app/forms/MainQueryServer.h"

#include "app/TMainActivation.h"
#include "app/query/QueryServer.h"

#include <QMainWindow>
#include <QPointer>

QueryServer* StartMainQueryServer(QMainWindow& window, TMainActivation& activation) {
  QueryServer* server = QueryServer::Start(&window, [&window] { window.showMinimized(); });
  if (server)
    activation.SetNoticeSink([guarded = QPointer<QueryServer>(server)](const QString& notice) {
      if (guarded) guarded->Notice(notice);
    });
  return server;
}
