/*
 * Gives the test process a decimal comma for as long as the object lives. It writes a locale
 * source with only an LC_NUMERIC section, compiles it into the temporary folder with localedef,
 * points LOCPATH there and selects it by name. Active then confirms that snprintf really writes a
 * comma.
 */
#include "DecimalCommaLocale.h"

#include "TestSupport.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <clocale>
#include <cstdio>
#include <cstdlib>

DecimalCommaLocale::DecimalCommaLocale() {
  TestSupport::WriteFile(dir_.filePath(QStringLiteral("comma.src")),
                         "LC_NUMERIC\ndecimal_point \"<U002C>\"\nthousands_sep \"\"\ngrouping -1\nEND LC_NUMERIC\n");
  QProcess localedef; // it warns of every category the file leaves out
  localedef.setStandardOutputFile(QProcess::nullDevice());
  localedef.setStandardErrorFile(QProcess::nullDevice());
  // -c makes localedef write its output despite the warnings about the categories the file leaves
  // out.
  localedef.start(QStringLiteral("localedef"), {QStringLiteral("-c"), QStringLiteral("-i"),
                                                dir_.filePath(QStringLiteral("comma.src")),
                                                dir_.filePath(QStringLiteral("comma"))});
  localedef.waitForFinished();
  // LOCPATH must be set before setlocale, or the name "comma" would not be looked up in dir_.
  setenv("LOCPATH", QFile::encodeName(dir_.path()).constData(), 1);
  active_ = std::setlocale(LC_NUMERIC, "comma") != nullptr;
}

DecimalCommaLocale::~DecimalCommaLocale() {
  std::setlocale(LC_NUMERIC, "C");
  unsetenv("LOCPATH");
}

bool DecimalCommaLocale::Active() const {
  char text[8];
  std::snprintf(text, sizeof text, "%.1f", 0.5);
  // Both must hold: setlocale accepted the name, and 0.5 printed with one decimal reads "0,5".
  return active_ && QByteArray(text) == "0,5";
}
