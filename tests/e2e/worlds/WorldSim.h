#pragma once
// A register of a world as crs-sim plays it on a pseudo-terminal of its own, and what it was
// asked, read from the line crs-sim prints for every frame it gets or sends.
#include "WorldChild.h"

#include <QList>
#include <QString>

class WorldSim {
public:
  struct Frame {
    qint64 at = 0; // world milliseconds when its line was read
    bool in = false;
    QString kind; // DATA, ACK, NAK, EOT, NOISE
    QString note; // what it meant to the register
  };

  explicit WorldSim(int store) : store_(store), process_(QStringLiteral("crs-sim %1").arg(store)) {}

  int Store() const { return store_; }
  WorldChild& Process() { return process_; }
  const WorldChild& Process() const { return process_; }
  // The pseudo-terminal's path crs-sim printed first; empty until then.
  QString Line() const;
  QList<Frame> Frames() const;
  // The reads of the report the register was asked for (D0), those whose blocks all went
  // (it sent the EOT that ends them), and the clears of its flag asked (B0).
  int ReadsAsked(int code) const;
  int ReadsEnded(int code) const;
  int ClearsAsked(int code) const;
  // When each frame from the line came: a sign that someone worked the register.
  QList<qint64> Heard() const;

private:
  int Count(bool in, const QString& notePrefix) const;

  int store_;
  WorldChild process_;
};
