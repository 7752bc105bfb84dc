#include "app/ProgramEnd.h"

#include "platform/sys/Termination.h"

#include <QCoreApplication>

void EndProgram() {
  // Its exit also ends the loop of a box that is up, and the program's loop where a window
  // refuses to close.
  RequestTermination();
  QCoreApplication::quit();
}
