#pragma once
// What a world's processes find when they start: the shop's data folder (shared by the
// shop's group where the test runs as root), each account's home with its settings (the
// ports of the registers, the calendar on, no retries) and engine configuration naming that
// folder, the registers' report answers (crs-sim fixtures, or a work file for crs-decode)
// with the rows each must leave, and, stored through the system's own code, the machines,
// their scripts and the schedule of the calendar's events. The test process closes every
// database it opened before any process of the world starts.
#include "WorldPlan.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <sys/types.h>

class WorldSetup {
public:
  // Makes the folders, the answers, the machines and the scripts.
  WorldSetup(const WorldPlan& plan, const QString& folder);

  // The accounts' settings, with the registers' lines (by register; empty for one no line
  // reaches) as the ports COM1, COM2, ...
  void WriteSettings(const QStringList& lines) const;
  // The schedule "World" of the events, each at its time of the world started then, and the
  // calendar naming it for the plan that holds them; the moment of each event (invalid when
  // the world would cross the calendar's day, which then plans nothing).
  QList<QDateTime> PlanCalendar(const QDateTime& worldStart) const;

  QString DataFolder() const { return data_; }
  QString LockFile() const { return data_ + QStringLiteral("/tillbridge.lock"); }
  QString Fixtures(int reg) const;
  QString WorkFile(int reg) const;
  uid_t Account(int account) const;
  // The user's name as the system knows it, else the number.
  static QString UserName(uid_t account);
  QString Home(int account) const;
  // The environment of a process of the account: its home, settings and temporary folder,
  // offscreen, with the query socket given (none: the default).
  QStringList Environment(int account, const QString& socket = QString()) const;
  // The rows the report's answer leaves, in the synthesiser's notation.
  QStringList Expectations(int reg, int report) const { return expectations_.value(reg).value(report); }

private:
  void MakeAccounts();
  void MakeAnswers();
  void StoreMachines() const;

  const WorldPlan& plan_;
  QString folder_;
  QString data_;
  QString locks_;
  QList<QList<QStringList>> expectations_;
};
