/*
 * Builds a modem and its host line lazily and gives tests short command helpers. Modem() builds
 * the ModemSim from `config` on its first call, and Host() opens that modem's pseudo-terminal, so
 * `config` must be final before either runs. The destructor stops the modem only if one was made.
 * ResultOf, DialResult and Connect build on one another: echo off with verbose results, then the
 * command, then one result line. Escape and HangUp first wait out the guard time through
 * PauseGuardTime.
 */
#include "ModemFixture.h"

#include "TestSupport.h"

#include <unistd.h>

const QByteArray ModemFixture::Ok("\r\nOK\r\n");
const QByteArray ModemFixture::Connect9600("\r\nCONNECT 9600\r\n");
const QByteArray ModemFixture::NoCarrier("\r\nNO CARRIER\r\n");
const QByteArray ModemFixture::StatusCheck = TestSupport::Hex("10 02 A0 00 30 30 30 31 01 24 10 03 89 CD");
const QByteArray ModemFixture::StatusAnswer6 = TestSupport::Hex("10 02 00 01 60 10 03 39 C1");

// Short timings keep calls and guard pauses to milliseconds. PauseGuardTime and Escape read
// guardMs from here.
ModemFixture::ModemFixture() {
  config.dialMs = 40;
  config.guardMs = 100;
  config.secondMs = 20;
}

ModemFixture::~ModemFixture() {
  if (modem_) modem_->Stop();
}

ModemSim& ModemFixture::Modem() {
  if (!modem_) modem_ = std::make_unique<ModemSim>(config);
  return *modem_;
}

HostLine& ModemFixture::Host() {
  if (!host_) host_ = std::make_unique<HostLine>(Modem().OpenPty());
  return *host_;
}

QByteArray ModemFixture::Say(const QByteArray& line, const QByteArray& reply, int timeoutMs) {
  Host().Send(line + '\r');
  return Host().ReadUntil(reply, timeoutMs);
}

QByteArray ModemFixture::ResultOf(const QByteArray& line, int timeoutMs) {
  // With echo off, the reply carries no copy of the command. The OK is read here so that it is not
  // taken for the command's result.
  Host().Send("ATE0V1\r");
  Host().ReadUntil(Ok);
  Host().Send(line + '\r');
  QByteArray got = Host().ReadUntil("\r\n", timeoutMs); // the line start
  // A verbose result arrives as "\r\nCONNECT 9600\r\n". The first read takes the leading "\r\n"
  // and this one takes the text and its closing pair, so the whole result matches Connect9600.
  got += Host().ReadUntil("\r\n", timeoutMs);
  return got;
}

QByteArray ModemFixture::DialResult(const QByteArray& number, int timeoutMs) { return ResultOf("ATDT" + number, timeoutMs); }

void ModemFixture::Connect(const QByteArray& number) {
  ASSERT_EQ(DialResult(number), Connect9600);
}

// guardMs times 1200 microseconds is 1.2 guard times. With guardMs 100, that is a sleep of 120000
// µs.
void ModemFixture::PauseGuardTime() { usleep(useconds_t(config.guardMs) * 1200); }

void ModemFixture::Escape() {
  PauseGuardTime();
  Host().Send("+++");
  // The OK comes only after the guard time that follows +++, and ReadUntil waits for it.
  ASSERT_TRUE(Host().ReadUntil(Ok).endsWith(Ok));
}

void ModemFixture::HangUp() {
  Escape();
  ASSERT_TRUE(Say("ATH", Ok).endsWith(Ok));
}
