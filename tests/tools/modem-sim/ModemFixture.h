#pragma once
// A modem on a pseudo-terminal with fast timing, and the host's end of it. A test changes
// `config` before the first Host() or Modem() call.
#include "HostLine.h"

#include "modem-sim/ModemSim.h"

#include <gtest/gtest.h>

#include <memory>

class ModemFixture : public ::testing::Test {
public:
  static const QByteArray Ok;
  static const QByteArray Connect9600;
  static const QByteArray NoCarrier;
  // The status check of store 1, range 1..24, and a register's answer with status 6.
  static const QByteArray StatusCheck;
  static const QByteArray StatusAnswer6;

protected:
  ModemFixture();
  ~ModemFixture() override;

  ModemSim& Modem();
  HostLine& Host();
  // Sends a command line (CR added) and reads until `reply` has come; returns what came.
  QByteArray Say(const QByteArray& line, const QByteArray& reply, int timeoutMs = 20000);
  // Sends a command line with echo off and verbose results, and reads one result line.
  QByteArray ResultOf(const QByteArray& line, int timeoutMs = 20000);
  // Dials a number with echo off and verbose results, and reads the result line.
  QByteArray DialResult(const QByteArray& number, int timeoutMs = 20000);
  // The command lines that make the modem quiet about echo and connect to `number`.
  void Connect(const QByteArray& number = "5551234");
  // From data mode: a guard time, +++, and the OK after the guard time that follows.
  void Escape();
  // Escape, then ATH.
  void HangUp();
  // Sleeps a little longer than the guard time.
  void PauseGuardTime();

  ModemSimConfig config;


private:
  std::unique_ptr<ModemSim> modem_;
  std::unique_ptr<HostLine> host_;
};
