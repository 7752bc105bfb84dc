#pragma once
// One AT command line taken apart: the commands after "AT", in order. Letters are taken in
// any case and spaces between commands are ignored. A dial takes the rest of the line.
//
//   "E0V1Q0X4&C1&D2"  six settings
//   "S7=30S12?"       set S7, show S12
//   "DT9W,5551234;"   dial (tone) 9, wait for a tone, pause, 5551234; stay in command mode
//
// A line with any unknown command, a value out of its range or a dial string with a
// character a modem cannot dial is refused as a whole: nothing of it takes effect.
#include <QByteArray>
#include <QList>
#include <QString>

struct AtStep {
  enum Kind { Setting, SetRegister, ShowRegister, Reset, Factory, HangUp, Online, Dial, Store };

  Kind kind = Setting;
  QByteArray name; // Setting: "E", "&C", ...
  int number = 0;  // Setting, HangUp: its value; SetRegister, ShowRegister: the register
  int value = 0;   // SetRegister: the value
  QByteArray dialString;          // Dial: what is dialled, separators (space - ( ) .) left out
  bool stayInCommandMode = false; // Dial: the string ended in ';'
};

class AtCommandLine {
public:
  // body: what follows "AT" (without the line end).
  static AtCommandLine Parse(const QByteArray& body);

  bool Ok() const { return problem_.isEmpty(); }
  // Why the line was refused, for the transcript.
  const QString& Problem() const { return problem_; }
  const QList<AtStep>& Steps() const { return steps_; }

private:
  bool Next(const QByteArray& text, qsizetype& at);
  bool Register(const QByteArray& text, qsizetype& at);
  bool DialString(const QByteArray& text);
  bool Fail(const QString& problem);

  QList<AtStep> steps_;
  QString problem_;
};
