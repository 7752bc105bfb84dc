#pragma once
// The data folder's database as a world left it, read with the database library alone once
// every process of the world has ended: the stored polls and the database's own check.
#include <QList>
#include <QString>

struct WorldPoll {
  qint64 id = 0;
  QString rptClass;
  int store = 0;
  QString machine;
};

struct WorldDatabase {
  bool exists = false;
  QString integrity; // what PRAGMA integrity_check answered, its lines joined
  QString error;     // why it could not be read
  QList<WorldPoll> polls;

  static WorldDatabase Read(const QString& path);
  // The ids of the polls of the store stored by the class, rising.
  QList<qint64> PollsOf(int store, const QString& rptClass) const;
};
