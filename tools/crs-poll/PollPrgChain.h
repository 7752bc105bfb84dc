#pragma once
// The driver's program of a code as crs-poll receives it into, or sends it from, the
// program tables of a data folder: the head of its chain (the one program of the code that
// may be received or sent) and the further tables of the chain, in chain order.
#include <QList>
#include <QString>
#include <QStringList>

class tEcr;
class tEcrPrg;

class PollPrgChain {
public:
  // The program of the code that carries the capability (receive or send). Every program of
  // the driver takes the program ID when one is given, as the machine's Program ID gives it
  // to them, so the chain's tables are all of that table set. EPollSetup when the driver
  // has no such program.
  PollPrgChain(const tEcr& driver, int code, bool send, const QString& programId);

  tEcrPrg& Head() const { return *chain_.first(); }
  // One line per table of the chain: "Stored: <table>, <n> rows".
  QStringList StoredLines() const;

private:
  QList<tEcrPrg*> chain_;
};
